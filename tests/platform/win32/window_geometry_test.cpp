// WM_SIZE and WM_MOVE on creation, showing and every change of size, place or show state;
// outer rectangles and AdjustWindowRect agreeing with the client area a window really gets.
#include <algorithm>

#include "sdl_events.h"
#include "window_fixture.h"

namespace win32_test {
namespace {

using WindowGeometryTest = WindowTest;

// WS_OVERLAPPEDWINDOW includes WS_THICKFRAME, so these windows get the wider sizing frame. The
// fixture's own style has no WS_THICKFRAME, and the two measures below do not apply to windows
// made with it.
constexpr DWORD sizingStyle = WS_OVERLAPPEDWINDOW;
constexpr int sizingEdge = 8;                  // sizing frame and padded border
// With an edge of 8 this is 31, so an outer size of 640 x 480 leaves a client area of 640 - 16 =
// 624 by 480 - 31 - 8 = 441.
constexpr int sizingCaption = sizingEdge + 23;  // frame and caption above the client area

// Copies the matching entries in arrival order, so the result outlives a later clear of the shared
// record. Nothing marks where a step begins: a test clears receivedMessages() before the step
// whose reports it wants to count.
std::vector<ReceivedMessage> geometryMessages() {
    std::vector<ReceivedMessage> found;
    for (const ReceivedMessage& m : receivedMessages()) {
        if (m.message == WM_SIZE || m.message == WM_MOVE) found.push_back(m);
    }
    return found;
}

void expectSize(const ReceivedMessage& m, WPARAM kind, int width, int height) {
    EXPECT_EQ(m.message, static_cast<UINT>(WM_SIZE));
    EXPECT_EQ(m.wParam, kind);
    EXPECT_EQ(LOWORD(m.lParam), width);
    EXPECT_EQ(HIWORD(m.lParam), height);
}

// A client origin may be negative, and LOWORD alone would lose the sign: -12 is packed as 0xFFF4
// and would read as 65524. The cast to short brings back -12.
void expectMove(const ReceivedMessage& m, int x, int y) {
    EXPECT_EQ(m.message, static_cast<UINT>(WM_MOVE));
    EXPECT_EQ(static_cast<short>(LOWORD(m.lParam)), x);
    EXPECT_EQ(static_cast<short>(HIWORD(m.lParam)), y);
}

// The style has no WS_VISIBLE, so the window stays hidden until ShowWindow. The caller has to end
// the window itself.
HWND createSizable(LPCWSTR className, int x, int y, int width, int height) {
    return CreateWindowExW(0, className, L"Sizable", sizingStyle, x, y, width, height, nullptr, nullptr, nullptr,
                           nullptr);
}

TEST_F(WindowGeometryTest, CreationAndFirstShowingReportClientSizeThenClientOrigin) {
    const HWND sizable = createSizable(className, 50, 60, 640, 480);
    ASSERT_NE(sizable, nullptr);
    const int clientWidth = 640 - 2 * sizingEdge;
    const int clientHeight = 480 - sizingCaption - sizingEdge;

    // The record is not cleared before this count, so the test relies on SetUp leaving no size or
    // move messages of the fixture's own window behind.
    std::vector<ReceivedMessage> reports = geometryMessages();
    ASSERT_EQ(reports.size(), 2u) << "after WM_CREATE";
    expectSize(reports[0], SIZE_RESTORED, clientWidth, clientHeight);
    expectMove(reports[1], 50 + sizingEdge, 60 + sizingCaption);
    // The full record is searched because geometryMessages() drops WM_CREATE. Both iterators point
    // into the same vector, which makes their order the order of arrival; were WM_CREATE missing,
    // created would be end() and the comparison would fail.
    const auto created = std::find_if(receivedMessages().begin(), receivedMessages().end(),
                                      [](const ReceivedMessage& m) { return m.message == WM_CREATE; });
    const auto firstSize = std::find_if(receivedMessages().begin(), receivedMessages().end(),
                                        [](const ReceivedMessage& m) { return m.message == WM_SIZE; });
    EXPECT_LT(created, firstSize);

    receivedMessages().clear();
    // Neither size nor place has changed since creation, yet the first showing must report both
    // again.
    ShowWindow(sizable, SW_SHOW);
    reports = geometryMessages();
    ASSERT_EQ(reports.size(), 2u) << "the first showing";
    expectSize(reports[0], SIZE_RESTORED, clientWidth, clientHeight);
    expectMove(reports[1], 50 + sizingEdge, 60 + sizingCaption);

    receivedMessages().clear();
    ShowWindow(sizable, SW_SHOW);
    EXPECT_TRUE(geometryMessages().empty()) << "showing a shown window changes nothing";
    DestroyWindow(sizable);
}

TEST_F(WindowGeometryTest, ResizeByTheWindowSystemReportsTheNewClientSize) {
    const HWND sizable = createSizable(className, 10, 10, 640, 480);
    ShowWindow(sizable, SW_SHOW);
    // Showing has just produced reports of its own. They are drained before the record is cleared,
    // so that none arrives late and is counted with the resize.
    drainQueue();
    receivedMessages().clear();

    SDL_Window* sdlWindow = platform::win32::sdlWindowOf(sizable);
    // SDL sizes are client sizes, so 500 x 300 is expected below without taking off a frame.
    SDL_SetWindowSize(sdlWindow, 500, 300);
    pushWindowEvent(SDL_GetWindowID(sdlWindow), SDL_WINDOWEVENT_SIZE_CHANGED);
    // Emptying the queue is what lets the layer turn the SDL event into window messages.
    drainQueue();

    const std::vector<ReceivedMessage> reports = geometryMessages();
    ASSERT_EQ(reports.size(), 1u) << "a size change alone reports no move";
    expectSize(reports[0], SIZE_RESTORED, 500, 300);
    RECT client;
    ASSERT_TRUE(GetClientRect(sizable, &client));
    EXPECT_EQ(client.right, 500);
    EXPECT_EQ(client.bottom, 300);
    DestroyWindow(sizable);
}

TEST_F(WindowGeometryTest, ShowStateChangesReportTheirKindWithTheClientSize) {
    const HWND sizable = createSizable(className, 10, 10, 640, 480);
    ShowWindow(sizable, SW_SHOW);
    drainQueue();
    // This size is also the one expected while maximised: the test announces the state through an
    // event and never enlarges the SDL window.
    RECT restored;
    ASSERT_TRUE(GetClientRect(sizable, &restored));
    const Uint32 sdlWindow = SDL_GetWindowID(platform::win32::sdlWindowOf(sizable));

    struct Case {
        Uint8 event;
        WPARAM kind;
        bool emptyClient;
    };
    // The rows build on each other, each starting from the state the row before left. RESTORED
    // appears twice in order to cover the way back from both minimised and maximised.
    const Case cases[] = {
        {SDL_WINDOWEVENT_MINIMIZED, SIZE_MINIMIZED, true},
        {SDL_WINDOWEVENT_RESTORED, SIZE_RESTORED, false},
        {SDL_WINDOWEVENT_MAXIMIZED, SIZE_MAXIMIZED, false},
        {SDL_WINDOWEVENT_RESTORED, SIZE_RESTORED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        receivedMessages().clear();
        pushWindowEvent(sdlWindow, c.event);
        drainQueue();
        const std::vector<ReceivedMessage> reports = geometryMessages();
        // Only the first report is examined, so a WM_MOVE may follow the size without failing the
        // test.
        ASSERT_FALSE(reports.empty());
        // A client rectangle starts at 0, 0, so its right and bottom are its width and height. A
        // minimised window has an empty one.
        const int width = c.emptyClient ? 0 : restored.right;
        const int height = c.emptyClient ? 0 : restored.bottom;
        expectSize(reports[0], c.kind, width, height);
        RECT client;
        ASSERT_TRUE(GetClientRect(sizable, &client));
        EXPECT_EQ(client.right, width);
        EXPECT_EQ(client.bottom, height);
    }

    // The same state reported twice is one change.
    receivedMessages().clear();
    // The last row left the window restored, so this event brings no new state.
    pushWindowEvent(sdlWindow, SDL_WINDOWEVENT_RESTORED);
    drainQueue();
    EXPECT_TRUE(geometryMessages().empty());
    DestroyWindow(sizable);
}

TEST_F(WindowGeometryTest, MoveWindowAndSetWindowPosTakeOuterRectangles) {
    const HWND sizable = createSizable(className, 10, 10, 640, 480);
    ShowWindow(sizable, SW_SHOW);
    drainQueue();

    struct Case {
        const char* name;
        UINT flags;
        RECT outer;
        bool sized;
        bool moved;
    };
    // Each row starts from the rectangle the previous one left, and its outer field is the full
    // result expected, even for the parts its flags ignore. "Move only" therefore keeps the 300 x
    // 200 of "size only"; changing one row means adjusting those after it.
    const Case cases[] = {
        {"move and size", SWP_NOZORDER, {30, 40, 430, 340}, true, true},
        {"size only", SWP_NOZORDER | SWP_NOMOVE, {30, 40, 330, 240}, true, false},
        {"move only", SWP_NOZORDER | SWP_NOSIZE, {-20, 15, 280, 215}, false, true},
        {"neither", SWP_NOZORDER | SWP_NOSIZE | SWP_NOMOVE, {-20, 15, 280, 215}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        receivedMessages().clear();
        const RECT& r = c.outer;
        // The call takes a width and a height, not a right and bottom edge. The first row passes
        // 400 x 300 at (30, 40), which gives a client area of 384 x 261 with its origin at (38,
        // 71).
        ASSERT_TRUE(SetWindowPos(sizable, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, c.flags));
        RECT outer;
        ASSERT_TRUE(GetWindowRect(sizable, &outer));
        EXPECT_EQ(outer.left, r.left);
        EXPECT_EQ(outer.top, r.top);
        EXPECT_EQ(outer.right, r.right);
        EXPECT_EQ(outer.bottom, r.bottom);

        std::vector<ReceivedMessage> reports = geometryMessages();
        // One message is due for each thing that changed and none for what stayed, so the last row
        // expects 0.
        ASSERT_EQ(reports.size(), (c.sized ? 1u : 0u) + (c.moved ? 1u : 0u));
        if (c.sized) {
            expectSize(reports.front(), SIZE_RESTORED, r.right - r.left - 2 * sizingEdge,
                       r.bottom - r.top - sizingCaption - sizingEdge);
        }
        // When both are reported the size comes first, so the move is at the back. With a move
        // alone, front and back are the same entry.
        if (c.moved) expectMove(reports.back(), r.left + sizingEdge, r.top + sizingCaption);
    }

    receivedMessages().clear();
    // MoveWindow has no flags to hold back either part. Both place and size differ from the last
    // row, hence two reports.
    ASSERT_TRUE(MoveWindow(sizable, 100, 110, 320, 240, TRUE));
    RECT outer;
    ASSERT_TRUE(GetWindowRect(sizable, &outer));
    EXPECT_EQ(outer.left, 100);
    EXPECT_EQ(outer.bottom, 110 + 240);
    EXPECT_EQ(geometryMessages().size(), 2u);
    EXPECT_FALSE(SetWindowPos(nullptr, nullptr, 0, 0, 1, 1, 0));
    EXPECT_FALSE(MoveWindow(nullptr, 0, 0, 1, 1, FALSE));
    DestroyWindow(sizable);
}

TEST_F(WindowGeometryTest, AdjustWindowRectGivesTheOuterSizeOfTheClientAreaAWindowGets) {
    struct Case {
        const char* name;
        DWORD style;
        DWORD exStyle;
        bool resizable;
    };
    // The rows marked resizable are exactly those whose style contains WS_THICKFRAME.
    const Case cases[] = {
        {"overlapped window", WS_OVERLAPPEDWINDOW, 0, true},
        {"sizing border alone", WS_CAPTION | WS_THICKFRAME, 0, true},
        {"fixed frame with caption", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_EX_APPWINDOW, false},
        {"client edge", WS_OVERLAPPEDWINDOW, WS_EX_CLIENTEDGE, true},
        {"pop-up", WS_POPUP, 0, false},
        {"bordered pop-up", WS_POPUP | WS_BORDER, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RECT outer{0, 0, 640, 480};
        // The rectangle grows outwards from the client area, so left and top can turn negative.
        // Its size has to be taken as a difference: 656 x 519 for a plain overlapped window, from
        // 640 + 16 and 480 + 31 + 8.
        ASSERT_TRUE(AdjustWindowRectEx(&outer, c.style, FALSE, c.exStyle));
        // AdjustWindowRect has no parameter for extended styles, so the two calls are comparable
        // only when there are none.
        if (c.exStyle == 0) {
            RECT plain{0, 0, 640, 480};
            ASSERT_TRUE(AdjustWindowRect(&plain, c.style, FALSE));
            EXPECT_EQ(plain.right - plain.left, outer.right - outer.left);
        }
        receivedMessages().clear();
        // This closes the circle: a window created with the computed outer size must end up with
        // the 640 x 480 client area the calculation began with.
        const HWND created = CreateWindowExW(c.exStyle, className, L"Adjusted", c.style, 100, 100,
                                             outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                                             nullptr, nullptr);
        ASSERT_NE(created, nullptr);
        RECT client;
        ASSERT_TRUE(GetClientRect(created, &client));
        EXPECT_EQ(client.right, 640);
        EXPECT_EQ(client.bottom, 480);
        const std::vector<ReceivedMessage> reports = geometryMessages();
        ASSERT_FALSE(reports.empty());
        expectSize(reports[0], SIZE_RESTORED, 640, 480);
        const bool resizable = (SDL_GetWindowFlags(platform::win32::sdlWindowOf(created)) & SDL_WINDOW_RESIZABLE) != 0;
        EXPECT_EQ(resizable, c.resizable);
        DestroyWindow(created);
    }
}

TEST_F(WindowGeometryTest, SystemCommandsLeftToTheDefaultMinimiseMaximiseRestoreAndClose) {
    const HWND sizable = createSizable(className, 10, 10, 640, 480);
    ShowWindow(sizable, SW_SHOW);
    drainQueue();
    struct Case {
        WPARAM command;
        WPARAM kind;
    };
    // The low four bits of the command are the system's and do not change its meaning.
    const Case cases[] = {{SC_MINIMIZE, SIZE_MINIMIZED}, {SC_RESTORE | 0x2, SIZE_RESTORED}, {SC_MAXIMIZE, SIZE_MAXIMIZED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.command);
        receivedMessages().clear();
        // SendMessageW runs the procedure before it returns, and that procedure passes the command
        // on to DefWindowProcW. The reports can be read at once, without draining the queue.
        SendMessageW(sizable, WM_SYSCOMMAND, c.command, 0);
        const std::vector<ReceivedMessage> reports = geometryMessages();
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports[0].wParam, c.kind);
    }
    receivedMessages().clear();
    SendMessageW(sizable, WM_SYSCOMMAND, SC_CLOSE, 0);
    // Entry 0 is the WM_SYSCOMMAND just sent, so the WM_CLOSE it leads to is entry 1. Closing also
    // destroys the window, which is why no DestroyWindow follows.
    ASSERT_GE(receivedMessages().size(), 2u);
    EXPECT_EQ(receivedMessages()[1].message, static_cast<UINT>(WM_CLOSE));
    EXPECT_FALSE(IsWindow(sizable));
}

TEST_F(WindowGeometryTest, WindowTextGoesThroughSetTextAndReadsBack) {
    receivedMessages().clear();
    ASSERT_TRUE(SetWindowTextW(window, L"Résumé \u2603"));
    ASSERT_FALSE(receivedMessages().empty());
    EXPECT_EQ(receivedMessages()[0].message, static_cast<UINT>(WM_SETTEXT));
    wchar_t text[32] = {};
    // The returned length leaves out the terminating null: six letters, a space and the snowman,
    // one UTF-16 unit each, make 8.
    EXPECT_EQ(GetWindowTextW(window, text, 32), 8);
    EXPECT_STREQ(text, L"Résumé \u2603");
    // A buffer of 4 has room for three characters and the null.
    EXPECT_EQ(GetWindowTextW(window, text, 4), 3) << "truncated to the buffer";
    EXPECT_STREQ(text, L"Rés");
    EXPECT_FALSE(SetWindowTextW(nullptr, L"x"));
}

}  // namespace
}  // namespace win32_test
