#include "win32/user/virtual_keys.h"

#include <windows.h>

namespace platform::win32 {
namespace {

struct ScancodeEntry {
    SDL_Scancode scancode;
    KeyIdentity identity;
};

// Keys whose virtual key does not depend on the layout (US positions for the OEM keys).
constexpr ScancodeEntry fixedKeys[] = {
    {SDL_SCANCODE_RETURN, {VK_RETURN, 0x1C, false}},
    {SDL_SCANCODE_ESCAPE, {VK_ESCAPE, 0x01, false}},
    {SDL_SCANCODE_BACKSPACE, {VK_BACK, 0x0E, false}},
    {SDL_SCANCODE_TAB, {VK_TAB, 0x0F, false}},
    {SDL_SCANCODE_SPACE, {VK_SPACE, 0x39, false}},
    {SDL_SCANCODE_MINUS, {VK_OEM_MINUS, 0x0C, false}},
    {SDL_SCANCODE_EQUALS, {VK_OEM_PLUS, 0x0D, false}},
    {SDL_SCANCODE_LEFTBRACKET, {VK_OEM_4, 0x1A, false}},
    {SDL_SCANCODE_RIGHTBRACKET, {VK_OEM_6, 0x1B, false}},
    {SDL_SCANCODE_BACKSLASH, {VK_OEM_5, 0x2B, false}},
    {SDL_SCANCODE_SEMICOLON, {VK_OEM_1, 0x27, false}},
    {SDL_SCANCODE_APOSTROPHE, {VK_OEM_7, 0x28, false}},
    {SDL_SCANCODE_GRAVE, {VK_OEM_3, 0x29, false}},
    {SDL_SCANCODE_COMMA, {VK_OEM_COMMA, 0x33, false}},
    {SDL_SCANCODE_PERIOD, {VK_OEM_PERIOD, 0x34, false}},
    {SDL_SCANCODE_SLASH, {VK_OEM_2, 0x35, false}},
    {SDL_SCANCODE_NONUSBACKSLASH, {VK_OEM_102, 0x56, false}},
    {SDL_SCANCODE_CAPSLOCK, {VK_CAPITAL, 0x3A, false}},
    {SDL_SCANCODE_F1, {VK_F1, 0x3B, false}},
    {SDL_SCANCODE_F2, {VK_F2, 0x3C, false}},
    {SDL_SCANCODE_F3, {VK_F3, 0x3D, false}},
    {SDL_SCANCODE_F4, {VK_F4, 0x3E, false}},
    {SDL_SCANCODE_F5, {VK_F5, 0x3F, false}},
    {SDL_SCANCODE_F6, {VK_F6, 0x40, false}},
    {SDL_SCANCODE_F7, {VK_F7, 0x41, false}},
    {SDL_SCANCODE_F8, {VK_F8, 0x42, false}},
    {SDL_SCANCODE_F9, {VK_F9, 0x43, false}},
    {SDL_SCANCODE_F10, {VK_F10, 0x44, false}},
    {SDL_SCANCODE_F11, {VK_F11, 0x57, false}},
    {SDL_SCANCODE_F12, {VK_F12, 0x58, false}},
    {SDL_SCANCODE_PRINTSCREEN, {VK_SNAPSHOT, 0x37, true}},
    {SDL_SCANCODE_SCROLLLOCK, {VK_SCROLL, 0x46, false}},
    {SDL_SCANCODE_PAUSE, {VK_PAUSE, 0x45, false}},
    {SDL_SCANCODE_INSERT, {VK_INSERT, 0x52, true}},
    {SDL_SCANCODE_HOME, {VK_HOME, 0x47, true}},
    {SDL_SCANCODE_PAGEUP, {VK_PRIOR, 0x49, true}},
    {SDL_SCANCODE_DELETE, {VK_DELETE, 0x53, true}},
    {SDL_SCANCODE_END, {VK_END, 0x4F, true}},
    {SDL_SCANCODE_PAGEDOWN, {VK_NEXT, 0x51, true}},
    {SDL_SCANCODE_RIGHT, {VK_RIGHT, 0x4D, true}},
    {SDL_SCANCODE_LEFT, {VK_LEFT, 0x4B, true}},
    {SDL_SCANCODE_DOWN, {VK_DOWN, 0x50, true}},
    {SDL_SCANCODE_UP, {VK_UP, 0x48, true}},
    {SDL_SCANCODE_NUMLOCKCLEAR, {VK_NUMLOCK, 0x45, true}},
    {SDL_SCANCODE_KP_DIVIDE, {VK_DIVIDE, 0x35, true}},
    {SDL_SCANCODE_KP_MULTIPLY, {VK_MULTIPLY, 0x37, false}},
    {SDL_SCANCODE_KP_MINUS, {VK_SUBTRACT, 0x4A, false}},
    {SDL_SCANCODE_KP_PLUS, {VK_ADD, 0x4E, false}},
    {SDL_SCANCODE_KP_ENTER, {VK_RETURN, 0x1C, true}},
    {SDL_SCANCODE_APPLICATION, {VK_APPS, 0x5D, true}},
    {SDL_SCANCODE_LCTRL, {VK_CONTROL, 0x1D, false}},
    {SDL_SCANCODE_LSHIFT, {VK_SHIFT, 0x2A, false}},
    {SDL_SCANCODE_LALT, {VK_MENU, 0x38, false}},
    {SDL_SCANCODE_LGUI, {VK_LWIN, 0x5B, true}},
    {SDL_SCANCODE_RCTRL, {VK_CONTROL, 0x1D, true}},
    {SDL_SCANCODE_RSHIFT, {VK_SHIFT, 0x36, false}},
    {SDL_SCANCODE_RALT, {VK_MENU, 0x38, true}},
    {SDL_SCANCODE_RGUI, {VK_RWIN, 0x5C, true}},
};

// Number-pad keys: their Num Lock code, then the navigation key they act as without Num Lock.
struct NumberPadEntry {
    SDL_Scancode scancode;
    unsigned char numLockKey;
    unsigned char navigationKey;
    unsigned char scanCode;
};

constexpr NumberPadEntry numberPadKeys[] = {
    {SDL_SCANCODE_KP_0, VK_NUMPAD0, VK_INSERT, 0x52}, {SDL_SCANCODE_KP_1, VK_NUMPAD1, VK_END, 0x4F},
    {SDL_SCANCODE_KP_2, VK_NUMPAD2, VK_DOWN, 0x50},   {SDL_SCANCODE_KP_3, VK_NUMPAD3, VK_NEXT, 0x51},
    {SDL_SCANCODE_KP_4, VK_NUMPAD4, VK_LEFT, 0x4B},   {SDL_SCANCODE_KP_5, VK_NUMPAD5, VK_CLEAR, 0x4C},
    {SDL_SCANCODE_KP_6, VK_NUMPAD6, VK_RIGHT, 0x4D},  {SDL_SCANCODE_KP_7, VK_NUMPAD7, VK_HOME, 0x47},
    {SDL_SCANCODE_KP_8, VK_NUMPAD8, VK_UP, 0x48},     {SDL_SCANCODE_KP_9, VK_NUMPAD9, VK_PRIOR, 0x49},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, VK_DELETE, 0x53},
};

// Set 1 scan codes of the letter keys A to Z and the digit row 1..9, 0, by physical position.
constexpr unsigned char letterScanCodes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                               0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                               0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
constexpr unsigned char digitRowScanCodes[10] = {0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B};

bool isLetterOrDigitPosition(SDL_Scancode scancode) {
    return (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) || (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0);
}

KeyIdentity positionIdentity(SDL_Scancode scancode) {
    if (scancode <= SDL_SCANCODE_Z) {
        const int letter = scancode - SDL_SCANCODE_A;
        return KeyIdentity{static_cast<unsigned char>('A' + letter), letterScanCodes[letter], false};
    }
    const int digitKey = scancode - SDL_SCANCODE_1;  // 1..9 then 0
    return KeyIdentity{static_cast<unsigned char>(scancode == SDL_SCANCODE_0 ? '0' : '1' + digitKey),
                       digitRowScanCodes[digitKey], false};
}

std::optional<unsigned char> layoutVirtualKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<unsigned char>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<unsigned char>('0' + (key - SDLK_0));
    return std::nullopt;
}

constexpr unsigned char functionKeyScanCodes[12] = {0x64, 0x65, 0x66, 0x67, 0x68, 0x69,
                                                    0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x76};

}  // namespace

std::optional<KeyIdentity> keyIdentityOf(const SDL_Keysym& key) {
    // Letter and digit keys: the layout decides the virtual key, the position the scan code.
    if (isLetterOrDigitPosition(key.scancode)) {
        KeyIdentity identity = positionIdentity(key.scancode);
        identity.virtualKey = layoutVirtualKey(key.sym).value_or(identity.virtualKey);
        return identity;
    }
    for (const NumberPadEntry& entry : numberPadKeys) {
        if (entry.scancode == key.scancode) {
            const bool numLock = (key.mod & KMOD_NUM) != 0;
            return KeyIdentity{numLock ? entry.numLockKey : entry.navigationKey, entry.scanCode, false};
        }
    }
    if (key.scancode >= SDL_SCANCODE_F13 && key.scancode <= SDL_SCANCODE_F24) {
        const int index = key.scancode - SDL_SCANCODE_F13;
        return KeyIdentity{static_cast<unsigned char>(VK_F13 + index), functionKeyScanCodes[index], false};
    }
    for (const ScancodeEntry& entry : fixedKeys) {
        if (entry.scancode == key.scancode) return entry.identity;
    }
    return std::nullopt;
}

std::vector<SDL_Scancode> scancodesOf(int virtualKey) {
    switch (virtualKey) {
        case VK_LSHIFT: return {SDL_SCANCODE_LSHIFT};
        case VK_RSHIFT: return {SDL_SCANCODE_RSHIFT};
        case VK_LCONTROL: return {SDL_SCANCODE_LCTRL};
        case VK_RCONTROL: return {SDL_SCANCODE_RCTRL};
        case VK_LMENU: return {SDL_SCANCODE_LALT};
        case VK_RMENU: return {SDL_SCANCODE_RALT};
        default: break;
    }
    std::vector<SDL_Scancode> scancodes;
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
        const SDL_Keycode key = virtualKey <= '9' ? virtualKey : virtualKey - 'A' + SDLK_a;
        const SDL_Scancode scancode = SDL_GetScancodeFromKey(key);
        if (scancode != SDL_SCANCODE_UNKNOWN) scancodes.push_back(scancode);
        return scancodes;
    }
    for (const NumberPadEntry& entry : numberPadKeys) {
        if (entry.numLockKey == virtualKey) scancodes.push_back(entry.scancode);
    }
    if (virtualKey >= VK_F13 && virtualKey <= VK_F24) {
        scancodes.push_back(static_cast<SDL_Scancode>(SDL_SCANCODE_F13 + (virtualKey - VK_F13)));
    }
    for (const ScancodeEntry& entry : fixedKeys) {
        if (entry.identity.virtualKey == virtualKey) scancodes.push_back(entry.scancode);
    }
    return scancodes;
}

}  // namespace platform::win32
