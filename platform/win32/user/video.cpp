#include "win32/user/video.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "win32/user/video_policy.h"
#include "win32/user/window_registry.h"
#include "win32/user/window_table.h"

namespace platform::win32 {
namespace {

enum class VideoState { notTried, available, unavailable };
VideoState state = VideoState::notTried;
std::string unavailableReason;

// Starts SDL video on the driver SDL picks (or was pinned to), retrying for a while when a named
// display cannot be reached; leaves the reason in unavailableReason when it gives up.
bool startSdlVideo(const char* requested, bool displayServerNamed) {
    for (int attempt = 1;; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            if (acceptsChosenDriver(requested, SDL_GetCurrentVideoDriver())) {
                unavailableReason.clear();
                return true;
            }
            unavailableReason = "SDL found no display and fell back to its offscreen driver, which is used only "
                                "when SDL_VIDEODRIVER names it";
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
        unavailableReason = std::string("SDL video could not start: ") + SDL_GetError();
        const int delay = displayServerNamed ? videoRetryDelayMilliseconds(attempt) : -1;
        if (delay < 0) return false;
        SDL_Delay(Uint32(delay));
    }
}

bool startVideo() {
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    const char* x11Display = std::getenv("DISPLAY");
    const char* waylandDisplay = std::getenv("WAYLAND_DISPLAY");
    const bool displayServerNamed = x11Display != nullptr || waylandDisplay != nullptr;
    if (!mayStartVideo(requested, displayServerNamed)) {
        unavailableReason = "no display: DISPLAY and WAYLAND_DISPLAY are unset and SDL_VIDEODRIVER names no driver";
        return false;
    }

    // Ctrl+C ends the process as it does a console-launched Windows program; SDL would
    // otherwise turn it into a quit event that no window asked for.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (const char* driver = pinnedDriver(requested, x11Display, waylandDisplay)) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    }
    return startSdlVideo(requested, displayServerNamed);
}

}  // namespace

bool initialiseVideo() {
    if (state == VideoState::notTried) state = startVideo() ? VideoState::available : VideoState::unavailable;
    return state == VideoState::available;
}

const char* videoUnavailableReason() { return unavailableReason.c_str(); }

bool videoStarted() { return state == VideoState::available; }

bool desktopAvailable() {
    return initialiseVideo() && std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0;
}

// Windows left open when the program returns are closed without messages, as process exit
// closes them on Windows: their procedures may already be gone.
void shutdownVideo() {
    for (HWND window : allWindows()) {
        SDL_Window* sdlWindow = findWindow(window)->sdlWindow;
        announceSdlWindowDestruction(sdlWindow);
        SDL_DestroyWindow(sdlWindow);
        removeWindow(window);
    }
    if (state == VideoState::available) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    state = VideoState::notTried;
}

SDL_Window* sdlWindowOf(HWND window) {
    const WindowRecord* record = findWindow(window);
    return record ? record->sdlWindow : nullptr;
}

namespace {

struct DestroyListeners {
    std::mutex mutex;
    std::vector<std::pair<SdlWindowDestroyListener, void*>> entries;
};

DestroyListeners& destroyListeners() {
    static DestroyListeners listeners;
    return listeners;
}

}  // namespace

void addSdlWindowDestroyListener(SdlWindowDestroyListener listener, void* listenerData) {
    DestroyListeners& listeners = destroyListeners();
    const std::lock_guard<std::mutex> lock(listeners.mutex);
    listeners.entries.emplace_back(listener, listenerData);
}

void removeSdlWindowDestroyListener(SdlWindowDestroyListener listener, void* listenerData) {
    DestroyListeners& listeners = destroyListeners();
    const std::lock_guard<std::mutex> lock(listeners.mutex);
    const auto entry = std::make_pair(listener, listenerData);
    listeners.entries.erase(std::remove(listeners.entries.begin(), listeners.entries.end(), entry),
                            listeners.entries.end());
}

void announceSdlWindowDestruction(SDL_Window* window) {
    DestroyListeners& listeners = destroyListeners();
    const std::lock_guard<std::mutex> lock(listeners.mutex);
    for (const auto& [listener, listenerData] : listeners.entries) listener(window, listenerData);
}

}  // namespace platform::win32
