// WM_PAINT: made while a visible window is invalid and nothing else waits, kept until the
// window is validated, and answered by BeginPaint/EndPaint.
#include "window_fixture.h"

namespace win32_test {
namespace {

using WindowPaintTest = WindowTest;

// The limit is needed because PM_REMOVE does not take WM_PAINT away: with an invalid visible
// window, a loop until the queue is empty would never end. It is tested before each peek, so no
// message beyond the limit is removed.
std::vector<MSG> peekAll(int limit) {
    std::vector<MSG> messages;
    MSG message;
    while (static_cast<int>(messages.size()) < limit && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        messages.push_back(message);
    }
    return messages;
}

void expectRect(const RECT& actual, const RECT& expected) {
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
}

TEST_F(WindowPaintTest, PaintComesAfterQueuedMessagesAndStaysUntilValidated) {
    PostMessageW(window, WM_APP, 0, 0);
    // A limit of 4 leaves room for an unwanted WM_PAINT to show up in the count.
    EXPECT_EQ(peekAll(4).size(), 1u) << "a hidden window is not painted";

    ShowWindow(window, SW_SHOW);
    // Posted after showing has made the window invalid, yet it must be handed out first, since
    // WM_PAINT waits for an otherwise empty queue.
    PostMessageW(window, WM_APP, 0, 0);
    const std::vector<MSG> messages = peekAll(3);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].message, static_cast<UINT>(WM_APP));
    EXPECT_EQ(messages[1].message, static_cast<UINT>(WM_PAINT));
    EXPECT_EQ(messages[1].hwnd, window);
    EXPECT_EQ(messages[2].message, static_cast<UINT>(WM_PAINT)) << "removing WM_PAINT does not validate";

    MSG thread;
    // A window handle of -1 selects messages that belong to no window, whereas WM_PAINT carries
    // one.
    EXPECT_FALSE(PeekMessageW(&thread, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE)) << "not a thread message";
    EXPECT_FALSE(PeekMessageW(&thread, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) << "outside the range";

    // DefWindowProcW answers WM_PAINT with BeginPaint and EndPaint, which validates the window.
    DispatchMessageW(&messages[1]);  // the default procedure paints
    EXPECT_TRUE(peekAll(1).empty());
}

TEST_F(WindowPaintTest, BeginPaintHandsOutTheUpdateRectangleAndValidates) {
    ShowWindow(window, SW_SHOW);
    // Showing invalidates the window too. That region must be gone here, or it would be joined to
    // the rectangles below and spoil the exact comparisons.
    drainQueue();
    RECT client;
    ASSERT_TRUE(GetClientRect(window, &client));

    struct Case {
        const char* name;
        std::vector<RECT> invalidated;
        RECT expected;
    };
    // Several rectangles come back as their bounding box: the second row takes the smallest left
    // and top (10, 5) and the largest right and bottom (60, 40).
    const Case cases[] = {
        {"one rectangle", {{10, 20, 30, 40}}, {10, 20, 30, 40}},
        {"two rectangles are bounded", {{10, 20, 30, 40}, {50, 5, 60, 25}}, {10, 5, 60, 40}},
        {"clipped to the client area", {{-5, -5, 20, 5000}}, {0, 0, 20, client.bottom}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const RECT& r : c.invalidated) ASSERT_TRUE(InvalidateRect(window, &r, FALSE));
        RECT update;
        ASSERT_TRUE(GetUpdateRect(window, &update, FALSE));
        expectRect(update, c.expected);
        PAINTSTRUCT paint;
        ASSERT_NE(BeginPaint(window, &paint), nullptr);
        expectRect(paint.rcPaint, c.expected);
        EXPECT_FALSE(paint.fErase);
        EXPECT_TRUE(EndPaint(window, &paint));
        // An empty update region is also what the next row needs to start from.
        EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
        EXPECT_TRUE(peekAll(1).empty());
    }

    // The whole window, with its background to erase: the class has no brush, so the
    // painting code is told to erase.
    receivedMessages().clear();
    // A null rectangle stands for the whole client area, and TRUE asks for the background to be
    // erased.
    ASSERT_TRUE(InvalidateRect(window, nullptr, TRUE));
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    expectRect(paint.rcPaint, client);
    EXPECT_TRUE(paint.fErase);
    // BeginPaint sends WM_ERASEBKGND straight to the procedure, so it is recorded without any
    // dispatch.
    ASSERT_EQ(receivedMessages().size(), 1u);
    EXPECT_EQ(receivedMessages()[0].message, static_cast<UINT>(WM_ERASEBKGND));
    EndPaint(window, &paint);
}

TEST_F(WindowPaintTest, ValidateRectClearsOnlyWhatItCoversAndUpdateWindowPaintsAtOnce) {
    ShowWindow(window, SW_SHOW);
    drainQueue();
    const RECT part{10, 10, 50, 50};
    InvalidateRect(window, &part, FALSE);
    const RECT smaller{10, 10, 20, 20};
    // This removes one corner and leaves an L-shaped rest, so the window still needs painting.
    ValidateRect(window, &smaller);
    RECT update;
    EXPECT_TRUE(GetUpdateRect(window, &update, FALSE)) << "part of the region is left";
    const RECT covering{0, 0, 60, 60};
    ValidateRect(window, &covering);
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));

    receivedMessages().clear();
    EXPECT_TRUE(UpdateWindow(window));
    EXPECT_TRUE(receivedMessages().empty()) << "nothing to paint";
    InvalidateRect(window, nullptr, FALSE);
    // UpdateWindow bypasses the queue and calls the procedure directly, so the message is on
    // record without a peek.
    EXPECT_TRUE(UpdateWindow(window));
    ASSERT_FALSE(receivedMessages().empty());
    EXPECT_EQ(receivedMessages()[0].message, static_cast<UINT>(WM_PAINT)) << "sent, not queued";
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));

    // A bad but non-null handle is used because InvalidateRect gives null a meaning of its own:
    // every window.
    EXPECT_FALSE(InvalidateRect(reinterpret_cast<HWND>(0x4), nullptr, FALSE));
    EXPECT_FALSE(UpdateWindow(nullptr));
    PAINTSTRUCT paint;
    EXPECT_EQ(BeginPaint(nullptr, &paint), nullptr);
    EXPECT_EQ(BeginPaint(window, nullptr), nullptr);
}

}  // namespace
}  // namespace win32_test
