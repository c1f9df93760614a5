// What the rest of the platform layer needs from the windowing layer: starting SDL's video
// subsystem under the layer's rules, and the SDL window behind a window handle.
#pragma once

#include <windows.h>

struct SDL_Window;

namespace platform::win32 {

// Starts SDL video once per process and reports whether windows can be created. Video is
// unavailable when no driver was asked for in SDL_VIDEODRIVER and there is no DISPLAY or
// WAYLAND_DISPLAY, or when SDL fell back to its offscreen driver without being asked for it.
// With SDL_VIDEODRIVER=offscreen set explicitly, windows are created on that driver.
bool initialiseVideo();

// Why initialiseVideo failed (the missing display, or SDL's error); empty while it has not.
const char* videoUnavailableReason();

// The SDL window (created with SDL_WINDOW_OPENGL, GL 4.5 core attributes set) behind a window
// handle; null for a null, unknown or destroyed handle.
SDL_Window* sdlWindowOf(HWND window);

// Told of every SDL window just before DestroyWindow destroys it, so that what renders to the
// window (a GL context current on it) can move off it first. Listeners may be added and removed
// on any thread; they are called on the thread that destroys the window.
using SdlWindowDestroyListener = void (*)(SDL_Window* window, void* listenerData);
void addSdlWindowDestroyListener(SdlWindowDestroyListener listener, void* listenerData);
void removeSdlWindowDestroyListener(SdlWindowDestroyListener listener, void* listenerData);

// Told of every message GetMessageW or PeekMessageW removes from a thread's queue, before the
// program sees it, as DXGI watches a window's queue for Alt+Enter. Observers may be added and
// removed on any thread; they are called on the thread that retrieves the message.
using RetrievedMessageObserver = void (*)(const MSG& message, void* observerData);
void addRetrievedMessageObserver(RetrievedMessageObserver observer, void* observerData);
void removeRetrievedMessageObserver(RetrievedMessageObserver observer, void* observerData);

}  // namespace platform::win32
