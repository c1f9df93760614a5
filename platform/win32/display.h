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

}  // namespace platform::win32
