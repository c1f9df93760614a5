// SetThreadExecutionState: while a thread asks for the display continuously the screen saver and
// display blanking stay off (through SDL); when the last one stops asking they are as before.
#include <SDL.h>

#include <atomic>

#include <windows.h>

namespace {

constexpr EXECUTION_STATE kKnownFlags =
    ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED | ES_USER_PRESENT | ES_AWAYMODE_REQUIRED | ES_CONTINUOUS;

thread_local EXECUTION_STATE threadState = ES_CONTINUOUS;
std::atomic<int> threadsNeedingDisplay{0};
std::atomic<bool> screenSaverWasEnabled{false};

bool needsDisplay(EXECUTION_STATE state) { return (state & ES_CONTINUOUS) && (state & ES_DISPLAY_REQUIRED); }

}  // namespace

EXECUTION_STATE WINAPI SetThreadExecutionState(EXECUTION_STATE flags) {
    // ES_USER_PRESENT is no longer accepted, and away mode needs ES_CONTINUOUS.
    if ((flags & ~kKnownFlags) || (flags & ES_USER_PRESENT) ||
        ((flags & ES_AWAYMODE_REQUIRED) && !(flags & ES_CONTINUOUS))) {
        return 0;
    }
    const EXECUTION_STATE previous = threadState;
    // Without ES_CONTINUOUS the call only resets the idle timers once; the lasting state stays.
    if (!(flags & ES_CONTINUOUS)) return previous;
    threadState = flags;
    const bool before = needsDisplay(previous);
    const bool after = needsDisplay(flags);
    if (before != after) {
        const int count = after ? ++threadsNeedingDisplay : --threadsNeedingDisplay;
        if (after && count == 1) {
            screenSaverWasEnabled = SDL_IsScreenSaverEnabled() == SDL_TRUE;
            SDL_DisableScreenSaver();
        }
        if (!after && count == 0 && screenSaverWasEnabled) SDL_EnableScreenSaver();
    }
    return previous;
}
