// The pixel side shared by the lit wrappers that draw with shadows: the light buffer at b0, the
// shadow table at b1, the object's texture at t0, shadow map n at t(4 + n), the texture sampler
// at s0 and the shadow sampler at s1. t1 to t3 stay as they are.
#pragma once

#include <d3d11.h>

class Light;

constexpr UINT firstShadowMapSlot = 4;

// The wrapper's objects the pixel stage reads.
struct LitPixelObjects {
    ID3D11Buffer* lightBuffer;
    ID3D11Buffer* shadowBuffer;
    ID3D11SamplerState* textureSampler;
    ID3D11SamplerState* shadowSampler;
};

// What one draw hands the pixel stage. shadowMaps holds at least shadowMapCount views, in
// shadow-table order; lights points to three lights.
struct LitPixelInputs {
    ID3D11ShaderResourceView* texture;
    Light* const* lights;
    ID3D11ShaderResourceView* const* shadowMaps;
    int shadowMapCount;
    bool useSpecular;
    float shadowBias;
};

// Fills and binds the light buffer, then the shadow buffer, then binds the textures and
// finally the two samplers, in that order.
void setLitPixelParameters(ID3D11DeviceContext* context, const LitPixelObjects& objects, const LitPixelInputs& inputs);
