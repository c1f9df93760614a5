#include "first_frame_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

double milliseconds(const timeval& time) { return double(time.tv_sec) * 1000.0 + double(time.tv_usec) / 1000.0; }

// Reads the report line; empty when the pipe closed or the time ran out first.
std::string readReport(int fd, int timeoutSeconds) {
    std::string line;
    const long long deadline = monotonicNanoseconds() + static_cast<long long>(timeoutSeconds) * 1000000000LL;
    while (true) {
        const long long left = (deadline - monotonicNanoseconds()) / 1000000;
        pollfd waiting{fd, POLLIN, 0};
        if (left <= 0 || poll(&waiting, 1, int(left)) <= 0) return {};
        char c = 0;
        if (read(fd, &c, 1) != 1) return {};
        if (c == '\n') return line;
        line += c;
    }
}

[[noreturn]] void execInChild(const std::string& program, const std::string& workingDirectory,
                              const std::vector<std::string>& environment, const std::string& logPath, int reportFd) {
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log >= 0) {
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
    }
    if (chdir(workingDirectory.c_str()) != 0) _exit(126);
    for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
    setenv("D3D11_GL_FIRST_PRESENT_FD", std::to_string(reportFd).c_str(), 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

}  // namespace

FirstFrameRun runToFirstFrame(const std::string& program, const std::string& workingDirectory,
                              const std::vector<std::string>& environment, const std::string& logPath,
                              int timeoutSeconds) {
    FirstFrameRun run;
    int report[2];
    if (pipe(report) != 0) {
        run.failure = "no pipe";
        return run;
    }
    fcntl(report[0], F_SETFD, FD_CLOEXEC);
    const long long started = monotonicNanoseconds();
    const pid_t child = fork();
    if (child == 0) execInChild(program, workingDirectory, environment, logPath, report[1]);
    close(report[1]);
    if (child < 0) {
        close(report[0]);
        run.failure = "fork failed";
        return run;
    }

    const std::string line = readReport(report[0], timeoutSeconds);
    close(report[0]);
    long long presented = 0;
    if (std::sscanf(line.c_str(), "first-present %lld", &presented) == 1) {
        run.reported = true;
        run.firstFrameMilliseconds = double(presented - started) / 1.0e6;
    }
    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.cpuMilliseconds = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
    if (!run.reported) {
        if (WIFEXITED(status)) {
            run.failure = "ended with status " + std::to_string(WEXITSTATUS(status)) + " before its first frame";
        } else if (WIFSIGNALED(status) && line.empty() && WTERMSIG(status) != SIGKILL) {
            run.failure = "ended by signal " + std::to_string(WTERMSIG(status)) + " before its first frame";
        } else {
            run.failure = "showed no frame within " + std::to_string(timeoutSeconds) + " s";
        }
    }
    return run;
}
