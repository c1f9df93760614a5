// The glow map: only the bright parts of the scene shine, in the glow colour. Brightness is the
// strongest channel, so a saturated blue sphere counts as bright as a white one; the glow rises
// from nothing at kGlowStart to kGlowGain times the glow colour at kGlowFull. The lit grass
// stays below the start; the lit side of the sphere, its highlights and the drone's lights pass
// it. The gain makes the few bright pixels strong enough to show through the wide blur. The scene
// image is the glow map's size, so each pixel reads its own texel directly.
#include "common/screen_vertex.hlsli"

cbuffer GlowBuffer : register(b0)
{
    float3 glowColour;
};

Texture2D sceneTexture : register(t0);

static const float kGlowStart = 0.4f;
static const float kGlowFull = 0.65f;
static const float kGlowGain = 5.0f;

float4 main(ScreenVertex input) : SV_TARGET
{
    const float3 scene = sceneTexture.Load(int3(input.position.xy, 0)).rgb;
    const float brightness = max(scene.r, max(scene.g, scene.b));
    const float glow = kGlowGain * smoothstep(kGlowStart, kGlowFull, brightness);
    return float4(glowColour * glow, 1.0f);
}
