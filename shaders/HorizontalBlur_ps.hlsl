// Blurs the glow map along x while bringing it back to full size from the eighth-size image: each
// bilinear tap both enlarges and filters. The coarse image's texel k holds full-size pixels 8k to
// 8k + 7, and its sizes were rounded up, so it reaches a little beyond the full image: the
// coordinates are scaled to the part the full image covers.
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
    uint width;
    uint height;
    sourceTexture.GetDimensions(width, height);
    const float coveredAcross = screenWidth / (kGlowBlurCoarseScale * float(width));
    const float2 tex = float2(input.tex.x * coveredAcross, input.position.y / (kGlowBlurCoarseScale * float(height)));
    const float2 step = float2(kGlowBlurStep / screenWidth * coveredAcross, 0.0f);
    const float4 centre = sourceTexture.SampleLevel(sourceSampler, tex, 0);
    const float4 sides = sourceTexture.SampleLevel(sourceSampler, tex - step, 0) +
                         sourceTexture.SampleLevel(sourceSampler, tex + step, 0);
    return centre * kGlowBlurCentreWeight + sides * kGlowBlurSideWeight;
}
