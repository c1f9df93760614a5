// The rules that decide whether SDL video may be used, kept apart from SDL so they can be
// checked on their own.
#pragma once

namespace platform::win32 {

// Whether SDL video may be started at all: a driver was named explicitly, or there is a
// display server to connect to. requestedDrivers is SDL_VIDEODRIVER (null when unset).
bool mayStartVideo(const char* requestedDrivers, bool displayServerNamed);

// The driver to pin SDL to, or null to leave the choice to SDL. With an X display named and
// neither Wayland nor a driver asked for, SDL must use X11: when the X server cannot be reached
// for a moment (an X server resets when its last client leaves and refuses connections until
// it is back) SDL would otherwise go on to Wayland and its offscreen driver, and the program
// would start without a display although one exists.
const char* pinnedDriver(const char* requestedDrivers, const char* x11Display, const char* waylandDisplay);

// How long to wait before attempt number `attempt` (1 for the first retry) to start video on a
// display that could not be reached, or a negative value once the attempts are used up.
int videoRetryDelayMilliseconds(int attempt);

// Whether the driver SDL chose may be used. SDL silently falls back to "offscreen" when it
// finds no display; that fallback is accepted only when the request named it.
bool acceptsChosenDriver(const char* requestedDrivers, const char* chosenDriver);

}  // namespace platform::win32
