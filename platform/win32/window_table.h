// The live windows: each handle's SDL window, class, procedure and styles. Handles are never
// reused, so a stale handle is simply not found.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

struct SDL_Window;

namespace platform::win32 {

struct WindowClass;

struct WindowRecord {
    HWND handle;
    SDL_Window* sdlWindow;
    std::uint32_t sdlWindowId;
    const WindowClass* windowClass;
    DWORD style;
    DWORD exStyle;
    bool destroying;
};

// Adds a window and returns its new handle.
HWND addWindow(WindowRecord record);
void removeWindow(HWND window);
WindowRecord* findWindow(HWND window);
WindowRecord* findWindowBySdlId(std::uint32_t sdlWindowId);
std::vector<HWND> allWindows();
bool classHasWindows(const WindowClass* windowClass);

}  // namespace platform::win32
