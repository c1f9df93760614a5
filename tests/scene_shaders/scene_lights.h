// Three lights set up as the scene does (two omnidirectional lights and a spotlight, all on),
// each with its own distinct values so that a misplaced field shows, and their shadow views built.
#pragma once

#include <memory>

#include "light.h"

class SceneLights {
public:
    SceneLights();

    // Switches and the spotlight mode; rebuilds the views the shadow pass would build.
    void configure(const int (&enabled)[3], const int (&spotlight)[3]);

    Light** lights() { return pointers; }
    Light& operator[](int index) { return *owned[index]; }

private:
    void buildViews(int index);

    std::unique_ptr<Light> owned[3];
    Light* pointers[3];
};
