// The process entry for programs written with WinMain, wWinMain or the console's wmain: calls
// whichever the program defines, as Windows would, then closes the window system. A program with its own main never
// links this file: the linker takes it from the library only to supply a missing main.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/wide_string.h"
#include "win32/video.h"

// Weak references: the one the program defines resolves, the other stays null.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) __attribute__((weak));
int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) __attribute__((weak));
int wmain(int, wchar_t**) __attribute__((weak));

namespace {

// The command line without the program name, its arguments joined by single spaces.
std::string commandLineOf(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    return commandLine;
}

}  // namespace

int main(int argc, char** argv) {
    std::string commandLine = commandLineOf(argc, argv);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    int status = 1;
    if (WinMain != nullptr) {
        status = WinMain(instance, nullptr, commandLine.data(), SW_SHOWDEFAULT);
    } else if (wWinMain != nullptr) {
        std::wstring wideCommandLine = platform::wideFromUtf8(commandLine.c_str());
        status = wWinMain(instance, nullptr, wideCommandLine.data(), SW_SHOWDEFAULT);
    } else if (wmain != nullptr) {
        std::vector<std::wstring> arguments;
        for (int i = 0; i < argc; ++i) arguments.push_back(platform::wideFromUtf8(argv[i]));
        std::vector<wchar_t*> wideArgv;
        for (std::wstring& argument : arguments) wideArgv.push_back(argument.data());
        wideArgv.push_back(nullptr);
        status = wmain(argc, wideArgv.data());
    } else {
        std::fputs("The program defines no WinMain, wWinMain, wmain or main.\n", stderr);
    }
    platform::win32::shutdownVideo();
    return status;
}
