// A registered class whose procedure records every message, and one window of it, for tests
// that drive the layer through its message queue.
#pragma once

#include <windows.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "win32/user/window_registry.h"

namespace win32_test {

struct ReceivedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Messages the recording procedure has seen, in order.
std::vector<ReceivedMessage>& receivedMessages();

// Records the message, then hands it to DefWindowProcW.
LRESULT CALLBACK recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Removes every pending message (and the SDL events behind them).
void drainQueue();

// The messages PeekMessageW hands out until the queue is empty. WM_PAINT, which stays until
// its window is validated, is answered by validating the window and left out.
std::vector<MSG> takeQueuedMessages();

class WindowTest : public ::testing::Test {
protected:
    static constexpr const wchar_t* className = L"RecordingWindow";
    static constexpr int outerWidth = 400;
    static constexpr int outerHeight = 300;
    static constexpr DWORD style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

    void SetUp() override;
    void TearDown() override;

    HWND createWindow(int x = 100, int y = 80, int width = outerWidth, int height = outerHeight);
    Uint32 sdlId() const { return SDL_GetWindowID(platform::win32::sdlWindowOf(window)); }

    HWND window = nullptr;
};

}  // namespace win32_test
