/*
 * Construction registers and shows the window, then gives the application the window handle, the
 * client size and a pointer to the input state. run() alternates between emptying the message
 * queue and asking the application for a frame. Messages come back through the static
 * windowProcedure, which finds the object through activeWindow, so the code serves one window
 * object at a time. That pointer is set before the window is created and cleared after it is
 * destroyed, because both steps send messages.
 */
#include "app_window.h"

#include <imgui.h>

#include "base_application.h"

extern IMGUI_IMPL_API LRESULT ImGui_ImplWin32_WndProcHandler(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

namespace {
// The window procedure is a free function; it reaches the window object only through this.
AppWindow* activeWindow = nullptr;
}  // namespace

AppWindow::AppWindow(BaseApplication* app, int width, int height, bool vsync, bool fullscreen)
    : fullscreen(fullscreen) {
    createWindow(width, height);
    // Caption and borders take space out of the requested size, so the application gets the client
    // area as it really is.
    RECT rect;
    GetClientRect(hwnd, &rect);
    this->app = app;
    app->init(instance, hwnd, rect.right, rect.bottom, &input, vsync, fullscreen);
}

AppWindow::~AppWindow() {
    // The application goes first: it holds the window handle and a pointer to input, and both must
    // still exist while it shuts down.
    if (app) {
        delete app;
        app = nullptr;
    }
    ShowCursor(TRUE);
    // Null restores the display mode stored in the registry, undoing the switch made in
    // createWindow.
    if (fullscreen) ChangeDisplaySettingsW(nullptr, 0);
    DestroyWindow(hwnd);
    hwnd = nullptr;
    // Windows refuses to unregister a class that still has windows, hence after DestroyWindow.
    UnregisterClassW(className, instance);
    instance = nullptr;
    activeWindow = nullptr;
}

void AppWindow::createWindow(int& width, int& height) {
    activeWindow = this;
    instance = GetModuleHandleW(nullptr);
    className = L"Engine";

    WNDCLASSEXW wc;
    wc.cbSize = sizeof(WNDCLASSEXW);
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    wc.lpfnWndProc = windowProcedure;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(nullptr, IDI_WINLOGO);
    wc.hIconSm = wc.hIcon;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = className;
    RegisterClassExW(&wc);

    int x;
    int y;
    if (fullscreen) {
        width = GetSystemMetrics(SM_CXSCREEN);
        height = GetSystemMetrics(SM_CYSCREEN);
        DEVMODEW screenSettings = {};
        screenSettings.dmSize = sizeof(screenSettings);
        screenSettings.dmPelsWidth = static_cast<DWORD>(width);
        screenSettings.dmPelsHeight = static_cast<DWORD>(height);
        screenSettings.dmBitsPerPel = 32;
        // Only the fields flagged here are taken from the structure.
        screenSettings.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
        ChangeDisplaySettingsW(&screenSettings, CDS_FULLSCREEN);
        x = 0;
        y = 0;
    } else {
        // Centres the window: 1280 wide on a 1920 screen gives x = (1920 - 1280) / 2 = 320.
        x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
        y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    }

    hwnd = CreateWindowExW(WS_EX_APPWINDOW, className, className,
                           WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, x, y, width, height, nullptr,
                           nullptr, instance, nullptr);
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    SetFocus(hwnd);
}

void AppWindow::run() {
    MSG msg = {};
    bool done = false;
    while (!done) {
        // One message is handled per pass and a frame runs only when the queue is empty, so
        // pending input is recorded before the frame reads it.
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            if (msg.message == WM_QUIT) done = true;
        } else if (!app->frame()) {
            done = true;
        }
    }
}

LRESULT AppWindow::defaultHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK AppWindow::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(window);
        PostQuitMessage(0);
        return 0;
    case WM_DESTROY:
        // Posts the WM_QUIT that ends run(); destroying a window does not stop the loop by itself.
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }

    // Messages can arrive while the window is being created, before the input state is reachable.
    if (activeWindow) {
        InputState& input = activeWindow->input;
        switch (message) {
        case WM_KEYDOWN: input.setKeyDown(wParam); break;
        case WM_KEYUP: input.setKeyUp(wParam); break;
        case WM_MOUSEMOVE:
            input.setMouseX(LOWORD(lParam));
            input.setMouseY(HIWORD(lParam));
            break;
        case WM_LBUTTONDOWN: input.setLeftButton(true); break;
        case WM_LBUTTONUP: input.setLeftButton(false); break;
        case WM_RBUTTONDOWN: input.setRightButton(true); break;
        case WM_RBUTTONUP: input.setRightButton(false); break;
        default: break;
        }
    }

    // The input state is already updated here, so keys and clicks meant for the GUI reach the
    // application too. A nonzero result skips default processing.
    if (ImGui_ImplWin32_WndProcHandler(window, message, wParam, lParam)) return true;
    if (!activeWindow) return DefWindowProcW(window, message, wParam, lParam);
    return activeWindow->defaultHandler(window, message, wParam, lParam);
}
