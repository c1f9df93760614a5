// SDL video state shared inside the windowing layer.
#pragma once

struct SDL_Window;

namespace platform::win32 {

// True once initialiseVideo has succeeded; never starts video itself.
bool videoStarted();

// Whether there is a desktop to show dialogs on: video is available and not the offscreen driver.
bool desktopAvailable();

// Tells the destroy listeners (window_registry.h) that the SDL window is about to go.
void announceSdlWindowDestruction(SDL_Window* window);

// Closes every remaining window and stops SDL; the program entry calls it after WinMain.
void shutdownVideo();

}  // namespace platform::win32
