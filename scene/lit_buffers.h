// The light and shadow records the lit programs read, built from the scene's three lights
// without any device, so that their bytes can be checked directly.
//
// The shadow table pairs entry n with shadow map n. Its order is the order in which the shadow
// pass renders the maps: lights 0, 1, 2; six axis faces (+x, -x, +y, -y, +z, -z) for a light
// that is not a spotlight, one view along the direction for a spotlight; lights that are off
// take no entry.
#pragma once

#include <DirectXMath.h>

#include <cstdint>

class Light;

constexpr int litLightCount = 3;
constexpr int maxShadowMaps = 13;
// The light index of a shadow entry that belongs to no light.
constexpr int unusedLightIndex = 4;

struct ShaderInt4 {
    std::int32_t x, y, z, w;
};

// The six per-light arrays; element i describes lights[i] whether it is on or not.
struct LightArrays {
    ShaderInt4 lightSwitches[litLightCount];  // enabled, spotlight, specular, attenuation
    DirectX::XMFLOAT4 ambientColour[litLightCount];
    DirectX::XMFLOAT4 diffuseColour[litLightCount];
    DirectX::XMFLOAT4 lightPosition[litLightCount];       // w 0.0
    DirectX::XMFLOAT4 attenuationFactors[litLightCount];  // constant, linear, quadratic, specular power
    DirectX::XMFLOAT4 lightDirection[litLightCount];      // w cone size
};
static_assert(sizeof(LightArrays) == 288, "six arrays of three float4 registers");

struct LightBufferType {
    LightArrays lights;
    ShaderInt4 objectSpecular;  // x 1 when the drawn object has specular highlights
};
static_assert(sizeof(LightBufferType) == 304, "light arrays and one int4 register");

struct ShadowBufferType {
    ShaderInt4 shadowEntries[maxShadowMaps];  // x use_map, y light_index
    DirectX::XMMATRIX tLightViewMatrix[maxShadowMaps];
    DirectX::XMMATRIX tLightProjectionMatrix[maxShadowMaps];
    DirectX::XMFLOAT4 shadowBias;  // x the bias
};
static_assert(sizeof(ShadowBufferType) == 1888, "13 int4 entries, 26 matrices and one float4");

// lights points to litLightCount lights.
LightArrays lightArraysContents(Light* const* lights);
LightBufferType lightBufferContents(Light* const* lights, bool useSpecular);

// Entries the lights fill carry their light's index and transposed matrices; the rest carry
// unusedLightIndex and zero matrices. use_map is 1 for the first shadowMapCount entries.
// Lights that would need more than maxShadowMaps entries are cut at the last entry.
ShadowBufferType shadowBufferContents(Light* const* lights, int shadowMapCount, float shadowBias);
