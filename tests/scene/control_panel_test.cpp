/*
 * Clicks the control panel's widgets through real window messages and checks what each click
 * leaves in the panel's settings, in the light objects and in the values meant for the shaders.
 * The fixture's driver finds a widget by label and runs panel frames only, so the scene's passes
 * play no part. Expectations read the state back through the inspector, comparing the panel's copy
 * with the light's where both exist.
 */
#include <DirectXMath.h>

#include "control_panel_driver.h"
#include "light.h"

using DirectX::XMFLOAT3;

namespace {

class ControlPanelTest : public SceneTest {
protected:
    // The driver throws while the panel window does not exist, so one frame creates it before a
    // test looks up a widget.
    void SetUp() override { panel.panelFrame(); }

    static void expectTriple(const float* values, XMFLOAT3 expected) {
        EXPECT_EQ(values[0], expected.x);
        EXPECT_EQ(values[1], expected.y);
        EXPECT_EQ(values[2], expected.z);
    }
    // XMFLOAT3 holds three consecutive floats, so the address of x serves as an array of three.
    static void expectTriple(XMFLOAT3 values, XMFLOAT3 expected) { expectTriple(&values.x, expected); }

    ControlPanelDriver panel{scene};
};

TEST_F(ControlPanelTest, SpotlightOnSetsThePanelDirectionOnly) {
    ASSERT_FALSE(panel.widgetShown("Light0 Cone Size"));
    panel.click("Light0 Enable Spotlight");

    EXPECT_TRUE(inspector.lightSettings(0).spotlight);
    EXPECT_EQ(inspector.light(0).spotlight(), 1);
    expectTriple(inspector.lightSettings(0).direction, XMFLOAT3(0.0f, -1.0f, 0.0f));
    // The panel's copy now points straight down, while the light keeps its own direction.
    expectTriple(inspector.light(0).direction(), XMFLOAT3(-1.0f, -1.0f, -1.0f));
    EXPECT_TRUE(panel.widgetShown("Light0 Cone Size"));
    // Light 1 is untouched.
    EXPECT_EQ(inspector.light(1).spotlight(), 0);
}

TEST_F(ControlPanelTest, SpotlightOffSwitchesAttenuationOffInPanelAndLight) {
    // Attenuation is switched on first, so that the zero checked at the end comes from the second
    // spotlight click.
    panel.click("Light0 Enable Spotlight");
    panel.click("Light0 Use Attenuation");
    ASSERT_EQ(inspector.light(0).attenuationEnabled(), 1);

    panel.click("Light0 Enable Spotlight");
    EXPECT_FALSE(inspector.lightSettings(0).spotlight);
    EXPECT_EQ(inspector.light(0).spotlight(), 0);
    EXPECT_FALSE(inspector.lightSettings(0).attenuation);
    EXPECT_EQ(inspector.light(0).attenuationEnabled(), 0);
}

TEST_F(ControlPanelTest, AttenuationToggleSetsTheThreeFactors) {
    // Both are references to the live objects, so they show what later clicks change.
    LightSettings& settings = inspector.lightSettings(0);
    Light& light = inspector.light(0);
    // Starting from 0.5 in panel and light proves that the 0.001 found later was written by the
    // attenuation click.
    settings.constantAttenuation = settings.linearAttenuation = settings.quadraticAttenuation = 0.5f;
    light.setConstantAttenuation(0.5f);
    light.setLinearAttenuation(0.5f);
    light.setQuadraticAttenuation(0.5f);
    panel.click("Light0 Enable Spotlight");
    ASSERT_FALSE(panel.widgetShown("Light0 Const Attenuation"));

    panel.click("Light0 Use Attenuation");
    EXPECT_TRUE(settings.attenuation);
    EXPECT_EQ(light.attenuationEnabled(), 1);
    const float panelFactors[] = {settings.constantAttenuation, settings.linearAttenuation,
                                  settings.quadraticAttenuation};
    expectTriple(panelFactors, XMFLOAT3(0.001f, 0.001f, 0.001f));
    expectTriple(XMFLOAT3(light.constantAttenuation(), light.linearAttenuation(), light.quadraticAttenuation()),
                 XMFLOAT3(0.001f, 0.001f, 0.001f));
    // The factor sliders show up, starting below the lower limit of the constant one.
    EXPECT_TRUE(panel.widgetShown("Light0 Const Attenuation"));
}

TEST_F(ControlPanelTest, DistanceSliderReachesTheShadersReversed) {
    // The value sets the click's place on the track: 10 lies at (10 - 1) / 63, a seventh of the
    // way along, and 30 at 29 / 63, just under half.
    panel.clickSliderAt("Distance Value", 0, 1.0f, 64.0f, 10.0f);
    panel.clickSliderAt("Distance Value", 1, 1.0f, 64.0f, 30.0f);

    const float* slider = inspector.distanceSlider();
    // A pixel of the track is worth about a tenth of the range's unit.
    EXPECT_NEAR(slider[0], 10.0f, 0.5f);
    EXPECT_NEAR(slider[1], 30.0f, 0.5f);
    // The pair is swapped on its way to the shaders: x gets the second part, near 30, and y the
    // first, near 10. Both are plain copies, so they compare exactly.
    EXPECT_EQ(inspector.distanceValues().x, slider[1]);
    EXPECT_EQ(inspector.distanceValues().y, slider[0]);
    // Moving the distance slider must leave the tessellation pair at 1 and 64.
    EXPECT_EQ(inspector.tessellationValues().x, 1.0f);
    EXPECT_EQ(inspector.tessellationValues().y, 64.0f);
}

TEST_F(ControlPanelTest, GlowColourEditorExistsOnlyWhileGlowIsTicked) {
    EXPECT_FALSE(panel.colourEditorShown("Glow Colour"));
    panel.click("Glow");
    EXPECT_TRUE(inspector.glowEnabled());
    EXPECT_FALSE(inspector.edgeDetectionEnabled());
    EXPECT_TRUE(panel.colourEditorShown("Glow Colour"));
}

}  // namespace
