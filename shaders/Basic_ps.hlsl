// Copies a texture unchanged: the image passes use it to move pictures between targets.
#include "common/screen_vertex.hlsli"

Texture2D sourceTexture : register(t0);
SamplerState sourceSampler : register(s0);

float4 main(ScreenVertex input) : SV_TARGET
{
    // An image pass reads level 0: its targets have no further levels.
    return sourceTexture.SampleLevel(sourceSampler, input.tex, 0);
}
