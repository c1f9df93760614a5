// Window classes and windows: creation messages, geometry, closing and invalid use.
#include <algorithm>
#include <thread>

#include "window_fixture.h"

namespace win32_test {
namespace {

using WindowLifecycleTest = WindowTest;

std::vector<UINT> messageIds() {
    std::vector<UINT> ids;
    for (const ReceivedMessage& m : receivedMessages()) ids.push_back(m.message);
    return ids;
}

TEST_F(WindowLifecycleTest, CreationSendsNcCreateThenCreateWithTheCreationParameters) {
    int marker = 0;
    const HWND created = CreateWindowExW(0, className, L"Second", style, 10, 20, 300, 200, nullptr, nullptr,
                                         nullptr, &marker);
    ASSERT_NE(created, nullptr);
    ASSERT_GE(receivedMessages().size(), 2u);
    EXPECT_EQ(receivedMessages()[0].message, static_cast<UINT>(WM_NCCREATE));
    EXPECT_EQ(receivedMessages()[1].message, static_cast<UINT>(WM_CREATE));
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(receivedMessages()[1].lParam);
    EXPECT_EQ(create->lpCreateParams, &marker);
    EXPECT_EQ(create->cx, 300);
    EXPECT_EQ(create->cy, 200);
    DestroyWindow(created);
}

TEST_F(WindowLifecycleTest, CreateReturningMinusOneFailsTheCreation) {
    WNDCLASSEXW refusing{};
    refusing.cbSize = sizeof(refusing);
    refusing.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        return m == WM_CREATE ? -1 : DefWindowProcW(w, m, wp, lp);
    };
    refusing.lpszClassName = L"Refusing";
    ASSERT_NE(RegisterClassExW(&refusing), 0);
    EXPECT_EQ(CreateWindowExW(0, L"Refusing", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_TRUE(UnregisterClassW(L"Refusing", nullptr)) << "no window of the class survived";
}

TEST_F(WindowLifecycleTest, ClientAreaIsTheOuterSizeLessACaptionedFixedFrame) {
    const HWND large = createWindow(0, 0, 1200, 675);
    RECT client;
    ASSERT_TRUE(GetClientRect(large, &client));
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.top, 0);
    EXPECT_LT(client.right, 1200);
    EXPECT_LT(client.bottom, 675);
    EXPECT_EQ(client.right, 1200 - 2 * GetSystemMetrics(SM_CXFIXEDFRAME));
    EXPECT_EQ(client.bottom, 675 - GetSystemMetrics(SM_CYCAPTION) - 2 * GetSystemMetrics(SM_CYFIXEDFRAME));

    RECT outer;
    ASSERT_TRUE(GetWindowRect(large, &outer));
    EXPECT_EQ(outer.right - outer.left, 1200);
    EXPECT_EQ(outer.bottom - outer.top, 675);

    RECT adjusted = client;
    ASSERT_TRUE(AdjustWindowRectEx(&adjusted, style, FALSE, WS_EX_APPWINDOW));
    EXPECT_EQ(adjusted.right - adjusted.left, 1200);
    EXPECT_EQ(adjusted.bottom - adjusted.top, 675);
    DestroyWindow(large);
}

TEST_F(WindowLifecycleTest, CentredPlacementFromTheScreenSizeIsWhereTheWindowGoes) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    ASSERT_GT(screenWidth, 0);
    ASSERT_GT(screenHeight, 0);
    const int x = (screenWidth - 1200) / 2;
    const int y = (screenHeight - 675) / 2;
    const HWND centred = createWindow(x, y, 1200, 675);
    RECT outer;
    ASSERT_TRUE(GetWindowRect(centred, &outer));
    EXPECT_EQ(outer.left, x);
    EXPECT_EQ(outer.top, y);

    POINT origin{0, 0};
    ASSERT_TRUE(ClientToScreen(centred, &origin));
    EXPECT_EQ(origin.x, x + GetSystemMetrics(SM_CXFIXEDFRAME));
    EXPECT_EQ(origin.y, y + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFIXEDFRAME));
    ASSERT_TRUE(ScreenToClient(centred, &origin));
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    DestroyWindow(centred);
}

// The Direct3D layer renders through a GL 4.5 core context made on the window's SDL window.
TEST_F(WindowLifecycleTest, WindowsCarryAGl45CoreContext) {
    SDL_Window* sdlWindow = platform::win32::sdlWindowOf(window);
    ASSERT_NE(sdlWindow, nullptr);
    EXPECT_NE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_OPENGL, 0u);
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    ASSERT_NE(context, nullptr) << SDL_GetError();
    using GetIntegerv = void (*)(unsigned, int*);
    const auto getIntegerv = reinterpret_cast<GetIntegerv>(SDL_GL_GetProcAddress("glGetIntegerv"));
    ASSERT_NE(getIntegerv, nullptr);
    constexpr unsigned majorVersion = 0x821B;  // GL_MAJOR_VERSION
    constexpr unsigned minorVersion = 0x821C;  // GL_MINOR_VERSION
    constexpr unsigned profileMask = 0x9126;   // GL_CONTEXT_PROFILE_MASK
    int major = 0;
    int minor = 0;
    int profile = 0;
    getIntegerv(majorVersion, &major);
    getIntegerv(minorVersion, &minor);
    getIntegerv(profileMask, &profile);
    EXPECT_GE(major * 10 + minor, 45);
    EXPECT_NE(profile & 0x1, 0) << "core profile";
    SDL_GL_DeleteContext(context);
}

TEST_F(WindowLifecycleTest, CloseThroughTheDefaultProcedureDestroysTheWindow) {
    PostMessageW(window, WM_CLOSE, 0, 0);
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    DispatchMessageW(&message);
    const std::vector<UINT> ids = messageIds();
    const std::vector<UINT> expected = {WM_CLOSE, WM_DESTROY, WM_NCDESTROY};
    EXPECT_EQ(ids, expected);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(platform::win32::sdlWindowOf(window), nullptr);
}

TEST_F(WindowLifecycleTest, ShowWindowShowsActivatesAndReportsPreviousVisibility) {
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_FALSE(ShowWindow(window, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetForegroundWindow(), window);
    EXPECT_EQ(GetFocus(), window);
    const std::vector<UINT> ids = messageIds();
    EXPECT_NE(std::find(ids.begin(), ids.end(), static_cast<UINT>(WM_SHOWWINDOW)), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), static_cast<UINT>(WM_SETFOCUS)), ids.end());
    EXPECT_TRUE(ShowWindow(window, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(window));
}

TEST_F(WindowLifecycleTest, ClassesAreUniqueByCaseInsensitiveNameAndKeptWhileWindowsExist) {
    WNDCLASSEXW duplicate{};
    duplicate.cbSize = sizeof(duplicate);
    duplicate.lpfnWndProc = recordingProcedure;
    duplicate.lpszClassName = L"RECORDINGWINDOW";
    EXPECT_EQ(RegisterClassExW(&duplicate), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));

    EXPECT_FALSE(UnregisterClassW(className, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
    EXPECT_FALSE(UnregisterClassW(L"NoSuchClass", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));
}

TEST_F(WindowLifecycleTest, InvalidRegistrationsAndCreationsFail) {
    WNDCLASSEXW noProcedure{};
    noProcedure.cbSize = sizeof(noProcedure);
    noProcedure.lpszClassName = L"NoProcedure";
    EXPECT_EQ(RegisterClassExW(&noProcedure), 0);
    WNDCLASSEXW wrongSize = noProcedure;
    wrongSize.cbSize = 0;
    wrongSize.lpfnWndProc = recordingProcedure;
    EXPECT_EQ(RegisterClassExW(&wrongSize), 0);
    EXPECT_EQ(RegisterClassExW(nullptr), 0);

    EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", style, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    EXPECT_EQ(CreateWindowExW(0, className, L"", WS_CHILD, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TLW_WITH_WSCHILD));
}

// Windows clamps a window larger than the desktop to its maximum tracking size.
TEST_F(WindowLifecycleTest, WindowsLargerThanTheDesktopAreClampedToTheMaximumTrackingSize) {
    const int maxWidth = GetSystemMetrics(SM_CXMAXTRACK);
    const int maxHeight = GetSystemMetrics(SM_CYMAXTRACK);
    EXPECT_GT(maxWidth, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_GT(maxHeight, GetSystemMetrics(SM_CYSCREEN));
    const HWND huge = createWindow(0, 0, 100000, 100000);
    ASSERT_NE(huge, nullptr) << GetLastError();
    RECT outer;
    ASSERT_TRUE(GetWindowRect(huge, &outer));
    EXPECT_EQ(outer.right - outer.left, maxWidth);
    EXPECT_EQ(outer.bottom - outer.top, maxHeight);
    DestroyWindow(huge);
}

// A window belongs to the thread that made it: no other thread may destroy it.
TEST_F(WindowLifecycleTest, OnlyTheCreatingThreadDestroysAWindow) {
    BOOL destroyed = TRUE;
    DWORD error = 0;
    std::thread([&] {
        destroyed = DestroyWindow(window);
        error = GetLastError();
    }).join();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(receivedMessages().empty()) << "the window heard nothing of the refused call";
    EXPECT_TRUE(DestroyWindow(window));
}

TEST_F(WindowLifecycleTest, CallsOnNullOrDestroyedWindowsFailHarmlessly) {
    const HWND destroyed = createWindow();
    ASSERT_TRUE(DestroyWindow(destroyed));
    for (HWND invalid : {static_cast<HWND>(nullptr), destroyed}) {
        RECT rect{1, 2, 3, 4};
        POINT point{5, 6};
        EXPECT_FALSE(GetClientRect(invalid, &rect));
        EXPECT_FALSE(GetWindowRect(invalid, &rect));
        EXPECT_FALSE(ClientToScreen(invalid, &point));
        EXPECT_FALSE(ScreenToClient(invalid, &point));
        EXPECT_EQ(point.x, 5);
        EXPECT_FALSE(ShowWindow(invalid, SW_SHOW));
        EXPECT_FALSE(SetForegroundWindow(invalid));
        EXPECT_FALSE(DestroyWindow(invalid));
        EXPECT_FALSE(IsWindow(invalid));
        EXPECT_FALSE(IsChild(invalid, window));
        EXPECT_EQ(SendMessageW(invalid, WM_USER, 0, 0), 0);
        EXPECT_EQ(GetWindowTextLengthW(invalid), 0);
    }
    EXPECT_FALSE(GetClientRect(window, nullptr));
}

}  // namespace
}  // namespace win32_test
