// The shadow pass's enumeration of maps for the light combinations the panel can produce, as the
// lit shaders receive it: the shadow table at pixel slot b1 and the maps from slot t4 on.
#include <DirectXMath.h>

#include <cstring>
#include <string>
#include <vector>

#include "d3d_readback.h"
#include "light.h"
#include "lit_buffers.h"
#include "lit_pixel_stage.h"
#include "render_device.h"
#include "scene_harness.h"

using DirectX::XMFLOAT3;
using DirectX::XMMATRIX;
using DirectX::XMMatrixTranspose;

namespace {

struct LightCombination {
    const char* name;
    bool enabled[3];
    bool light0Spotlight;
    std::vector<int> entryLights;  // the light of each map drawn, in map order
};

void PrintTo(const LightCombination& combination, std::ostream* out) { *out << combination.name; }

std::vector<int> repeated(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> lights;
    for (const auto& [light, count] : runs) lights.insert(lights.end(), count, light);
    return lights;
}

const LightCombination combinations[] = {
    {"Default", {true, true, true}, false, repeated({{0, 6}, {1, 6}, {2, 1}})},
    {"Light0Off", {false, true, true}, false, repeated({{1, 6}, {2, 1}})},
    {"Light0Spotlight", {true, true, true}, true, repeated({{0, 1}, {1, 6}, {2, 1}})},
    {"AllOff", {false, false, false}, false, {}},
};

bool sameMatrix(const XMMATRIX& a, const XMMATRIX& b) { return std::memcmp(&a, &b, sizeof(XMMATRIX)) == 0; }

// A spotlight's one map looks from the light along its direction: a point one unit ahead of the
// light lies on the view's axis.
void expectViewAlongDirection(const XMMATRIX& view, const Light& light) {
    using namespace DirectX;
    const XMFLOAT3 position = light.position();
    const XMFLOAT3 direction = light.direction();
    const XMVECTOR ahead = XMVectorAdd(XMLoadFloat3(&position), XMVector3Normalize(XMLoadFloat3(&direction)));
    XMFLOAT3 seen;
    XMStoreFloat3(&seen, XMVector3TransformCoord(ahead, view));
    EXPECT_NEAR(seen.x, 0.0f, 1e-4f);
    EXPECT_NEAR(seen.y, 0.0f, 1e-4f);
    EXPECT_NEAR(seen.z, 1.0f, 1e-4f);
}

class ShadowPassTest : public SceneTest, public testing::WithParamInterface<LightCombination> {};

TEST_P(ShadowPassTest, MapsFollowTheLightsInTableOrder) {
    const LightCombination& lights = GetParam();
    for (int i = 0; i < 3; ++i) inspector.setLightEnabled(i, lights.enabled[i]);
    inspector.setLightSpotlight(0, lights.light0Spotlight);
    scene.runFrames(1);

    const int count = int(lights.entryLights.size());
    EXPECT_EQ(inspector.shadowMapCount(), count);

    // The trees are the frame's last lit draw: their shadow table and maps are still bound.
    ID3D11DeviceContext* context = inspector.renderer()->deviceContext();
    const std::vector<std::uint8_t> bytes = d3d_readback::pixelConstantBufferBytes(context, 1);
    ShadowBufferType table{};
    ASSERT_EQ(bytes.size(), sizeof(table));
    std::memcpy(&table, bytes.data(), sizeof(table));
    for (int n = 0; n < maxShadowMaps; ++n) {
        SCOPED_TRACE("entry " + std::to_string(n));
        const bool used = n < count;
        EXPECT_EQ(table.shadowEntries[n].x, used ? 1 : 0);
        EXPECT_EQ(table.shadowEntries[n].y, used ? lights.entryLights[n] : unusedLightIndex);
        // The table pairs entry n with the matrices map n was drawn with.
        const XMMATRIX view = used ? XMMatrixTranspose(inspector.lightViewMatrix(n)) : XMMATRIX();
        const XMMATRIX projection = used ? XMMatrixTranspose(inspector.lightProjectionMatrix(n)) : XMMATRIX();
        EXPECT_TRUE(sameMatrix(table.tLightViewMatrix[n], view));
        EXPECT_TRUE(sameMatrix(table.tLightProjectionMatrix[n], projection));
        if (used) {
            const Light& light = inspector.light(lights.entryLights[n]);
            if (light.spotlight() == 1) expectViewAlongDirection(inspector.lightViewMatrix(n), light);
            EXPECT_EQ(d3d_readback::pixelShaderResource(context, firstShadowMapSlot + n), inspector.shadowMapView(n));
        }
    }
    EXPECT_EQ(table.shadowBias.x, 0.0005f) << "the trees' bias";
}

INSTANTIATE_TEST_SUITE_P(LightCombinations, ShadowPassTest, testing::ValuesIn(combinations),
                         [](const testing::TestParamInfo<LightCombination>& info) { return info.param.name; });

}  // namespace
