#include <windows.h>

#include "app_window.h"
#include "first_light_app.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    AppWindow* window = new AppWindow(new FirstLightApp(), 1200, 675, true, false);
    window->run();
    delete window;
    return 0;
}
