// Input a program synthesizes: keybd_event's presses and releases join SDL's event queue as
// keyboard events, so they reach the focus window through the same translation, hooks and key
// state as the keyboard's own. Without video there is no keyboard to synthesize for.
#include <windows.h>

#include <SDL.h>

#include "win32/user/video.h"
#include "win32/user/virtual_keys.h"

void WINAPI keybd_event(BYTE virtualKey, BYTE, DWORD flags, ULONG_PTR) {
    if (!platform::win32::videoStarted()) return;
    const std::vector<SDL_Scancode> scancodes = platform::win32::scancodesOf(virtualKey);
    if (scancodes.empty()) return;
    const bool release = (flags & KEYEVENTF_KEYUP) != 0;
    SDL_Event event{};
    event.key.type = release ? SDL_KEYUP : SDL_KEYDOWN;
    event.key.timestamp = SDL_GetTicks();
    event.key.state = release ? SDL_RELEASED : SDL_PRESSED;
    event.key.keysym.scancode = scancodes.front();
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancodes.front());
    event.key.keysym.mod = Uint16(SDL_GetModState());
    SDL_PushEvent(&event);
}
