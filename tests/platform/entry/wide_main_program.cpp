// A console program with wmain: the entry library passes it the arguments as wide text, the
// program's name first and a null after the last.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3 || std::wcscmp(argv[1], L"first") != 0 || std::wcscmp(argv[2], L"second word") != 0) return 3;
    return argv[3] == nullptr ? 0 : 2;
}
