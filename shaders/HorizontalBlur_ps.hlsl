// Blurs the half-size glow map along x while bringing it back to full size: each bilinear tap
// both enlarges and filters.
#include "common/glow_blur.hlsli"
#include "common/screen_vertex.hlsli"

cbuffer ScreenSizeBuffer : register(b0)
{
    float screenWidth;  // of the target drawn into, in pixels
};

Texture2D sourceTexture : register(t0);
SamplerState sourceSampler : register(s0);

float4 main(ScreenVertex input) : SV_TARGET
{
    const float2 step = float2(kGlowBlurStep / screenWidth, 0.0f);
    const float4 centre = sourceTexture.SampleLevel(sourceSampler, input.tex, 0);
    const float4 sides = sourceTexture.SampleLevel(sourceSampler, input.tex - step, 0) +
                         sourceTexture.SampleLevel(sourceSampler, input.tex + step, 0);
    return centre * kGlowBlurCentreWeight + sides * kGlowBlurSideWeight;
}
