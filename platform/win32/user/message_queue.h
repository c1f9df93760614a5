// The thread's message queue: one FIFO shared by posted messages and the messages translated
// from SDL events.
#pragma once

#include <windows.h>

namespace platform::win32 {

// A message stamped with the current time and cursor position, as Windows stamps posted messages.
MSG stampedMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void appendMessage(const MSG& message);
// Puts a message ahead of everything queued; character messages made by TranslateMessage go here.
void prependMessage(const MSG& message);
// Drops the queued messages of a window that is being destroyed.
void discardMessagesOf(HWND window);

// Calls the observers added with addRetrievedMessageObserver for a message leaving the queue.
void notifyRetrievedMessageObservers(const MSG& message);

}  // namespace platform::win32
