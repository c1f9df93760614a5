#include "dxgi/full_screen_placement.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdio>

namespace platform::d3d11 {
namespace {

// The few Xlib calls needed, from the libX11 that SDL's X11 driver has already loaded: the layer
// neither links it nor loads it where SDL runs on another driver.
struct Xlib {
    decltype(&XInternAtom) internAtom = nullptr;
    decltype(&XGetSelectionOwner) getSelectionOwner = nullptr;
    decltype(&XMoveResizeWindow) moveResizeWindow = nullptr;
    decltype(&XSync) sync = nullptr;

    static const Xlib* loaded() {
        static const Xlib xlib = [] {
            Xlib functions;
            void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
            if (!library) return functions;
            functions.internAtom = reinterpret_cast<decltype(&XInternAtom)>(dlsym(library, "XInternAtom"));
            functions.getSelectionOwner =
                reinterpret_cast<decltype(&XGetSelectionOwner)>(dlsym(library, "XGetSelectionOwner"));
            functions.moveResizeWindow =
                reinterpret_cast<decltype(&XMoveResizeWindow)>(dlsym(library, "XMoveResizeWindow"));
            functions.sync = reinterpret_cast<decltype(&XSync)>(dlsym(library, "XSync"));
            return functions;
        }();
        const bool complete = xlib.internAtom && xlib.getSelectionOwner && xlib.moveResizeWindow && xlib.sync;
        return complete ? &xlib : nullptr;
    }
};

// A window manager that follows the ICCCM owns the selection WM_S<screen> of every screen it
// manages; without an owner nobody answers a full-screen request.
bool windowManagerRuns(const Xlib& xlib, Display* display) {
    char selection[32];
    std::snprintf(selection, sizeof selection, "WM_S%d", DefaultScreen(display));
    const Atom atom = xlib.internAtom(display, selection, False);
    return atom != None && xlib.getSelectionOwner(display, atom) != None;
}

}  // namespace

bool coverDisplayWithoutWindowManager(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    const Xlib* xlib = Xlib::loaded();
    Display* display = info.info.x11.display;
    if (!xlib || !display || windowManagerRuns(*xlib, display)) return false;
    SDL_Rect bounds{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return false;
    xlib->moveResizeWindow(display, info.info.x11.window, bounds.x, bounds.y, unsigned(bounds.w), unsigned(bounds.h));
    xlib->sync(display, False);
    return true;
}

}  // namespace platform::d3d11
