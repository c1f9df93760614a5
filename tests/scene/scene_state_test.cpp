// The scene's state after set-up and after its first frames, read through the inspector and,
// for what the shaders receive, through the D3D API.
#include <DirectXMath.h>

#include <cmath>
#include <cstring>
#include <set>

#include "d3d_readback.h"
#include "first_person_camera.h"
#include "light.h"
#include "lit_buffers.h"
#include "render_device.h"
#include "scene_harness.h"

using DirectX::XMFLOAT3;
using DirectX::XMFLOAT4;

namespace {

struct NamedValue {
    const char* name;
    float actual;
    float expected;
};

void expectValues(std::initializer_list<NamedValue> values) {
    for (const NamedValue& value : values) EXPECT_EQ(value.actual, value.expected) << value.name;
}

void expectNear(XMFLOAT3 actual, XMFLOAT3 expected, float tolerance, const char* name) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << name;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << name;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << name;
}

void expectNear(XMFLOAT4 actual, XMFLOAT4 expected, float tolerance, const char* name) {
    expectNear(XMFLOAT3(actual.x, actual.y, actual.z), XMFLOAT3(expected.x, expected.y, expected.z), tolerance, name);
    EXPECT_NEAR(actual.w, expected.w, tolerance) << name;
}

// The light buffer the last lit draw of a frame (the trees) left at pixel slot b0.
LightBufferType boundLightBuffer(App1Inspector& inspector) {
    const std::vector<std::uint8_t> bytes =
        d3d_readback::pixelConstantBufferBytes(inspector.renderer()->deviceContext(), 0);
    LightBufferType contents{};
    EXPECT_EQ(bytes.size(), sizeof(contents));
    if (bytes.size() == sizeof(contents)) std::memcpy(&contents, bytes.data(), sizeof(contents));
    return contents;
}

using SceneStateTest = SceneTest;

TEST_F(SceneStateTest, StartValuesAfterInit) {
    const XMFLOAT3 camera = inspector.camera()->position();
    const XMFLOAT3 rotation = inspector.camera()->rotation();
    expectValues({
        {"tessellation slider 0", inspector.tessellationSlider()[0], 1.0f},
        {"tessellation slider 1", inspector.tessellationSlider()[1], 64.0f},
        {"tessellation values x", inspector.tessellationValues().x, 1.0f},
        {"tessellation values y", inspector.tessellationValues().y, 64.0f},
        {"distance slider 0", inspector.distanceSlider()[0], 1.0f},
        {"distance slider 1", inspector.distanceSlider()[1], 44.0f},
        {"distance values x", inspector.distanceValues().x, 44.0f},
        {"distance values y", inspector.distanceValues().y, 1.0f},
        {"glow red", inspector.glowColour()[0], 0.2f},
        {"glow green", inspector.glowColour()[1], 0.2f},
        {"glow blue", inspector.glowColour()[2], 0.2f},
        {"camera x", camera.x, 25.0f},
        {"camera y", camera.y, 15.0f},
        {"camera z", camera.z, -25.0f},
        {"camera pitch", rotation.x, 0.0f},
        {"camera yaw", rotation.y, 0.0f},
        {"camera roll", rotation.z, 0.0f},
        // The animation gets its values only during the first frame.
        {"wave speed", inspector.waveSpeed(), 0.0f},
        {"wave amplitude", inspector.waveAmplitude(), 0.0f},
        {"wave frequency", inspector.waveFrequency(), 0.0f},
        {"drone speed", inspector.droneSpeed(), 0.0f},
    });
    EXPECT_FALSE(inspector.glowEnabled());
    EXPECT_FALSE(inspector.edgeDetectionEnabled());
    EXPECT_FALSE(inspector.wireframeMode());
    EXPECT_TRUE(inspector.firstFrame());
    EXPECT_EQ(inspector.shadowMapCount(), 0);
    EXPECT_EQ(inspector.postProcessOutput(), nullptr);

    // Thirteen shadow maps exist from the start, each with a view of its own.
    std::set<ID3D11ShaderResourceView*> views;
    for (int k = 0; k < App1::maxShadowMaps; ++k) views.insert(inspector.shadowMapView(k));
    EXPECT_EQ(views.size(), std::size_t(App1::maxShadowMaps));
    EXPECT_EQ(views.count(nullptr), 0u);

    // The panel shows light 2 with values of its own, not the light's.
    const LightSettings& panel = inspector.lightSettings(2);
    expectNear(XMFLOAT3(panel.direction[0], panel.direction[1], panel.direction[2]), XMFLOAT3(0, 0, 0), 0, "panel");
    expectNear(XMFLOAT3(panel.diffuseColour[0], panel.diffuseColour[1], panel.diffuseColour[2]), XMFLOAT3(0, 0, 0),
               0, "panel");
    expectNear(inspector.light(2).direction(), XMFLOAT3(-1, -1, -1), 0, "light 2");
    expectNear(inspector.light(2).diffuseColour(), XMFLOAT4(0.5f, 0.5f, 0.5f, 1.0f), 0, "light 2");
}

TEST_F(SceneStateTest, FirstFrameSetsTheDefaultsWithoutAdvancing) {
    scene.runFrames(1);
    EXPECT_FALSE(inspector.firstFrame());
    expectValues({
        {"wave time", inspector.waveTime(), 0.0f},
        {"drone angle", inspector.droneAngle(), 0.0f},
        {"wave speed", inspector.waveSpeed(), 1.14f},
        {"wave amplitude", inspector.waveAmplitude(), 0.033f},
        {"wave frequency", inspector.waveFrequency(), 6.76f},
        {"drone speed", inspector.droneSpeed(), 1.3f},
    });

    // Light 2 rides with the drone at angle 0; its spotlight view normalised the direction.
    const float halfRoot2 = std::sqrt(0.5f);
    expectNear(inspector.light(2).position(), XMFLOAT3(25.0f, 12.0f, 24.0f), 0.0f, "light 2 position");
    expectNear(inspector.light(2).direction(), XMFLOAT3(0.0f, -halfRoot2, -halfRoot2), 1e-6f, "light 2 direction");

    // What the lit shaders received for the three lights.
    const LightBufferType buffer = boundLightBuffer(inspector);
    const struct {
        ShaderInt4 switches;  // enabled, spotlight, specular, attenuation
        XMFLOAT4 diffuse;
        XMFLOAT4 position;
        XMFLOAT4 factors;    // constant, linear, quadratic, specular power
        XMFLOAT4 direction;  // w cone size
    } expected[3] = {
        {{1, 0, 0, 0}, {0.23f, 0.23f, 0.67f, 1}, {2.5f, 30, 7.3f, 0}, {0.001f, 0.001f, 0.001f, 0}, {-1, -1, -1, 10}},
        {{1, 0, 0, 0}, {0.8f, 0.5f, 0.1f, 1}, {28, 36.5f, 14.5f, 0}, {0.001f, 0.001f, 0.001f, 90}, {-1, -1, -1, 10}},
        {{1, 1, 1, 0}, {0.5f, 0.5f, 0.5f, 1}, {25, 12, 24, 0}, {0, 0, 0, 60}, {0, -halfRoot2, -halfRoot2, 10}},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ShaderInt4 switches = buffer.lights.lightSwitches[i];
        EXPECT_EQ(switches.x, expected[i].switches.x);
        EXPECT_EQ(switches.y, expected[i].switches.y);
        EXPECT_EQ(switches.z, expected[i].switches.z);
        EXPECT_EQ(switches.w, expected[i].switches.w);
        expectNear(buffer.lights.ambientColour[i], XMFLOAT4(0, 0, 0, 1), 0, "ambient");
        expectNear(buffer.lights.diffuseColour[i], expected[i].diffuse, 0, "diffuse");
        expectNear(buffer.lights.lightPosition[i], expected[i].position, 0, "position");
        expectNear(buffer.lights.attenuationFactors[i], expected[i].factors, 0, "factors");
        expectNear(buffer.lights.lightDirection[i], expected[i].direction, 1e-6f, "direction");
    }
    EXPECT_EQ(buffer.objectSpecular.x, 0) << "the trees have no specular highlights";
}

TEST_F(SceneStateTest, SecondFrameAdvancesByTheFirstFramesDuration) {
    scene.runFrames(2);
    const float frameTime = 1.0f / 60.0f;
    EXPECT_FLOAT_EQ(inspector.waveTime(), frameTime * 1.14f);
    const float angle = frameTime * 1.3f;
    EXPECT_FLOAT_EQ(inspector.droneAngle(), angle);
    expectNear(inspector.light(2).position(),
               XMFLOAT3(25.0f + 4.0f * std::sin(angle), 12.0f, 20.0f + 4.0f * std::cos(angle)), 1e-5f, "light 2");
}

}  // namespace
