// One start of a program, timed to its first frame: the program is started with
// D3D11_GL_FIRST_PRESENT_FD set to a pipe, reports on it the moment its first swap returned,
// and is stopped right after (it has nothing more to show the benchmark).
#pragma once

#include <string>
#include <vector>

struct FirstFrameRun {
    bool reported = false;
    double firstFrameMilliseconds = 0.0;  // from just before the program was started
    double cpuMilliseconds = 0.0;         // user and system time of all its threads until it was stopped
    std::string failure;                  // why there is no figure, when reported is false
};

// Starts program in workingDirectory with the given extra environment ("NAME=value"), output
// going to logPath; gives up after timeoutSeconds.
FirstFrameRun runToFirstFrame(const std::string& program, const std::string& workingDirectory,
                              const std::vector<std::string>& environment, const std::string& logPath,
                              int timeoutSeconds);
