#include "win32/program_entry.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/wide_string.h"
#include "win32/video.h"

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

extern "C" int TesseraRunProgram(int argc, char** argv, TesseraWinMain winMain, TesseraWideWinMain wideWinMain,
                                 TesseraWideMain wideMain) {
    std::string commandLine = commandLineOf(argc, argv);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    int status = 1;
    if (winMain != nullptr) {
        status = winMain(instance, nullptr, commandLine.data(), SW_SHOWDEFAULT);
    } else if (wideWinMain != nullptr) {
        std::wstring wideCommandLine = platform::wideFromUtf8(commandLine.c_str());
        status = wideWinMain(instance, nullptr, wideCommandLine.data(), SW_SHOWDEFAULT);
    } else if (wideMain != nullptr) {
        std::vector<std::wstring> arguments;
        for (int i = 0; i < argc; ++i) arguments.push_back(platform::wideFromUtf8(argv[i]));
        std::vector<wchar_t*> wideArgv;
        for (std::wstring& argument : arguments) wideArgv.push_back(argument.data());
        wideArgv.push_back(nullptr);
        status = wideMain(argc, wideArgv.data());
    } else {
        std::fputs("The program defines no WinMain, wWinMain, wmain or main.\n", stderr);
    }
    platform::win32::shutdownVideo();
    return status;
}
