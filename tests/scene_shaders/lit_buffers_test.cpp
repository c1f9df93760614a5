/*
 * Checks the light and shadow constant buffers byte by byte, without a device. SceneLights
 * supplies three lights with distinct values, the content functions turn them into structures, and
 * the tests read those back at fixed offsets. The shadow tests set the lights' switches and modes
 * from a table of cases and compare each entry with the light and face listed for it. The
 * compile-time checks pin the same offsets, so a moved field stops the build before a test can
 * misread it.
 */
#include "lit_buffers.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "buffer_bytes.h"
#include "scene_lights.h"

using namespace buffer_bytes;
using DirectX::XMFLOAT3;
using DirectX::XMFLOAT4;
using DirectX::XMMATRIX;
using DirectX::XMMatrixTranspose;

// Each array holds three elements of one 16-byte register, 48 bytes in all. The switches therefore
// fill bytes 0 to 47, and the five arrays after them start at 48, 96, 144, 192 and 240, which puts
// objectSpecular at 288.
static_assert(offsetof(LightBufferType, lights) + offsetof(LightArrays, ambientColour) == 48, "");
static_assert(offsetof(LightArrays, diffuseColour) == 96, "");
static_assert(offsetof(LightArrays, lightPosition) == 144, "");
static_assert(offsetof(LightArrays, attenuationFactors) == 192, "");
static_assert(offsetof(LightArrays, lightDirection) == 240, "");
static_assert(offsetof(LightBufferType, objectSpecular) == 288, "");
// Thirteen 16-byte entries end at 208. Thirteen 64-byte views follow up to 208 + 832 = 1040, and
// as many projections up to 1040 + 832 = 1872.
static_assert(offsetof(ShadowBufferType, tLightViewMatrix) == 208, "");
static_assert(offsetof(ShadowBufferType, tLightProjectionMatrix) == 1040, "");
static_assert(offsetof(ShadowBufferType, shadowBias) == 1872, "");

namespace {

// These repeat the offsets asserted above and must change together with them.
constexpr std::size_t viewsOffset = 208;
constexpr std::size_t projectionsOffset = 1040;

// The light and the face (axis index, or 0 for a spotlight's one view) an entry belongs to.
struct Owner {
    int light;
    int face;
};

// Faces come in ascending order, the order in which the table must list them.
std::vector<Owner> omnidirectional(int light) {
    std::vector<Owner> faces;
    for (int face = 0; face < 6; ++face) faces.push_back({light, face});
    return faces;
}

// Keeps the order of the parts, so the lights must be given in the order in which their maps are
// expected.
std::vector<Owner> joined(std::initializer_list<std::vector<Owner>> parts) {
    std::vector<Owner> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct ShadowTableCase {
    const char* name;
    int enabled[3];
    int spotlight[3];
    // The expected owners in table order. The size of this list is also passed as the number of
    // shadow maps.
    std::vector<Owner> entries;
};

const std::vector<ShadowTableCase>& shadowTableCases() {
    // An omnidirectional light takes six entries and a spotlight one: the default gives 6 + 6 + 1
    // = 13, and switching light 0 off leaves 7. In the last case light 2 is omnidirectional, but
    // after twelve entries there is room for its face 0 alone.
    static const std::vector<ShadowTableCase> cases = {
        {"default", {1, 1, 1}, {0, 0, 1}, joined({omnidirectional(0), omnidirectional(1), {{2, 0}}})},
        {"light 0 off", {0, 1, 1}, {0, 0, 1}, joined({omnidirectional(1), {{2, 0}}})},
        {"light 0 a spotlight", {1, 1, 1}, {1, 0, 1}, joined({{{0, 0}}, omnidirectional(1), {{2, 0}}})},
        {"all off", {0, 0, 0}, {0, 0, 1}, {}},
        {"two spotlights, light 1 off", {1, 0, 1}, {1, 0, 1}, {{0, 0}, {2, 0}}},
        {"unknown spotlight mode adds nothing", {1, 1, 1}, {0, 2, 1}, joined({omnidirectional(0), {{2, 0}}})},
        // Three omnidirectional lights would need 18 entries: the table stops at its 13th.
        {"more maps than the table holds",
         {1, 1, 1},
         {0, 0, 0},
         joined({omnidirectional(0), omnidirectional(1), {{2, 0}}})},
    };
    return cases;
}

class ShadowTable : public testing::TestWithParam<ShadowTableCase> {
protected:
    SceneLights lights;
};

TEST_P(ShadowTable, EntriesFollowTheShadowPassOrder) {
    const ShadowTableCase& c = GetParam();
    // Has to come before the table is built, because it also rebuilds the views that the table
    // copies.
    lights.configure(c.enabled, c.spotlight);
    const int count = static_cast<int>(c.entries.size());
    const ShadowBufferType table = shadowBufferContents(lights.lights(), count, 0.25f);
    const XMMATRIX zero{};

    // Entry n is spread over three arrays: its integers at 16n, its view at 208 + 64n and its
    // projection at 1040 + 64n. For n = 12 these are 192, 976 and 1808.
    for (int n = 0; n < maxShadowMaps; ++n) {
        SCOPED_TRACE(n);
        if (n < count) {
            const Owner owner = c.entries[n];
            Light& light = lights[owner.light];
            expectInt4At(&table, 16 * n, 1, owner.light, 0, 0);
            expectMatrixAt(&table, viewsOffset + 64 * n, XMMatrixTranspose(light.viewMatrix(owner.face)));
            // The projection belongs to the light and not to the face, so six entries of an
            // omnidirectional light share one.
            expectMatrixAt(&table, projectionsOffset + 64 * n, XMMatrixTranspose(light.projectionMatrix()));
        } else {
            // An unused entry is checked in full too: its flag is 0, its index is the reserved one
            // and both matrices are zero.
            expectInt4At(&table, 16 * n, 0, unusedLightIndex, 0, 0);
            expectMatrixAt(&table, viewsOffset + 64 * n, zero);
            expectMatrixAt(&table, projectionsOffset + 64 * n, zero);
        }
    }
    expectFloat4At(&table, 1872, XMFLOAT4(0.25f, 0.0f, 0.0f, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(LightCombinations, ShadowTable, testing::ValuesIn(shadowTableCases()),
                         [](const testing::TestParamInfo<ShadowTableCase>& info) {
                             std::string name = info.param.name;
                             // GoogleTest names may not contain spaces or commas, so "light 0 off"
                             // becomes "light_0_off". Case names must still differ after this
                             // replacement.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// use_map follows the number of maps the caller bound, independently of which lights fill the
// table; the light indices still describe the lights.
TEST(ShadowTableUseMap, FollowsTheShadowMapCountAlone) {
    SceneLights lights;
    // With 5 maps, entries 0 to 4 carry the flag and entries 5 to 12 do not, though the lights
    // would fill all thirteen.
    for (int shadowMapCount : {0, 5, 13}) {
        SCOPED_TRACE(shadowMapCount);
        const ShadowBufferType table = shadowBufferContents(lights.lights(), shadowMapCount, 0.0f);
        for (int n = 0; n < maxShadowMaps; ++n) {
            EXPECT_EQ(intAt(&table, 16 * n), n < shadowMapCount ? 1 : 0) << n;
            EXPECT_EQ(intAt(&table, 16 * n + 4), n < 6 ? 0 : n < 12 ? 1 : 2) << n;
        }
    }
}

class LightBuffer : public testing::Test {
protected:
    SceneLights lights;
};

TEST_F(LightBuffer, EachLightFillsElementIOfTheSixArrays) {
    lights[1].setEnabled(0);  // an off light is still described in full
    const LightBufferType buffer = lightBufferContents(lights.lights(), true);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Light& light = lights[i];
        // For i = 2 this is 32, so that light's ambient colour is read at 80 and its direction at
        // 272.
        const std::size_t element = 16 * i;
        expectInt4At(&buffer, element, light.enabled(), light.spotlight(), light.specularEnabled(),
                     light.attenuationEnabled());
        expectFloat4At(&buffer, 48 + element, light.ambientColour());
        expectFloat4At(&buffer, 96 + element, light.diffuseColour());
        const XMFLOAT3 position = light.position();
        expectFloat4At(&buffer, 144 + element, XMFLOAT4(position.x, position.y, position.z, 0.0f));
        // The fourth word of this register is not padding: it holds the specular power, as the
        // direction's fourth word below holds the cone size.
        expectFloat4At(&buffer, 192 + element,
                       XMFLOAT4(light.constantAttenuation(), light.linearAttenuation(), light.quadraticAttenuation(),
                                light.specularPower()));
        const XMFLOAT3 direction = light.direction();
        expectFloat4At(&buffer, 240 + element, XMFLOAT4(direction.x, direction.y, direction.z, light.coneSize()));
    }
    EXPECT_EQ(intAt(&buffer, 16), 0) << "light 1 is off";
    EXPECT_EQ(intAt(&buffer, 16 + 8), 1) << "and keeps its specular switch";
}

TEST_F(LightBuffer, ObjectSpecularFollowsTheDrawnObjectNotTheLights) {
    // Both values are tried against unchanged lights, so a difference can come from the argument
    // alone.
    for (bool useSpecular : {true, false}) {
        SCOPED_TRACE(useSpecular);
        const LightBufferType buffer = lightBufferContents(lights.lights(), useSpecular);
        expectInt4At(&buffer, 288, useSpecular ? 1 : 0, 0, 0, 0);
        EXPECT_EQ(intAt(&buffer, 8), 1) << "light 0's own specular switch";
    }
}

TEST_F(LightBuffer, ShortFormIsTheLongFormWithoutObjectSpecular) {
    const LightBufferType full = lightBufferContents(lights.lights(), true);
    const LightArrays shortForm = lightArraysContents(lights.lights());
    // The comparison covers the size of the short form, which stops before objectSpecular. A
    // program that reads either form finds the lights at the same offsets.
    EXPECT_EQ(std::memcmp(&full, &shortForm, sizeof(shortForm)), 0);
}

}  // namespace
