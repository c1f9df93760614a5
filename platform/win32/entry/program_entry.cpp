#include "win32/entry/program_entry.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/wide_string.h"
#include "win32/user/video.h"

extern char** environ;

namespace {

// Wide copies of narrow strings, and the null-terminated array of pointers to them that wmain
// takes.
class WideStrings {
public:
    template <typename Strings>
    explicit WideStrings(const Strings& narrow) {
        for (const char* text : narrow) strings.push_back(platform::wideFromUtf8(text));
        for (std::wstring& text : strings) pointers.push_back(text.data());
        pointers.push_back(nullptr);
    }
    wchar_t** array() { return pointers.data(); }

private:
    std::vector<std::wstring> strings;
    std::vector<wchar_t*> pointers;
};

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
        WideStrings arguments(std::vector<const char*>(argv, argv + argc));
        std::vector<const char*> variables;
        for (char** variable = environ; variable && *variable; ++variable) variables.push_back(*variable);
        WideStrings environment(variables);
        status = wideMain(argc, arguments.array(), environment.array());
    } else {
        std::fputs("The program defines no WinMain, wWinMain, wmain or main.\n", stderr);
    }
    platform::win32::shutdownVideo();
    return status;
}
