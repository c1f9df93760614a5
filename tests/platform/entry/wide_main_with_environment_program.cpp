// A console program whose wmain also takes the environment: the entry library passes the
// arguments and the variables as wide text, each array ending in a null.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv, wchar_t** envp) {
    if (argc != 3 || std::wcscmp(argv[2], L"second word") != 0 || argv[3] != nullptr) return 3;
    for (wchar_t** variable = envp; *variable; ++variable) {
        if (std::wcscmp(*variable, L"SDL_VIDEODRIVER=offscreen") == 0) return 0;
    }
    return 4;
}
