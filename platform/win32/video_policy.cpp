#include "video_policy.h"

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

bool acceptsChosenDriver(const char* requestedDrivers, const char* chosenDriver) {
    if (chosenDriver == nullptr) return false;
    if (std::strcmp(chosenDriver, offscreenDriver) != 0) return true;
    return requestNames(requestedDrivers, offscreenDriver);
}

}  // namespace platform::win32
