// Turns SDL events into the window messages Windows would queue for the same input, packed
// as Windows packs them, and appends them to the message queue.
#pragma once

#include <windows.h>

union SDL_Event;

namespace platform::win32 {

void translateEvent(const SDL_Event& event);

// Forgets the keys a window that is being destroyed holds, without posting their releases.
void forgetHeldKeysOf(HWND window);

}  // namespace platform::win32
