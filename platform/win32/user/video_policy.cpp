#include "win32/user/video_policy.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>

namespace platform::win32 {
namespace {

constexpr const char* offscreenDriver = "offscreen";

bool isSet(const char* value) { return value != nullptr && value[0] != '\0'; }

// SDL_VIDEODRIVER may list several drivers separated by commas.
bool requestNames(const char* requestedDrivers, const char* driver) {
    if (!isSet(requestedDrivers)) return false;
    std::istringstream list(requestedDrivers);
    std::string name;
    while (std::getline(list, name, ',')) {
        if (name == driver) return true;
    }
    return false;
}

}  // namespace

bool mayStartVideo(const char* requestedDrivers, bool displayServerNamed) {
    return isSet(requestedDrivers) || displayServerNamed;
}

const char* pinnedDriver(const char* requestedDrivers, const char* x11Display, const char* waylandDisplay) {
    if (isSet(requestedDrivers) || isSet(waylandDisplay) || !isSet(x11Display)) return nullptr;
    return "x11";
}

// Doubling waits of 25 ms to 400 ms, about 1.5 s in all: an X server's reset takes milliseconds,
// while a display that is really gone should not hold the program up for long.
int videoRetryDelayMilliseconds(int attempt) {
    constexpr int kRetries = 6;
    if (attempt < 1 || attempt > kRetries) return -1;
    return std::min(25 << (attempt - 1), 400);
}

bool acceptsChosenDriver(const char* requestedDrivers, const char* chosenDriver) {
    if (chosenDriver == nullptr) return false;
    if (std::strcmp(chosenDriver, offscreenDriver) != 0) return true;
    return requestNames(requestedDrivers, offscreenDriver);
}

}  // namespace platform::win32
