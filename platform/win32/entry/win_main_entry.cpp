// The process entry: calls the program's WinMain as Windows would, then closes the window system.
#include <windows.h>

#include <string>

#include "win32/video.h"

int main(int argc, char** argv) {
    // WinMain receives the command line without the program name.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    const int status = WinMain(GetModuleHandleW(nullptr), nullptr, commandLine.data(), SW_SHOWDEFAULT);
    platform::win32::shutdownVideo();
    return status;
}
