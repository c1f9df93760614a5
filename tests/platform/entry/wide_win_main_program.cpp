// Exits 0 only when entered through wWinMain with the command line it was started with.
#include <windows.h>

#include <cwchar>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand) {
    if (instance != GetModuleHandleW(nullptr) || previous != nullptr || showCommand != SW_SHOWDEFAULT) return 2;
    return std::wcscmp(commandLine, L"first second word") == 0 ? 0 : 3;
}
