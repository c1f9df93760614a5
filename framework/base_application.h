// The base of the scene application: owns the framework services every scene needs (render
// device, first-person camera, frame timer, texture store), sets them and the GUI up, and runs
// the common part of each frame. Drawing is left to the derived class.
#pragma once

#include <windows.h>

class FirstPersonCamera;
class FrameTimer;
class InputState;
class RenderDevice;
class TextureStore;

class BaseApplication {
public:
    BaseApplication() = default;
    virtual ~BaseApplication();
    BaseApplication(const BaseApplication&) = delete;
    BaseApplication& operator=(const BaseApplication&) = delete;

    virtual void init(HINSTANCE instance, HWND hwnd, int screenWidth, int screenHeight, InputState* input,
                      bool vsync, bool fullscreen);
    // One frame's common work; false ends the run. A derived frame calls this first and, only
    // when it returned true, renders.
    virtual bool frame();

protected:
    virtual void processInput(float frameTime);
    virtual bool render() = 0;

    HWND wnd = nullptr;
    int screenWidth = 0;
    int screenHeight = 0;
    InputState* input = nullptr;
    RenderDevice* renderer = nullptr;
    FirstPersonCamera* camera = nullptr;
    FrameTimer* timer = nullptr;
    TextureStore* textureStore = nullptr;
    bool wireframeMode = false;
};
