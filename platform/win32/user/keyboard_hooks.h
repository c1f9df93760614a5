// The low-level keyboard hook chain, run by the input translation before a key's message is
// queued.
#pragma once

#include <windows.h>

namespace platform::win32 {

// Runs the WH_KEYBOARD_LL procedures, newest first, for a key event (message is WM_KEYDOWN,
// WM_KEYUP, WM_SYSKEYDOWN or WM_SYSKEYUP); true when one of them kept the key from the window.
bool keyboardHooksConsume(WPARAM message, const KBDLLHOOKSTRUCT& key);

}  // namespace platform::win32
