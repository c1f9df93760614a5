// Full screen that covers the output whether or not a window manager takes part.
#pragma once

struct SDL_Window;

namespace platform::d3d11 {

// Makes the window cover its display after SDL was asked for desktop full screen. SDL leaves the
// resize to the window manager; on an X server where none runs the request is never answered, the
// window keeps its size while SDL reports the display's, and a swap chain sized from it would be
// cropped. There the window is placed over the display directly.
bool coverDisplayWithoutWindowManager(SDL_Window* window);

}  // namespace platform::d3d11
