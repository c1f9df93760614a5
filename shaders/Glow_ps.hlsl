// Adds the blurred glow map, scaled by the glow value, to the scene.
#include "common/screen_vertex.hlsli"

cbuffer GlowBuffer : register(b0)
{
    float glowValue;
};

Texture2D sceneTexture : register(t0);
Texture2D glowTexture : register(t1);
SamplerState imageSampler : register(s0);

float4 main(ScreenVertex input) : SV_TARGET
{
    const float4 scene = sceneTexture.SampleLevel(imageSampler, input.tex, 0);
    const float3 glow = glowTexture.SampleLevel(imageSampler, input.tex, 0).rgb;
    return float4(saturate(scene.rgb + glow * glowValue), scene.a);
}
