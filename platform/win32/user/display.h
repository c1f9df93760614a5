// The display mode a program may switch to with ChangeDisplaySettingsW.
#pragma once

#include <windows.h>

struct SDL_Window;

namespace platform::win32 {

// While a full-screen display mode is set, a window whose outer rectangle covers the whole
// screen is shown full screen in that mode, as it would cover the changed display on Windows.
void applyDisplayModeTo(SDL_Window* window, const RECT& outer);

// The monitor handle of the SDL display, as MonitorFromWindow hands it out.
HMONITOR monitorOfDisplay(int displayIndex);

// The SDL display a monitor handle names; -1 for a handle that names none.
int displayOfMonitor(HMONITOR monitor);

// How many displays there are (none without video), and each one's desktop rectangle: the
// primary display's follows the mode ChangeDisplaySettingsW set.
int displayCount();
RECT displayRect(int displayIndex);

}  // namespace platform::win32
