#include "video.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "video_policy.h"
#include "window_registry.h"
#include "window_table.h"

namespace platform::win32 {
namespace {

enum class VideoState { notTried, available, unavailable };
VideoState state = VideoState::notTried;

bool startVideo() {
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    const bool displayServerNamed = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    if (!mayStartVideo(requested, displayServerNamed)) return false;

    // Ctrl+C ends the process as it does a console-launched Windows program; SDL would
    // otherwise turn it into a quit event that no window asked for.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    if (!acceptsChosenDriver(requested, SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

}  // namespace

bool initialiseVideo() {
    if (state == VideoState::notTried) state = startVideo() ? VideoState::available : VideoState::unavailable;
    return state == VideoState::available;
}

bool videoStarted() { return state == VideoState::available; }

bool desktopAvailable() {
    return initialiseVideo() && std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0;
}

// Windows left open when the program returns are closed without messages, as process exit
// closes them on Windows: their procedures may already be gone.
void shutdownVideo() {
    for (HWND window : allWindows()) {
        SDL_DestroyWindow(findWindow(window)->sdlWindow);
        removeWindow(window);
    }
    if (state == VideoState::available) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    state = VideoState::notTried;
}

SDL_Window* sdlWindowOf(HWND window) {
    const WindowRecord* record = findWindow(window);
    return record ? record->sdlWindow : nullptr;
}

}  // namespace platform::win32
