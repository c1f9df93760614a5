// The rules that decide whether SDL video may be used, kept apart from SDL so they can be
// checked on their own.
#pragma once

namespace platform::win32 {

// Whether SDL video may be started at all: a driver was named explicitly, or there is a
// display server to connect to. requestedDrivers is SDL_VIDEODRIVER (null when unset).
bool mayStartVideo(const char* requestedDrivers, bool displayServerNamed);

// Whether the driver SDL chose may be used. SDL silently falls back to "offscreen" when it
// finds no display; that fallback is accepted only when the request named it.
bool acceptsChosenDriver(const char* requestedDrivers, const char* chosenDriver);

}  // namespace platform::win32
