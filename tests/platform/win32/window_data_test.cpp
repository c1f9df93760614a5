// The data a window carries beside its messages: its procedure, user data, styles, instance,
// identifier and extra window memory (Get/SetWindowLongPtrW and the 32-bit forms), and the
// length of its text.
#include "window_fixture.h"

namespace win32_test {
namespace {

using WindowDataTest = WindowTest;

std::vector<UINT>& subclassedMessages() {
    static std::vector<UINT> messages;
    return messages;
}

WNDPROC previousProcedure = nullptr;

LRESULT CALLBACK subclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    subclassedMessages().push_back(message);
    if (message == WM_USER + 1) return 42;
    return CallWindowProcW(previousProcedure, window, message, wParam, lParam);
}

TEST_F(WindowDataTest, UserDataStartsAtZeroAndSetReturnsThePreviousValueWithoutClearingTheError) {
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_USERDATA), 0);
    int object = 0;
    SetLastError(0);
    EXPECT_EQ(SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&object)), 0);
    EXPECT_EQ(GetLastError(), 0u) << "a previous value of zero is not an error";
    EXPECT_EQ(reinterpret_cast<int*>(GetWindowLongPtrW(window, GWLP_USERDATA)), &object);
    EXPECT_EQ(SetWindowLongPtrA(window, GWLP_USERDATA, 7), reinterpret_cast<LONG_PTR>(&object));
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), 7);
}

TEST_F(WindowDataTest, SubclassingHandsMessagesToTheNewProcedureWhichCallsTheOldOne) {
    subclassedMessages().clear();
    previousProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclassProcedure)));
    EXPECT_EQ(previousProcedure, recordingProcedure);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)), subclassProcedure);

    EXPECT_EQ(SendMessageW(window, WM_USER + 1, 0, 0), 42);
    EXPECT_EQ(SendMessageW(window, WM_USER + 2, 0, 0), 0);
    PostMessageW(window, WM_USER + 3, 0, 0);
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, window, WM_USER + 3, WM_USER + 3, PM_REMOVE));
    DispatchMessageW(&message);
    const std::vector<UINT> subclassed = {WM_USER + 1, WM_USER + 2, WM_USER + 3};
    EXPECT_EQ(subclassedMessages(), subclassed);
    ASSERT_EQ(receivedMessages().size(), 2u) << "the old procedure hears what the new one passes on";
    EXPECT_EQ(receivedMessages()[0].message, static_cast<UINT>(WM_USER + 2));
    EXPECT_EQ(receivedMessages()[1].message, static_cast<UINT>(WM_USER + 3));

    EXPECT_EQ(reinterpret_cast<WNDPROC>(
                  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProcedure))),
              subclassProcedure);
    SendMessageW(window, WM_USER + 4, 0, 0);
    EXPECT_EQ(subclassedMessages().size(), 3u) << "the restored procedure receives messages again";
    EXPECT_EQ(SetWindowLongPtrW(window, GWLP_WNDPROC, 0), 0) << "a window always has a procedure";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(WindowDataTest, StylesReadBackAndChangesAreAnnouncedBeforeAndAfter) {
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)) & style, style);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)), static_cast<DWORD>(WS_EX_APPWINDOW));

    const LONG_PTR oldStyle = GetWindowLongPtrW(window, GWL_STYLE);
    const DWORD newStyle = static_cast<DWORD>(oldStyle) | WS_THICKFRAME;
    EXPECT_EQ(SetWindowLongPtrW(window, GWL_STYLE, newStyle), oldStyle);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), newStyle);
    ASSERT_EQ(receivedMessages().size(), 2u);
    EXPECT_EQ(receivedMessages()[0].message, static_cast<UINT>(WM_STYLECHANGING));
    EXPECT_EQ(receivedMessages()[1].message, static_cast<UINT>(WM_STYLECHANGED));
    EXPECT_EQ(receivedMessages()[0].wParam, static_cast<WPARAM>(GWL_STYLE));
    RECT client;
    RECT outer;
    ASSERT_TRUE(GetClientRect(window, &client));
    ASSERT_TRUE(GetWindowRect(window, &outer));
    EXPECT_EQ(outer.right - outer.left,
              client.right + 2 * (GetSystemMetrics(SM_CXSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER)))
        << "the frame is the sizing frame of the new style";

    EXPECT_EQ(SetWindowLongW(window, GWL_EXSTYLE, WS_EX_TOPMOST), static_cast<LONG>(WS_EX_APPWINDOW));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)), static_cast<DWORD>(WS_EX_TOPMOST));
}

TEST_F(WindowDataTest, InstanceAndIdentifierAreThoseOfTheCreation) {
    EXPECT_EQ(reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)), GetModuleHandleW(nullptr));
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_ID), 0);
    const HINSTANCE other = reinterpret_cast<HINSTANCE>(0x5000);
    SetWindowLongPtrW(window, GWLP_HINSTANCE, reinterpret_cast<LONG_PTR>(other));
    EXPECT_EQ(reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)), other);
}

// Extra window memory is addressed by byte offset; a value must lie wholly inside it.
TEST_F(WindowDataTest, ExtraWindowMemoryIsZeroedAndBoundsChecked) {
    WNDCLASSEXW withExtra{};
    withExtra.cbSize = sizeof(withExtra);
    withExtra.lpfnWndProc = DefWindowProcW;
    withExtra.cbWndExtra = 16;
    withExtra.lpszClassName = L"WithExtraBytes";
    ASSERT_NE(RegisterClassExW(&withExtra), 0);
    const HWND carrier = CreateWindowExW(0, L"WithExtraBytes", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                         nullptr, nullptr);
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(GetWindowLongPtrW(carrier, 0), 0);
    EXPECT_EQ(GetWindowLongPtrW(carrier, 8), 0);
    EXPECT_EQ(SetWindowLongPtrW(carrier, 8, -5), 0);
    EXPECT_EQ(GetWindowLongPtrW(carrier, 8), -5);
    EXPECT_EQ(SetWindowLongW(carrier, 12, 9), -1) << "the upper half of the value stored at 8";
    EXPECT_EQ(GetWindowLongW(carrier, 12), 9);

    struct { int index; bool pointerSized; } outside[] = {{9, true}, {16, true}, {13, false}, {-1, true}, {-100, false}};
    for (const auto& c : outside) {
        SetLastError(0);
        const LONG_PTR got = c.pointerSized ? GetWindowLongPtrW(carrier, c.index) : GetWindowLongW(carrier, c.index);
        EXPECT_EQ(got, 0) << c.index;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX)) << c.index;
    }
    EXPECT_EQ(GetWindowLongPtrW(window, 0), 0) << "a class without extra memory";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    DestroyWindow(carrier);
    UnregisterClassW(L"WithExtraBytes", nullptr);
}

TEST_F(WindowDataTest, CallsOnInvalidWindowsFailWithInvalidHandle) {
    const HWND destroyed = createWindow();
    ASSERT_TRUE(DestroyWindow(destroyed));
    for (HWND invalid : {static_cast<HWND>(nullptr), destroyed}) {
        SetLastError(0);
        EXPECT_EQ(SetWindowLongPtrW(invalid, GWLP_USERDATA, 1), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
        SetLastError(0);
        EXPECT_EQ(GetWindowLongW(invalid, GWL_STYLE), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    }
}

TEST_F(WindowDataTest, TextLengthCountsWideCharactersOfTheTitle) {
    EXPECT_EQ(GetWindowTextLengthW(window), 4);
    ASSERT_TRUE(SetWindowTextW(window, L"D\u00e9j\u00e0 vu"));
    EXPECT_EQ(GetWindowTextLengthW(window), 7);
    ASSERT_TRUE(SetWindowTextW(window, L""));
    SetLastError(0);
    EXPECT_EQ(GetWindowTextLengthW(window), 0);
    EXPECT_EQ(GetLastError(), 0u);
}

}  // namespace
}  // namespace win32_test
