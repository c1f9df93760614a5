/*
 * Gives three lights distinct values and keeps their views in step with their spotlight mode. The
 * constructor fills the lights and then calls configure, which sets the switches and has
 * buildViews make one view for mode 1 or six for any other value.
 */
#include "scene_lights.h"

SceneLights::SceneLights() {
    for (int i = 0; i < 3; ++i) {
        owned[i].reset(new Light());
        pointers[i] = owned[i].get();
        Light& light = *owned[i];
        // The bases are 10, 20 and 30, so light 1 stands at (21, 22, 23).
        const float base = 10.0f * (i + 1);
        light.setAmbientColour(base + 0.1f, base + 0.2f, base + 0.3f, base + 0.4f);
        light.setDiffuseColour(base + 0.5f, base + 0.6f, base + 0.7f, base + 0.8f);
        light.setPosition(base + 1, base + 2, base + 3);
        light.setDirection(0.0f, -1.0f, 0.5f * i);
        light.setSpecularPower(base + 4);
        light.setConstantAttenuation(base + 5);
        light.setLinearAttenuation(base + 6);
        light.setQuadraticAttenuation(base + 7);
        light.setConeSize(base + 8);
        light.setAttenuationEnabled(i == 1 ? 1 : 0);
        light.setSpecularEnabled(i == 2 ? 0 : 1);
        // Distinct projections tell the lights' shadow entries apart.
        light.buildProjectionMatrix(1.0f + i, 100.0f);
    }
    configure({1, 1, 1}, {0, 0, 1});
}

void SceneLights::configure(const int (&enabled)[3], const int (&spotlight)[3]) {
    for (int i = 0; i < 3; ++i) {
        owned[i]->setEnabled(enabled[i]);
        owned[i]->setSpotlight(spotlight[i]);
        // Must follow setSpotlight, because buildViews reads the mode back from the light.
        buildViews(i);
    }
}

void SceneLights::buildViews(int index) {
    Light& light = *owned[index];
    if (light.spotlight() == 1) {
        light.buildViewMatrix(1, 0);
    } else {
        for (int face = 0; face < 6; ++face) light.buildViewMatrix(0, face);
    }
}
