// Turns SDL events into the window messages Windows would queue for the same input, packed
// as Windows packs them, and appends them to the message queue.
#pragma once

union SDL_Event;

namespace platform::win32 {

void translateEvent(const SDL_Event& event);

}  // namespace platform::win32
