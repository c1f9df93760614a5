// The platform demo: the "Engine" window cleared to cornflower blue with one lit, textured
// triangle and a small control panel, drawn through the framework and the Direct3D 11 API.
#pragma once

#include "base_application.h"

class FirstLightShader;
class TriangleMesh;

class FirstLightApp : public BaseApplication {
public:
    FirstLightApp() = default;
    ~FirstLightApp() override;

    void init(HINSTANCE instance, HWND hwnd, int screenWidth, int screenHeight, InputState* input, bool vsync,
              bool fullscreen) override;
    bool frame() override;

protected:
    bool render() override;

private:
    TriangleMesh* triangle = nullptr;
    FirstLightShader* shader = nullptr;
    float angle = 0.0f;
    bool spinning = true;
};
