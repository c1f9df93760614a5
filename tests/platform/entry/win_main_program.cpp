// Exits 0 only when entered through WinMain with the command line it was started with.
#include <windows.h>

#include <cstring>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand) {
    if (instance != GetModuleHandleW(nullptr) || previous != nullptr || showCommand != SW_SHOWDEFAULT) return 2;
    return std::strcmp(commandLine, "first second word") == 0 ? 0 : 3;
}
