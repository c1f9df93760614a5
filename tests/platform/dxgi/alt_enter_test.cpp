// Alt+Enter in a swap chain's window toggles its full-screen state, and the window is told of
// its new size, unless the factory that made the swap chain was told not to watch the window.
#include <chrono>
#include <thread>
#include <vector>

#include "dxgi_fixture.h"

namespace dxgi_test {
namespace {

// Global because a window procedure is a plain function with no access to the test object. Each
// entry is a raw WM_SIZE lParam: width in the low word, height in the high word.
std::vector<LPARAM> sizesReported;

LRESULT CALLBACK sizeRecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE) sizesReported.push_back(lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

// Alt+Enter as the keyboard delivers it: a system key press with the Alt context bit.
void pressAltEnter(HWND window, bool repeat = false) {
    const LPARAM context = LPARAM{1} << 29;
    const LPARAM previouslyDown = repeat ? LPARAM{1} << 30 : 0;
    // The low word is a repeat count of 1 and bits 16 to 23 carry the scan code. Bit 30 says the
    // key was already down, which marks a repeat. The message is posted, so nothing happens until
    // pumpFor dispatches it.
    PostMessageW(window, WM_SYSKEYDOWN, VK_RETURN, 1 | (0x1C << 16) | context | previouslyDown);
}

// Runs for the whole duration even when the queue is empty, so messages that arrive late are still
// handled. The short sleep keeps the wait from spinning.
void pumpFor(std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

BOOL fullscreenOf(IDXGISwapChain1* swapChain) {
    BOOL fullscreen = FALSE;
    EXPECT_EQ(swapChain->GetFullscreenState(&fullscreen, nullptr), S_OK);
    return fullscreen;
}

class AltEnterTest : public DxgiTest {};

TEST_F(AltEnterTest, TogglesFullScreenUnlessTheProgramOptedOut) {
    struct Row {
        const char* name;
        bool associate;
        // Read only when `associate` is set.
        bool withOtherWindow;
        UINT flags;
        bool toggles;
    };
    const Row rows[] = {
        {"never associated", false, false, 0, true},
        {"associated without flags", true, false, 0, true},
        {"no Alt+Enter", true, false, DXGI_MWA_NO_ALT_ENTER, false},
        {"no window changes", true, false, DXGI_MWA_NO_WINDOW_CHANGES, false},
        {"flags for another window do not apply", true, true, DXGI_MWA_NO_ALT_ENTER, true},
    };
    createDevice();
    // Replaces the procedure of this one window. The other window below shares the class but keeps
    // the default procedure, so its sizes are not recorded.
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(sizeRecordingProcedure));
    ShowWindow(window, SW_SHOW);
    const HWND otherWindow = CreateWindowExW(0, L"DxgiTestWindow", L"other", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                             nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Scoped to the row, so one swap chain is gone before the next is made for the same
        // window.
        ComRef<IDXGISwapChain1> swapChain;
        ASSERT_EQ(createSwapChain(flipDescription(), &swapChain), S_OK);
        if (row.associate) {
            const HWND target = row.withOtherWindow ? otherWindow : window;
            ASSERT_EQ(factory->MakeWindowAssociation(target, row.flags), S_OK);
        }
        // Showing the window and making the swap chain can queue messages of their own. They are
        // drained first and the list is cleared after, so only sizes caused by the key press
        // count.
        pumpFor(std::chrono::milliseconds(20));
        sizesReported.clear();

        pressAltEnter(window);
        pumpFor(std::chrono::milliseconds(100));
        EXPECT_EQ(fullscreenOf(swapChain.get()), row.toggles ? TRUE : FALSE);
        if (row.toggles) {
            ASSERT_FALSE(sizesReported.empty()) << "the window is told of its full-screen size";
            // The last size is the one that matters, as others may be reported on the way.
            EXPECT_EQ(LOWORD(sizesReported.back()), GetSystemMetrics(SM_CXSCREEN));
            EXPECT_EQ(HIWORD(sizesReported.back()), GetSystemMetrics(SM_CYSCREEN));
        } else {
            EXPECT_TRUE(sizesReported.empty());
        }

        // A held key repeats without toggling again; the next press toggles back.
        pressAltEnter(window, true);
        pumpFor(std::chrono::milliseconds(20));
        EXPECT_EQ(fullscreenOf(swapChain.get()), row.toggles ? TRUE : FALSE);
        pressAltEnter(window);
        pumpFor(std::chrono::milliseconds(100));
        // Holds for each row: where the key toggles, this press leaves full screen; where it does
        // not, full screen was never entered.
        EXPECT_FALSE(fullscreenOf(swapChain.get()));
        RECT client;
        ASSERT_TRUE(GetClientRect(window, &client));
        EXPECT_EQ(client.right, kClientWidth) << "back in its window at the size it had";
        EXPECT_EQ(client.bottom, kClientHeight);
        // The factory is shared by the rows, so its association is dropped here. Otherwise the
        // opt-out of one row would carry over into the next.
        ASSERT_EQ(factory->MakeWindowAssociation(nullptr, 0), S_OK);
    }
    if (otherWindow) DestroyWindow(otherWindow);
}

}  // namespace
}  // namespace dxgi_test
