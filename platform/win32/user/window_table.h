// The live windows: each handle's SDL window, class, procedure and styles. Handles are never
// reused, so a stale handle is simply not found.
#pragma once

#include <windows.h>

#include <cstdint>
#include <thread>
#include <vector>

struct SDL_Window;

namespace platform::win32 {

struct WindowClass;

// Minimised, maximised or neither, as WM_SIZE's wParam names it.
enum class ShowState : WPARAM { restored = SIZE_RESTORED, minimized = SIZE_MINIMIZED, maximized = SIZE_MAXIMIZED };

// The size and place the window procedure was last told of through WM_SIZE and WM_MOVE.
struct ReportedGeometry {
    bool reported = false;
    ShowState state = ShowState::restored;
    int clientWidth = 0;
    int clientHeight = 0;
    int clientX = 0;
    int clientY = 0;
};

// The part of the client area that needs painting, and whether its background must be erased.
struct UpdateRegion {
    bool invalid = false;
    bool erase = false;
    RECT bounds{};
};

struct WindowRecord {
    HWND handle;
    SDL_Window* sdlWindow;
    std::uint32_t sdlWindowId;
    const WindowClass* windowClass;
    std::thread::id ownerThread;  // the thread that created the window and alone may destroy it
    WNDPROC procedure;            // the class's procedure until the window is subclassed
    HINSTANCE instance;
    LONG_PTR identifier;          // the menu handle of a top-level window
    LONG_PTR userData = 0;
    std::vector<unsigned char> extraBytes;  // the class's cbWndExtra bytes, zeroed
    DWORD style;
    DWORD exStyle;
    bool destroying;
    bool shownBefore = false;
    ShowState state = ShowState::restored;
    RECT normalRect{};              // the outer rectangle before the window was minimised or maximised
    ReportedGeometry reported;
    bool geometryMayHaveChanged = false;  // the window system reported a change not yet sent on
    UpdateRegion update;
};

// Adds a window and returns its new handle.
HWND addWindow(WindowRecord record);
void removeWindow(HWND window);
WindowRecord* findWindow(HWND window);
WindowRecord* findWindowBySdlId(std::uint32_t sdlWindowId);
std::vector<HWND> allWindows();
bool classHasWindows(const WindowClass* windowClass);

}  // namespace platform::win32
