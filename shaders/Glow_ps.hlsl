// Adds the blurred glow map, scaled by the glow value, to the scene. Both images are the size of
// the target, so each pixel reads its own texel of each directly.
#include "common/screen_vertex.hlsli"

cbuffer GlowBuffer : register(b0)
{
    float glowValue;
};

Texture2D sceneTexture : register(t0);
Texture2D glowTexture : register(t1);

float4 main(ScreenVertex input) : SV_TARGET
{
    const float4 scene = sceneTexture.Load(int3(input.position.xy, 0));
    const float3 glow = glowTexture.Load(int3(input.position.xy, 0)).rgb;
    return float4(saturate(scene.rgb + glow * glowValue), scene.a);
}
