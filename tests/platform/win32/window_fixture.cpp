#include "window_fixture.h"

namespace win32_test {

std::vector<ReceivedMessage>& receivedMessages() {
    static std::vector<ReceivedMessage> messages;
    return messages;
}

LRESULT CALLBACK recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    receivedMessages().push_back(ReceivedMessage{window, message, wParam, lParam});
    return DefWindowProcW(window, message, wParam, lParam);
}

void drainQueue() { takeQueuedMessages(); }

std::vector<MSG> takeQueuedMessages() {
    std::vector<MSG> messages;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_PAINT) {
            ValidateRect(message.hwnd, nullptr);
        } else {
            messages.push_back(message);
        }
    }
    return messages;
}

void WindowTest::SetUp() {
    ASSERT_TRUE(platform::win32::initialiseVideo()) << "the suite runs with SDL_VIDEODRIVER=offscreen";
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    windowClass.lpfnWndProc = recordingProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = className;
    ASSERT_NE(RegisterClassExW(&windowClass), 0);
    window = createWindow();
    ASSERT_NE(window, nullptr);
    drainQueue();
    receivedMessages().clear();
}

void WindowTest::TearDown() {
    if (IsWindow(window)) DestroyWindow(window);
    UnregisterClassW(className, GetModuleHandleW(nullptr));
    drainQueue();
    receivedMessages().clear();
}

HWND WindowTest::createWindow(int x, int y, int width, int height) {
    return CreateWindowExW(WS_EX_APPWINDOW, className, L"Test", style, x, y, width, height, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

}  // namespace win32_test
