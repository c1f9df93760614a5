// An X server of its own for the start-up benchmark: Xvfb on the first free display number,
// which it reports through -displayfd, so no fixed number can collide with another server.
#pragma once

#include <sys/types.h>

#include <string>

class VirtualDisplay {
public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Starts the server; false (with a message on stderr) when it does not come up.
    bool start();
    // The DISPLAY value that reaches the server, such as ":99".
    const std::string& name() const { return displayName; }

private:
    pid_t server = -1;
    std::string displayName;
};
