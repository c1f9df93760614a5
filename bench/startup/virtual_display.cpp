#include "virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kStartTimeoutMilliseconds = 20000;

}  // namespace

bool VirtualDisplay::start() {
    int channel[2];
    if (pipe(channel) != 0) return false;
    fcntl(channel[0], F_SETFD, FD_CLOEXEC);
    server = fork();
    if (server == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        const std::string fd = std::to_string(channel[1]);
        // -noreset: a stock server resets whenever its last client disconnects, and the rounds
        // connect and disconnect one program after another.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-screen", "0", "1920x1080x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(channel[1]);
    if (server < 0) {
        close(channel[0]);
        return false;
    }
    // Xvfb writes the display number and a newline once it accepts connections.
    std::string number;
    pollfd waiting{channel[0], POLLIN, 0};
    while (poll(&waiting, 1, kStartTimeoutMilliseconds) > 0) {
        char c = 0;
        if (read(channel[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(channel[0]);
    if (number.empty()) {
        std::fprintf(stderr, "startup_benchmark: Xvfb did not start\n");
        return false;
    }
    displayName = ":" + number;
    return true;
}

VirtualDisplay::~VirtualDisplay() {
    if (server <= 0) return;
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
}
