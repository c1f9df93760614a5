// The glow map: the scene shines in the glow colour in proportion to its brightness, rising from
// nothing in the darkest parts to full strength in the lit ones, so blurred and added back it
// brightens the picture and blooms around its bright surfaces.
#include "common/luminance.hlsli"
#include "common/screen_vertex.hlsli"

cbuffer GlowBuffer : register(b0)
{
    float3 glowColour;
};

Texture2D sceneTexture : register(t0);
SamplerState sceneSampler : register(s0);

// The scene is mostly in the 0.1 to 0.6 brightness range (dark grass, lit sphere and drone).
static const float kGlowStart = 0.05f;
static const float kGlowFull = 0.45f;

float4 main(ScreenVertex input) : SV_TARGET
{
    const float brightness = luminance(sceneTexture.Sample(sceneSampler, input.tex).rgb);
    const float glow = smoothstep(kGlowStart, kGlowFull, brightness);
    return float4(glowColour * glow, 1.0f);
}
