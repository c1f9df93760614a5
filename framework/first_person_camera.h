// The camera the application flies once per frame from the input state: keys move and turn it
// at fixed rates per second; in mouse-look mode the mouse's offset from the window centre
// turns it and the cursor is pulled back to the centre. The space bar toggles mouse-look.
#pragma once

#include <windows.h>

#include "camera.h"
#include "input_state.h"

class FirstPersonCamera : public Camera {
public:
    // input is the window's input state, not owned; the size is the client area in pixels.
    FirstPersonCamera(InputState* input, int screenWidth, int screenHeight, HWND hwnd);

    void move(float frameTime);

private:
    // Puts the cursor on the centre of the client area.
    void centreCursor();

    InputState* input_;
    int screenWidth_;
    int screenHeight_;
    int deltaX_ = 0;
    int deltaY_ = 0;
    POINT cursor_ = {0, 0};
    HWND wnd_;
};
