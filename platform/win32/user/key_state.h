// The thread's key state that GetKeyState reports: it changes as keyboard and mouse-button
// messages are retrieved from the queue, not when the keys move.
#pragma once

#include <windows.h>

namespace platform::win32 {

void recordRetrievedInput(const MSG& message);

}  // namespace platform::win32
