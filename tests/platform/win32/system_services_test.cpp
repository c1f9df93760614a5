// System parameters, low-level keyboard hooks, the clipboard with its global memory blocks,
// dialog calls on a window without controls, and the input method manager with no input method.
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "sdl_events.h"
#include "window_fixture.h"

namespace win32_test {
namespace {

class SystemServicesTest : public WindowTest {};

TEST_F(SystemServicesTest, AccessibilitySettingsAreSavedChangedAndRestored) {
    STICKYKEYS sticky{sizeof(STICKYKEYS), 0};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETSTICKYKEYS, sizeof sticky, &sticky, 0));
    EXPECT_TRUE(sticky.dwFlags & SKF_HOTKEYACTIVE) << "the shortcut is armed by default";
    EXPECT_FALSE(sticky.dwFlags & SKF_STICKYKEYSON);
    const STICKYKEYS saved = sticky;
    sticky.dwFlags &= ~DWORD(SKF_HOTKEYACTIVE | SKF_CONFIRMHOTKEY);
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETSTICKYKEYS, sizeof sticky, &sticky, 0));
    STICKYKEYS now{sizeof(STICKYKEYS), 0};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETSTICKYKEYS, sizeof now, &now, 0));
    EXPECT_EQ(now.dwFlags, sticky.dwFlags);
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETSTICKYKEYS, sizeof saved, const_cast<STICKYKEYS*>(&saved), 0));

    TOGGLEKEYS toggle{sizeof(TOGGLEKEYS), 0};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETTOGGLEKEYS, sizeof toggle, &toggle, 0));
    EXPECT_TRUE(toggle.dwFlags & TKF_HOTKEYACTIVE);
    FILTERKEYS filter{sizeof(FILTERKEYS), 0, 0, 0, 0, 0};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETFILTERKEYS, sizeof filter, &filter, 0));
    EXPECT_TRUE(filter.dwFlags & FKF_HOTKEYACTIVE);

    // A record whose size is wrong in either place is refused.
    STICKYKEYS wrong{sizeof(STICKYKEYS) + 1, 0};
    SetLastError(0);
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETSTICKYKEYS, sizeof wrong, &wrong, 0));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETSTICKYKEYS, 0, &sticky, 0));
    EXPECT_FALSE(SystemParametersInfoW(0xFFFF, 0, &sticky, 0)) << "an unknown action";

    UINT lines = 0;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
    EXPECT_EQ(lines, 3u);
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor));
    EXPECT_TRUE(EqualRect(&work, &monitor.rcWork));
}

struct HookLog {
    std::vector<WPARAM> messages;
    std::vector<DWORD> keys;
    std::vector<DWORD> flags;
    bool swallow = false;
};
HookLog* hookLog = nullptr;
int secondHookCalls = 0;

LRESULT CALLBACK loggingHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        hookLog->messages.push_back(wParam);
        hookLog->keys.push_back(key->vkCode);
        hookLog->flags.push_back(key->flags);
        if (hookLog->swallow && key->vkCode == 'Q') return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK countingHook(int code, WPARAM wParam, LPARAM lParam) {
    ++secondHookCalls;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(SystemServicesTest, LowLevelKeyboardHooksSeeKeysFirstAndMayKeepThem) {
    HookLog log;
    hookLog = &log;
    secondHookCalls = 0;
    const HHOOK counting = SetWindowsHookExW(WH_KEYBOARD_LL, countingHook, GetModuleHandleW(nullptr), 0);
    const HHOOK logging = SetWindowsHookExW(WH_KEYBOARD_LL, loggingHook, GetModuleHandleW(nullptr), 0);
    ASSERT_NE(counting, nullptr);
    ASSERT_NE(logging, nullptr);

    pushKey(sdlId(), true, SDL_SCANCODE_A, SDLK_a);
    pushKey(sdlId(), false, SDL_SCANCODE_A, SDLK_a);
    log.swallow = true;
    pushKey(sdlId(), true, SDL_SCANCODE_Q, SDLK_q);
    const std::vector<MSG> queued = takeQueuedMessages();

    ASSERT_EQ(log.keys.size(), 3u);
    EXPECT_EQ(log.messages[0], WPARAM(WM_KEYDOWN));
    EXPECT_EQ(log.messages[1], WPARAM(WM_KEYUP));
    EXPECT_EQ(log.keys[0], DWORD('A'));
    EXPECT_EQ(log.flags[1] & LLKHF_UP, DWORD(LLKHF_UP));
    EXPECT_EQ(secondHookCalls, 2) << "the older hook runs through CallNextHookEx, except after a hook kept the key";
    int keyMessages = 0;
    for (const MSG& message : queued) {
        if (message.message != WM_KEYDOWN && message.message != WM_KEYUP) continue;
        ++keyMessages;
        EXPECT_NE(message.wParam, WPARAM('Q')) << "the swallowed key never reaches the window";
    }
    EXPECT_EQ(keyMessages, 2);

    ASSERT_TRUE(UnhookWindowsHookEx(logging));
    ASSERT_TRUE(UnhookWindowsHookEx(counting));
    EXPECT_FALSE(UnhookWindowsHookEx(logging));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HOOK_HANDLE));
    EXPECT_EQ(SetWindowsHookExW(WH_MOUSE, countingHook, nullptr, 0), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HOOK_FILTER));
    pushKey(sdlId(), true, SDL_SCANCODE_Q, SDLK_q);
    takeQueuedMessages();
    EXPECT_EQ(log.keys.size(), 3u) << "an unhooked procedure is not called";
    hookLog = nullptr;
}

HGLOBAL wideBlock(const wchar_t* text) {
    const size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(block), text, bytes);
    GlobalUnlock(block);
    return block;
}

TEST_F(SystemServicesTest, ClipboardTextTravelsInBothFormats) {
    ASSERT_TRUE(OpenClipboard(window));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardOwner(), window);
    ASSERT_NE(SetClipboardData(CF_UNICODETEXT, wideBlock(L"gr\u00fc\u00dfe \u2603")), nullptr);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));

    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr) << "the clipboard is closed";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_CLIPBOARD_NOT_OPEN));
    EXPECT_FALSE(CloseClipboard());

    ASSERT_TRUE(OpenClipboard(nullptr));
    const HANDLE wide = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(wide, nullptr);
    EXPECT_STREQ(static_cast<const wchar_t*>(GlobalLock(wide)), L"gr\u00fc\u00dfe \u2603");
    GlobalUnlock(wide);
    const HANDLE narrow = GetClipboardData(CF_TEXT);
    ASSERT_NE(narrow, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(narrow)), "gr\xc3\xbc\xc3\x9f" "e \xe2\x98\x83");
    GlobalUnlock(narrow);
    EXPECT_EQ(GetClipboardData(CF_BITMAP), nullptr);
    ASSERT_TRUE(CloseClipboard());
}

TEST_F(SystemServicesTest, GlobalBlocksLockNestAndRejectStaleHandles) {
    const HGLOBAL block = GlobalAlloc(GHND, 16);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 16u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[15], 0) << "zeroed";
    EXPECT_EQ(GlobalLock(block), bytes);
    EXPECT_TRUE(GlobalUnlock(block)) << "still locked once";
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), DWORD(NO_ERROR));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_LOCKED));
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalLock(block), nullptr) << "a freed block";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GlobalFree(block), block);
    EXPECT_EQ(GlobalSize(block), 0u);
}

TEST_F(SystemServicesTest, DialogCallsFindNoItemsAndInputMethodsAreInactive) {
    SetLastError(0);
    EXPECT_EQ(GetDlgItem(window, 1001), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_CONTROL_ID_NOT_FOUND));
    EXPECT_EQ(GetDlgItem(nullptr, 1001), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
    wchar_t text[8] = L"junk";
    EXPECT_EQ(GetDlgItemTextW(window, 1001, text, 8), 0u);
    EXPECT_STREQ(text, L"");
    BOOL translated = TRUE;
    EXPECT_EQ(GetDlgItemInt(window, 1001, &translated, FALSE), 0u);
    EXPECT_FALSE(translated);
    EXPECT_FALSE(SetDlgItemTextW(window, 1001, L"x"));
    EXPECT_EQ(DialogBoxParamW(nullptr, L"SETTINGS", window, nullptr, 0), -1);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
    // In-memory templates keep Windows' WORD-packed layout; no dialog class makes them real.
    EXPECT_EQ(sizeof(DLGTEMPLATE), 18u);
    EXPECT_EQ(sizeof(DLGITEMTEMPLATE), 18u);
    const DLGTEMPLATE dialogTemplate{DS_MODALFRAME | DS_CENTER, 0, 0, 0, 0, 100, 50};
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &dialogTemplate, window, nullptr, 0), -1);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_CANNOT_FIND_WND_CLASS));
    EXPECT_EQ(CreateDialogIndirectParamW(nullptr, &dialogTemplate, window, nullptr, 0), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_CANNOT_FIND_WND_CLASS));
    EXPECT_EQ(LoadAcceleratorsW(nullptr, L"KEYS"), nullptr);
    MSG keyMessage{window, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
    EXPECT_EQ(TranslateAcceleratorW(window, nullptr, &keyMessage), 0) << "no table translates nothing";

    EXPECT_TRUE(IsWindowEnabled(window));
    EXPECT_FALSE(EnableWindow(window, FALSE)) << "it was enabled";
    EXPECT_FALSE(IsWindowEnabled(window));
    EXPECT_TRUE(EnableWindow(window, TRUE)) << "it was disabled";
    bool toldOfEnable = false;
    for (const ReceivedMessage& message : receivedMessages())
        if (message.message == WM_ENABLE && message.wParam == TRUE) toldOfEnable = true;
    EXPECT_TRUE(toldOfEnable);

    const HIMC context = ImmGetContext(window);
    EXPECT_EQ(context, nullptr);
    EXPECT_EQ(ImmGetCompositionStringW(context, GCS_COMPSTR, nullptr, 0), IMM_ERROR_GENERAL);
    EXPECT_FALSE(ImmGetOpenStatus(context));
    EXPECT_EQ(ImmAssociateContext(window, nullptr), nullptr);
    EXPECT_TRUE(ImmReleaseContext(window, context));
    EXPECT_FALSE(ImmIsIME(GetKeyboardLayout(0)));
    EXPECT_TRUE(ImmDisableTextFrameService(static_cast<DWORD>(-1)));
    EXPECT_EQ(LOWORD(reinterpret_cast<ULONG_PTR>(GetKeyboardLayout(0))), 0x0409);

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    EXPECT_TRUE(InitCommonControlsEx(&controls));
    wchar_t file[MAX_PATH] = L"";
    OPENFILENAMEW open{};
    open.lStructSize = sizeof open;
    open.lpstrFile = file;
    open.nMaxFile = MAX_PATH;
    EXPECT_FALSE(GetOpenFileNameW(&open));
    EXPECT_EQ(CommDlgExtendedError(), 0u) << "as if cancelled";
    open.lStructSize = 12;
    EXPECT_FALSE(GetOpenFileNameW(&open));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_STRUCTSIZE));
}

}  // namespace
}  // namespace win32_test
