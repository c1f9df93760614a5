// The one Win32 window: registers its class, creates and shows it, owns the application and
// the input state, feeds window messages to both and runs the message loop.
#pragma once

#include <windows.h>

#include "input_state.h"

class BaseApplication;

class AppWindow {
public:
    AppWindow(BaseApplication* app, int width, int height, bool vsync, bool fullscreen);
    ~AppWindow();
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;

    void run();
    LRESULT defaultHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void createWindow(int& width, int& height);

    LPCWSTR className = nullptr;
    HINSTANCE instance = nullptr;
    HWND hwnd = nullptr;
    BaseApplication* app = nullptr;
    InputState input;
    bool fullscreen = false;
};
