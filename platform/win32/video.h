// SDL video state shared inside the windowing layer.
#pragma once

namespace platform::win32 {

// True once initialiseVideo has succeeded; never starts video itself.
bool videoStarted();

// Whether there is a desktop to show dialogs on: video is available and not the offscreen driver.
bool desktopAvailable();

// Closes every remaining window and stops SDL; the program entry calls it after WinMain.
void shutdownVideo();

}  // namespace platform::win32
