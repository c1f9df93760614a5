// The polled keyboard and mouse table: the window procedure writes it, the frame cycle and the
// first-person camera read it. Nothing is queued; nothing clears it but its writers.
#pragma once

#include <windows.h>

class InputState {
public:
    // Key codes are Windows virtual-key codes; a code of 256 or more is ignored (reads as up).
    void setKeyDown(WPARAM key);
    void setKeyUp(WPARAM key);
    bool isKeyDown(int key) const;

    void setMouseX(int x) { mouseX_ = x; }
    void setMouseY(int y) { mouseY_ = y; }
    int mouseX() const { return mouseX_; }
    int mouseY() const { return mouseY_; }

    void setLeftButton(bool down) { leftButton_ = down; }
    void setRightButton(bool down) { rightButton_ = down; }
    bool isLeftButtonDown() const { return leftButton_; }
    bool isRightButtonDown() const { return rightButton_; }

    void setMouseLook(bool active) { mouseLook_ = active; }
    bool isMouseLook() const { return mouseLook_; }

private:
    static constexpr int keyCount = 256;

    bool keys_[keyCount] = {};
    int mouseX_ = 0;
    int mouseY_ = 0;
    bool leftButton_ = false;
    bool rightButton_ = false;
    bool mouseLook_ = false;
};
