// Windows programs call the generic names (resolved to the wide functions, as in a Unicode
// build) and the ANSI functions by name; both reach the same windows, classes and dialogs.
#include <gtest/gtest.h>

#include "win32/test_hooks.h"
#include "window_fixture.h"

namespace win32_test {
namespace {

// A function declared the way the SDK's samples declare theirs.
_Use_decl_annotations_ HRESULT annotatedCopy(_In_reads_bytes_(size) const void* source, _In_ SIZE_T size,
                                             _Out_writes_bytes_(size) void* destination,
                                             _Outptr_opt_result_maybenull_ void** last, _In_opt_z_ LPCWSTR note,
                                             _Inout_opt_ UINT* count) {
    UNREFERENCED_PARAMETER(note);
    CopyMemory(destination, source, size);
    if (last) *last = destination;
    if (count) ++*count;
    return S_OK;
}

LRESULT CALLBACK ansiProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    receivedMessages().push_back(ReceivedMessage{window, message, wParam, lParam});
    return DefWindowProcA(window, message, wParam, lParam);
}

class NamesTest : public WindowTest {
protected:
    void TearDown() override {
        platform::win32::setMessageBoxInterceptor(nullptr);
        WindowTest::TearDown();
    }
};

TEST_F(NamesTest, GenericNamesBuildAWindowAndRunItsLoop) {
    WNDCLASSEX windowClass = {};
    windowClass.cbSize = sizeof(WNDCLASSEX);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = recordingProcedure;
    windowClass.hInstance = GetModuleHandle(nullptr);
    windowClass.hIcon = LoadIcon(windowClass.hInstance, MAKEINTRESOURCE(107));  // the program's own .rc icon
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = TEXT("GenericClass");
    windowClass.hIconSm = LoadIcon(nullptr, IDI_APPLICATION);
    EXPECT_EQ(windowClass.hIcon, nullptr) << "no resources are compiled into the program";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_NE(windowClass.hCursor, nullptr);
    ASSERT_NE(RegisterClassEx(&windowClass), 0);

    RECT rect = {0, 0, 320, 240};
    AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
    const HWND created = CreateWindow(TEXT("GenericClass"), TEXT("Generic"), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                      CW_USEDEFAULT, rect.right - rect.left, rect.bottom - rect.top, nullptr,
                                      nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(created, nullptr);
    RECT client;
    GetClientRect(created, &client);
    EXPECT_EQ(client.right, 320);
    EXPECT_EQ(client.bottom, 240);

    PostMessage(created, WM_APP, 1, 2);
    PostQuitMessage(3);
    MSG message = {};
    ASSERT_TRUE(GetMessage(&message, nullptr, 0, 0));
    TranslateMessage(&message);
    DispatchMessage(&message);
    EXPECT_EQ(receivedMessages().back().message, static_cast<UINT>(WM_APP));
    EXPECT_FALSE(GetMessage(&message, nullptr, 0, 0)) << "WM_QUIT";
    EXPECT_EQ(message.wParam, 3u);
    EXPECT_EQ(GetMessage(nullptr, nullptr, 0, 0), -1);

    DestroyWindow(created);
    EXPECT_TRUE(UnregisterClass(TEXT("GenericClass"), windowClass.hInstance));
}

TEST_F(NamesTest, AnsiFunctionsTakeUtf8AndReachTheSameWindows) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = ansiProcedure;
    windowClass.hIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    windowClass.lpszClassName = "AnsiClass";
    EXPECT_NE(windowClass.hIcon, nullptr);
    EXPECT_NE(windowClass.hCursor, nullptr);
    EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), "APPICON"), nullptr);
    EXPECT_EQ(LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(201)), nullptr);
    ASSERT_NE(RegisterClassExA(&windowClass), 0);

    const HWND created = CreateWindowExA(0, "ansiclass", "Caf\xC3\xA9", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, nullptr,
                                         nullptr, nullptr, nullptr);
    ASSERT_NE(created, nullptr) << "class names match without regard to case";
    wchar_t title[16] = {};
    GetWindowTextW(created, title, 16);
    EXPECT_STREQ(title, L"Caf\u00E9");

    receivedMessages().clear();
    PostMessageA(created, WM_APP, 7, 8);
    MSG message = {};
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    DispatchMessageA(&message);
    ASSERT_EQ(receivedMessages().size(), 1u);
    EXPECT_EQ(receivedMessages()[0].wParam, 7u);
    EXPECT_EQ(SendMessageA(created, WM_SYSCOMMAND, SC_CLOSE, 0), 0);
    EXPECT_FALSE(IsWindow(created)) << "DefWindowProcA closes as DefWindowProcW does";
    EXPECT_TRUE(UnregisterClassA("AnsiClass", nullptr));

    WNDCLASSA plain = {};
    plain.lpfnWndProc = ansiProcedure;
    plain.lpszClassName = "PlainAnsi";
    ASSERT_NE(RegisterClassA(&plain), 0);
    EXPECT_TRUE(UnregisterClassA("PlainAnsi", nullptr));
    EXPECT_EQ(RegisterClassExA(nullptr), 0);
}

TEST_F(NamesTest, MessageBoxesInBothFormsShowTheSameText) {
    std::vector<platform::win32::MessageBoxCall> calls;
    platform::win32::setMessageBoxInterceptor([&](const platform::win32::MessageBoxCall& call) {
        calls.push_back(call);
        return IDOK;
    });
    EXPECT_EQ(MessageBoxA(nullptr, "Shader failed: \xE2\x9C\x97", "Error", MB_OK | MB_ICONERROR), IDOK);
    EXPECT_EQ(MessageBox(nullptr, L"Shader failed: \u2717", L"Error", MB_OK | MB_ICONERROR), IDOK);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, calls[1].text);
    EXPECT_EQ(calls[0].caption, L"Error");
    EXPECT_EQ(calls[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
}

TEST_F(NamesTest, DebugOutputGoesToStandardErrorAsWritten) {
    testing::internal::CaptureStderr();
    OutputDebugStringA("shader.fx(12,5): error X3000\n");
    OutputDebugStringW(L"wide \u00E9 ");
    OutputDebugString(L"generic");
    OutputDebugStringA(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "shader.fx(12,5): error X3000\nwide \xC3\xA9 generic");
}

TEST_F(NamesTest, TickCountsAdvanceAcrossASleep) {
    const ULONGLONG before = GetTickCount64();
    const DWORD before32 = GetTickCount();
    Sleep(15);
    EXPECT_GE(GetTickCount64() - before, 15u);
    EXPECT_GE(static_cast<DWORD>(GetTickCount() - before32), 15u) << "wrapping arithmetic";
    EXPECT_EQ(static_cast<DWORD>(GetTickCount64()) - GetTickCount(), 0u);
}

TEST_F(NamesTest, SdkMacrosAndAnnotationsCompileToTheirMeaning) {
    int values[7] = {1, 2, 3, 4, 5, 6, 7};
    static_assert(ARRAYSIZE(values) == 7, "element count");
    static_assert(_countof(values) == 7, "element count");
    ZeroMemory(values, sizeof(values));
    EXPECT_EQ(values[6], 0);

    const char source[4] = {'a', 'b', 'c', 'd'};
    char destination[4] = {};
    void* last = nullptr;
    UINT count = 0;
    EXPECT_EQ(annotatedCopy(source, sizeof(source), destination, &last, nullptr, &count), S_OK);
    EXPECT_EQ(destination[3], 'd');
    EXPECT_EQ(last, destination);
    EXPECT_EQ(count, 1u);

    EXPECT_EQ(SIZE_RESTORED, 0);
    EXPECT_EQ(SIZE_MINIMIZED, 1);
    EXPECT_EQ(SIZE_MAXIMIZED, 2);
    EXPECT_EQ(SC_CLOSE, 0xF060);
    EXPECT_EQ(COLOR_WINDOW, 5);
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(IDC_ARROW), 32512u);
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(IDI_APPLICATION), 32512u);
}

}  // namespace
}  // namespace win32_test
