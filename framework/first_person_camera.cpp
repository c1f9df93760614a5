/*
 * Turns the polled input into one camera step per call to move. The frame time is stored first,
 * held keys and then the mouse offset change the camera through calls not defined here, and
 * update() runs last, after all of those changes.
 */
#include "first_person_camera.h"

FirstPersonCamera::FirstPersonCamera(InputState* input, int screenWidth, int screenHeight, HWND hwnd)
    : input_(input), screenWidth_(screenWidth), screenHeight_(screenHeight), wnd_(hwnd) {}

void FirstPersonCamera::centreCursor() {
    cursor_.x = screenWidth_ / 2;
    cursor_.y = screenHeight_ / 2;
    // SetCursorPos takes screen coordinates, so the client-area centre is converted first;
    // otherwise the cursor would be off by the window's position.
    ClientToScreen(wnd_, &cursor_);
    SetCursorPos(cursor_.x, cursor_.y);
}

void FirstPersonCamera::move(float frameTime) {
    setFrameTime(frameTime);

    // Every held key acts; the moves come first, so they use the previous frame's heading.
    if (input_->isKeyDown('W')) moveForward();
    if (input_->isKeyDown('S')) moveBackward();
    if (input_->isKeyDown('A')) strafeLeft();
    if (input_->isKeyDown('D')) strafeRight();
    if (input_->isKeyDown('Q')) moveDown();
    if (input_->isKeyDown('E')) moveUp();
    if (input_->isKeyDown(VK_UP)) turnUp();
    if (input_->isKeyDown(VK_DOWN)) turnDown();
    if (input_->isKeyDown(VK_LEFT)) turnLeft();
    if (input_->isKeyDown(VK_RIGHT)) turnRight();

    if (input_->isMouseLook()) {
        deltaX_ = input_->mouseX() - screenWidth_ / 2;
        deltaY_ = input_->mouseY() - screenHeight_ / 2;
        turn(deltaX_, deltaY_);
        centreCursor();
    }

    // The press is consumed, so a held space bar toggles once per key-repeat message.
    if (input_->isKeyDown(VK_SPACE)) {
        centreCursor();
        // The stored position is centred too, so an old mouse offset does not turn the camera when
        // mouse-look starts.
        input_->setMouseX(screenWidth_ / 2);
        input_->setMouseY(screenHeight_ / 2);
        input_->setKeyUp(VK_SPACE);
        input_->setMouseLook(!input_->isMouseLook());
        // ShowCursor adjusts a counter, so one call per toggle keeps hides and shows balanced.
        ShowCursor(input_->isMouseLook() ? FALSE : TRUE);
    }

    update();
}
