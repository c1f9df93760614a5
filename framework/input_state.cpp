/*
 * Keeps key access inside the table; a negative code also reads as up.
 */
#include "input_state.h"

void InputState::setKeyDown(WPARAM key) {
    if (key < keyCount) keys_[key] = true;
}

void InputState::setKeyUp(WPARAM key) {
    if (key < keyCount) keys_[key] = false;
}

bool InputState::isKeyDown(int key) const { return key >= 0 && key < keyCount && keys_[key]; }
