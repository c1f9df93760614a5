#include "dxgi/first_present_notice.h"

#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace platform::d3d11 {

void noteFirstPresent() {
    static bool noted = false;
    if (noted) return;
    noted = true;
    const char* variable = std::getenv("D3D11_GL_FIRST_PRESENT_FD");
    if (!variable || !*variable) return;
    char* end = nullptr;
    const long fd = std::strtol(variable, &end, 10);
    if (*end != '\0' || fd < 0 || fd > 1024) return;

    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[64];
    const int length = std::snprintf(line, sizeof(line), "first-present %lld\n",
                                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    const char* cursor = line;
    for (long left = length; left > 0;) {
        const ssize_t written = write(int(fd), cursor, size_t(left));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;
        cursor += written;
        left -= written;
    }
    close(int(fd));
}

}  // namespace platform::d3d11
