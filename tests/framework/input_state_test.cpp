#include "input_state.h"

#include <gtest/gtest.h>

TEST(InputState, StartsCleared) {
    const InputState input;
    for (int key = 0; key < 256; ++key) ASSERT_FALSE(input.isKeyDown(key)) << key;
    EXPECT_EQ(input.mouseX(), 0);
    EXPECT_EQ(input.mouseY(), 0);
    EXPECT_FALSE(input.isLeftButtonDown());
    EXPECT_FALSE(input.isRightButtonDown());
    EXPECT_FALSE(input.isMouseLook());
}

TEST(InputState, KeysStayDownThroughRepeatsUntilReleased) {
    InputState input;
    input.setKeyDown('W');
    input.setKeyDown('W');
    input.setKeyDown(255);
    EXPECT_TRUE(input.isKeyDown('W'));
    EXPECT_TRUE(input.isKeyDown(255));
    EXPECT_FALSE(input.isKeyDown('S'));
    input.setKeyUp('W');
    EXPECT_FALSE(input.isKeyDown('W'));
    EXPECT_TRUE(input.isKeyDown(255));
}

TEST(InputState, CodesOutsideTheTableAreIgnored) {
    InputState input;
    for (WPARAM key : {WPARAM(256), WPARAM(256 + 'W'), WPARAM(0x10000), ~WPARAM(0)}) input.setKeyDown(key);
    for (int key = 0; key < 256; ++key) ASSERT_FALSE(input.isKeyDown(key)) << key;
    for (int key : {256, 256 + 'W', -1, -256}) EXPECT_FALSE(input.isKeyDown(key)) << key;

    input.setKeyDown(0);
    input.setKeyUp(256);
    EXPECT_TRUE(input.isKeyDown(0));
}
