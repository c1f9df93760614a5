/*
 * Starts the program: hands a new App1 to an AppWindow and exits once run returns.
 */
#include <windows.h>

#include "app1.h"
#include "app_window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    App1* app = new App1();
    AppWindow* window = new AppWindow(app, 1200, 675, true, false);
    window->run();
    delete window;
    return 0;
}
