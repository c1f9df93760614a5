/*
 * Reaches into the application for work that needs its complete types; the light setters write the
 * panel's settings and the light itself, so both agree.
 */
#include "app1_inspector.h"

#include "light.h"
#include "shadow_map_target.h"

ID3D11ShaderResourceView* App1Inspector::shadowMapView(int index) const {
    return app.shadowMaps[index]->shaderResource();
}

bool App1Inspector::runControlPanelFrame() const {
    // The qualified call runs the base class's frame, bypassing any override.
    if (!app.BaseApplication::frame()) return false;
    app.drawControlPanel();
    return true;
}

void App1Inspector::setLightEnabled(int index, bool enabled) const {
    app.lightSettings[index].enabled = enabled;
    app.lights[index]->setEnabled(enabled ? 1 : 0);
}

void App1Inspector::setLightSpotlight(int index, bool spotlight) const {
    app.lightSettings[index].spotlight = spotlight;
    app.lights[index]->setSpotlight(spotlight ? 1 : 0);
}
