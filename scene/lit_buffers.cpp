/*
 * Packs lights into the constant-buffer layouts of the lit shaders. lightArraysContents copies
 * litLightCount lights field by field, lightBufferContents adds an object-wide specular switch,
 * and shadowBufferContents lists which light each shadow entry belongs to. The results are
 * returned by value and no device is touched. The light array must hold at least litLightCount
 * non-null pointers, because they are dereferenced unchecked.
 */
#include "lit_buffers.h"

#include "light.h"

using namespace DirectX;

namespace {
constexpr int axisFaceCount = 6;

// Adds one shadow entry unless the table is full.
void addShadowEntry(ShadowBufferType& table, int& count, int lightIndex, const XMMATRIX& view,
                    const XMMATRIX& projection) {
    // Further entries are dropped silently and count stops at maxShadowMaps, which keeps the
    // writes inside the arrays.
    if (count >= maxShadowMaps) return;
    table.shadowEntries[count].y = lightIndex;
    // DirectXMath matrices are row-major, while HLSL reads constant-buffer matrices as
    // column-major by default.
    table.tLightViewMatrix[count] = XMMatrixTranspose(view);
    table.tLightProjectionMatrix[count] = XMMatrixTranspose(projection);
    ++count;
}
}  // namespace

LightArrays lightArraysContents(Light* const* lights) {
    LightArrays contents{};
    for (int i = 0; i < litLightCount; ++i) {
        const Light& light = *lights[i];
        contents.lightSwitches[i] = {light.enabled(), light.spotlight(), light.specularEnabled(),
                                     light.attenuationEnabled()};
        contents.ambientColour[i] = light.ambientColour();
        contents.diffuseColour[i] = light.diffuseColour();
        const XMFLOAT3 position = light.position();
        contents.lightPosition[i] = XMFLOAT4(position.x, position.y, position.z, 0.0f);
        contents.attenuationFactors[i] = XMFLOAT4(light.constantAttenuation(), light.linearAttenuation(),
                                                  light.quadraticAttenuation(), light.specularPower());
        const XMFLOAT3 direction = light.direction();
        contents.lightDirection[i] = XMFLOAT4(direction.x, direction.y, direction.z, light.coneSize());
    }
    return contents;
}

LightBufferType lightBufferContents(Light* const* lights, bool useSpecular) {
    LightBufferType contents{};
    contents.lights = lightArraysContents(lights);
    contents.objectSpecular = {useSpecular ? 1 : 0, 0, 0, 0};
    return contents;
}

ShadowBufferType shadowBufferContents(Light* const* lights, int shadowMapCount, float shadowBias) {
    ShadowBufferType table{};
    int count = 0;
    for (int i = 0; i < litLightCount; ++i) {
        const Light& light = *lights[i];
        if (light.enabled() != 1) continue;
        // A light that is no spotlight takes six entries, a spotlight one, in light order: if
        // light 0 is of the first kind and light 1 a spotlight, both enabled, entries 0 to 5 have
        // y = 0 and entry 6 has y = 1, as far as the table reaches.
        if (light.spotlight() == 0) {
            for (int face = 0; face < axisFaceCount; ++face)
                addShadowEntry(table, count, i, light.viewMatrix(face), light.projectionMatrix());
        } else if (light.spotlight() == 1) {
            addShadowEntry(table, count, i, light.viewMatrix(0), light.projectionMatrix());
        }
    }
    for (int n = 0; n < maxShadowMaps; ++n) {
        table.shadowEntries[n].x = n < shadowMapCount ? 1 : 0;
        // The zeroed table would name light 0 here, so entries past count get an explicit marker.
        if (n >= count) table.shadowEntries[n].y = unusedLightIndex;
    }
    table.shadowBias = XMFLOAT4(shadowBias, 0.0f, 0.0f, 0.0f);
    return table;
}
