// The glow map: the bright parts of the scene, above a luminance threshold, shine in the glow
// colour; everything else stays black.
#include "common/luminance.hlsli"
#include "common/screen_vertex.hlsli"

cbuffer GlowBuffer : register(b0)
{
    float3 glowColour;
};

Texture2D sceneTexture : register(t0);
SamplerState sceneSampler : register(s0);

static const float kGlowThreshold = 0.6f;

float4 main(ScreenVertex input) : SV_TARGET
{
    const float brightness = luminance(sceneTexture.Sample(sceneSampler, input.tex).rgb);
    const float glow = smoothstep(kGlowThreshold, 1.0f, brightness);
    return float4(glowColour * glow, 1.0f);
}
