// Creating, showing, measuring and destroying windows.
#include <SDL.h>

#include <algorithm>
#include <thread>

#include "win32/user/display.h"
#include "win32/user/event_translation.h"
#include "win32/user/message_queue.h"
#include "win32/user/mouse_capture.h"
#include "win32/user/video.h"
#include "win32/user/window_cascade.h"
#include "win32/user/window_class.h"
#include "win32/user/window_focus.h"
#include "win32/user/window_frame.h"
#include "win32/user/window_geometry.h"
#include "win32/user/window_paint.h"
#include "win32/user/window_registry.h"
#include "win32/user/window_table.h"
#include "common/wide_string.h"

using namespace platform::win32;

namespace {

// Every window can carry the GL 4.5 core context the Direct3D layer renders with.
void requestGlContextAttributes() {
    // The attributes are global to SDL and read by SDL_CreateWindow, so CreateWindowExW calls this
    // just before it. The reset drops whatever other code has set since. Depth and stencil are
    // asked for with zero bits: the window's own buffer only has to hold colour.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// The window is made hidden whatever the style says, because the procedure must first answer the
// creation messages; ShowWindow shows it later. WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME,
// and either of them, or WS_THICKFRAME, is enough to keep the window from being borderless.
Uint32 sdlFlagsFor(DWORD style, DWORD exStyle) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
    if ((style & (WS_CAPTION | WS_THICKFRAME)) == 0) flags |= SDL_WINDOW_BORDERLESS;
    if (exStyle & WS_EX_TOPMOST) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    return flags;
}

// A top-level window that is not a pop-up always has a caption.
DWORD effectiveStyle(DWORD style) {
    // A style of 0 thus becomes WS_CAPTION | WS_CLIPSIBLINGS. This has to happen before the frame
    // insets and SDL flags are worked out, or both would describe a bare window.
    if ((style & (WS_POPUP | WS_CHILD)) == 0) style |= WS_CAPTION | WS_CLIPSIBLINGS;
    return style;
}

// Commands left out, such as SW_SHOWNA and the minimising ones, change the window without bringing
// it to the foreground.
bool isActivatingShowCommand(int command) {
    return command == SW_SHOWNORMAL || command == SW_SHOW || command == SW_SHOWMAXIMIZED ||
           command == SW_RESTORE || command == SW_SHOWDEFAULT;
}

// Sets the last error for an unknown handle, so callers only have to return their own failure
// value.
WindowRecord* validWindow(HWND window) {
    WindowRecord* record = findWindow(window);
    if (record == nullptr) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return record;
}

}  // namespace

// Checks the arguments, turns the outer rectangle into a client rectangle for SDL, records the
// window and then sends WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE. The procedure may destroy the
// window during any of these, so the handle is looked up again before the next step.
HWND WINAPI CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    const WindowClass* windowClass = findWindowClass(className);
    if (windowClass == nullptr) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    // The parent has to exist, but it is only handed on in the CREATESTRUCTW; the record does not
    // keep it.
    if (parent != nullptr && findWindow(parent) == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (style & WS_CHILD) {
        // Child windows are not offered: each window is one SDL window.
        SetLastError(parent == nullptr ? ERROR_TLW_WITH_WSCHILD : ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    if (!initialiseVideo()) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }

    style = effectiveStyle(style);
    const FrameInsets insets = frameInsetsOf(style, exStyle, menu != nullptr);
    // A default width makes the height default too, whatever was passed: on a 1920 by 1080 screen
    // the window is 1440 by 810. This comes before the cascade, which needs the final outer size.
    if (width == CW_USEDEFAULT) {
        width = GetSystemMetrics(SM_CXSCREEN) * 3 / 4;
        height = GetSystemMetrics(SM_CYSCREEN) * 3 / 4;
    }
    // As on Windows, no window is made larger than its maximum tracking size.
    width = std::min(width, GetSystemMetrics(SM_CXMAXTRACK));
    height = std::min(height, GetSystemMetrics(SM_CYMAXTRACK));
    // SDL measures the client area, so the frame is taken off. With 8-pixel edges and a 31-pixel
    // top, an 800 by 600 window at 100,100 gets a 784 by 561 client area at 108,131. A window
    // smaller than its frame still gets one pixel.
    const int clientWidth = std::max(1, width - insets.left - insets.right);
    const int clientHeight = std::max(1, height - insets.top - insets.bottom);
    // With x CW_USEDEFAULT the layer picks the place and ignores y, as Windows does.
    if (x == CW_USEDEFAULT) {
        const POINT place = nextCascadePosition(width, height);
        x = place.x;
        y = place.y;
    }
    const int clientX = x + insets.left;
    const int clientY = y + insets.top;

    requestGlContextAttributes();
    const std::string title = windowName ? platform::utf8FromWide(windowName) : std::string();
    SDL_Window* sdlWindow =
        SDL_CreateWindow(title.c_str(), clientX, clientY, clientWidth, clientHeight, sdlFlagsFor(style, exStyle));
    if (sdlWindow == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    WindowRecord record{};
    record.sdlWindow = sdlWindow;
    record.sdlWindowId = SDL_GetWindowID(sdlWindow);
    // The record keeps a bare pointer into the class registry, which is why UnregisterClassW
    // refuses while classHasWindows reports windows of the class.
    record.windowClass = windowClass;
    record.ownerThread = std::this_thread::get_id();
    record.procedure = windowClass->procedure;
    record.instance = instance;
    record.identifier = reinterpret_cast<LONG_PTR>(menu);
    // The extra memory starts zeroed. RegisterClassExW has refused negative sizes, so the cast
    // cannot wrap.
    record.extraBytes.assign(static_cast<size_t>(windowClass->windowExtraBytes), 0);
    record.style = style;
    record.exStyle = exStyle;
    // The window enters the table before its first message, so that calls the procedure makes with
    // the new handle find it.
    const HWND window = addWindow(record);

    // The structure lists height before width and y before x. It carries the values worked out
    // above, not CW_USEDEFAULT or the style as passed.
    CREATESTRUCTW create{param, instance, menu, parent, height, width, y, x,
                         static_cast<LONG>(style), windowName, className, exStyle};
    // A refusal goes through DestroyWindow, so the procedure still hears WM_DESTROY and
    // WM_NCDESTROY.
    if (SendMessageW(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) == FALSE) {
        DestroyWindow(window);
        return nullptr;
    }
    if (findWindow(window) == nullptr || SendMessageW(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    if (findWindow(window) == nullptr) return nullptr;
    // Forced, so the procedure gets its first WM_SIZE and WM_MOVE. The check after it keeps
    // sdlWindow from being used once the window is gone.
    reportGeometry(window, true);
    if (findWindow(window) == nullptr) return nullptr;

    RECT outer;
    GetWindowRect(window, &outer);
    applyDisplayModeTo(sdlWindow, outer);
    if (style & WS_VISIBLE) ShowWindow(window, SW_SHOW);
    return window;
}

// Runs only on the thread that created the window. The procedure hears both messages while the
// handle still works; then the other modules drop what they hold, the SDL window goes, and the
// table entry goes last.
BOOL WINAPI DestroyWindow(HWND window) {
    WindowRecord* record = validWindow(window);
    if (record == nullptr) return FALSE;
    if (record->ownerThread != std::this_thread::get_id()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // A procedure that calls DestroyWindow again while handling WM_DESTROY ends here with TRUE.
    // The outer call alone removes the window, so the lookup after the messages still finds it.
    if (record->destroying) return TRUE;
    record->destroying = true;

    if (GetCapture() == window) ReleaseCapture();
    SendMessageW(window, WM_DESTROY, 0, 0);
    SendMessageW(window, WM_NCDESTROY, 0, 0);

    discardMessagesOf(window);
    forgetFocusOf(window);
    forgetHeldKeysOf(window);
    forgetMouseTrackingOf(window);
    SDL_Window* sdlWindow = findWindow(window)->sdlWindow;
    // Announced before SDL_DestroyWindow, while the pointer still names a live SDL window.
    announceSdlWindowDestruction(sdlWindow);
    SDL_DestroyWindow(sdlWindow);
    removeWindow(window);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND window) { return findWindow(window) != nullptr; }

BOOL WINAPI IsWindowVisible(HWND window) {
    const WindowRecord* record = findWindow(window);
    return record != nullptr && (SDL_GetWindowFlags(record->sdlWindow) & SDL_WINDOW_SHOWN) != 0;
}

// Every window is top level, so none is another's child.
BOOL WINAPI IsChild(HWND, HWND) { return FALSE; }

// The result tells whether the window was visible before, not whether the call worked. FALSE for
// an unknown handle comes with the last error set.
BOOL WINAPI ShowWindow(HWND window, int command) {
    WindowRecord* record = validWindow(window);
    if (record == nullptr) return FALSE;
    SDL_Window* sdlWindow = record->sdlWindow;
    const bool wasVisible = (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_SHOWN) != 0;
    const bool hide = command == SW_HIDE;
    // WM_SHOWWINDOW goes out only when visibility is about to change, and before it does. The
    // procedure may destroy the window there, hence the fresh lookup.
    if (!hide && !wasVisible) SendMessageW(window, WM_SHOWWINDOW, TRUE, 0);
    if (hide && wasVisible) SendMessageW(window, WM_SHOWWINDOW, FALSE, 0);
    record = findWindow(window);
    if (record == nullptr) return wasVisible ? TRUE : FALSE;

    // Taken before the switch, so a window about to be minimised or maximised keeps the rectangle
    // it had while restored.
    if (record->state == ShowState::restored) GetWindowRect(window, &record->normalRect);
    switch (command) {
        case SW_HIDE:
            SDL_HideWindow(sdlWindow);
            break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
        case SW_FORCEMINIMIZE:
            SDL_ShowWindow(sdlWindow);
            SDL_MinimizeWindow(sdlWindow);
            record->state = ShowState::minimized;
            break;
        case SW_SHOWMAXIMIZED:
            SDL_ShowWindow(sdlWindow);
            SDL_MaximizeWindow(sdlWindow);
            record->state = ShowState::maximized;
            break;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
            SDL_ShowWindow(sdlWindow);
            SDL_RestoreWindow(sdlWindow);
            record->state = ShowState::restored;
            break;
        // SW_SHOW, SW_SHOWNA and the rest only make the window visible; its recorded state stays
        // as it was.
        default:
            SDL_ShowWindow(sdlWindow);
            break;
    }
    // The first showing reports the window's size and place again and asks for its first paint.
    const bool firstShowing = !hide && !record->shownBefore;
    if (firstShowing) {
        record->shownBefore = true;
        invalidateWholeWindow(window);
    }
    reportGeometry(window, firstShowing);
    // The geometry messages may have destroyed the window, so it is looked up again and the record
    // pointer is no longer used.
    if (isActivatingShowCommand(command) && findWindow(window) != nullptr) SetForegroundWindow(window);
    return wasVisible ? TRUE : FALSE;
}

// SDL's window position is the top left of the client area, so no frame inset enters the sum. With
// the client area at 108,131, the point 10,20 becomes 118,151.
BOOL WINAPI ClientToScreen(HWND window, LPPOINT point) {
    const WindowRecord* record = validWindow(window);
    if (record == nullptr || point == nullptr) return FALSE;
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(record->sdlWindow, &x, &y);
    point->x += x;
    point->y += y;
    return TRUE;
}

// The inverse of ClientToScreen: 118,151 becomes 10,20 again. Points left of or above the client
// area come out negative.
BOOL WINAPI ScreenToClient(HWND window, LPPOINT point) {
    const WindowRecord* record = validWindow(window);
    if (record == nullptr || point == nullptr) return FALSE;
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(record->sdlWindow, &x, &y);
    point->x -= x;
    point->y -= y;
    return TRUE;
}
