// How SDL's keys map to Windows virtual-key codes and to the PC (set 1) scan codes that
// keyboard messages carry in their lParam.
#pragma once

#include <SDL_keyboard.h>

#include <optional>
#include <vector>

namespace platform::win32 {

struct KeyIdentity {
    unsigned char virtualKey;
    unsigned char scanCode;
    bool extended;  // the key sends the E0 prefix (right Ctrl and Alt, the navigation block...)
};

// The identity of a pressed key. Letters and digits follow the keyboard layout through the
// key code, as their virtual keys do on Windows; the number pad gives VK_NUMPADn only while
// Num Lock is on. Keys Windows has no code for give nothing.
std::optional<KeyIdentity> keyIdentityOf(const SDL_Keysym& key);

// The physical keys that produce a virtual key (both sides for VK_SHIFT, VK_CONTROL, VK_MENU).
std::vector<SDL_Scancode> scancodesOf(int virtualKey);

}  // namespace platform::win32
