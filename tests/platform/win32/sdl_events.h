// Builders for the SDL events the window system would deliver, pushed onto SDL's queue.
#pragma once

#include <SDL.h>

namespace win32_test {

void pushKey(Uint32 windowId, bool down, SDL_Scancode scancode, SDL_Keycode key, Uint16 modifiers = KMOD_NONE,
             bool repeat = false);
void pushText(Uint32 windowId, const char* utf8);
void pushMotion(Uint32 windowId, int x, int y, Uint32 buttons = 0);
void pushButton(Uint32 windowId, bool down, Uint8 button, int x, int y, Uint8 clicks = 1);
void pushWheel(Uint32 windowId, float preciseX, float preciseY, int mouseX, int mouseY,
               Uint32 direction = SDL_MOUSEWHEEL_NORMAL);
void pushWindowEvent(Uint32 windowId, Uint8 windowEvent);

}  // namespace win32_test
