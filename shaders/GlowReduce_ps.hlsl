// Reduces the half-size glow map to an eighth of the full size: each pixel is the mean of the
// four by four source texels it covers. Each of its four filtered reads lands on the corner that
// four texels share, which weighs the four alike, so every source texel counts once whatever the
// sizes; texels beyond the source's last row or column repeat it, as the sampler clamps.
#include "common/screen_vertex.hlsli"

Texture2D sourceTexture : register(t0);
SamplerState sourceSampler : register(s0);

float4 main(ScreenVertex input) : SV_TARGET
{
    uint width;
    uint height;
    sourceTexture.GetDimensions(width, height);
    const float2 texelSize = 1.0f / float2(width, height);
    const float2 corner = floor(input.position.xy) * 4.0f;  // of the block, in source texels
    const float4 sum = sourceTexture.SampleLevel(sourceSampler, (corner + float2(1.0f, 1.0f)) * texelSize, 0) +
                       sourceTexture.SampleLevel(sourceSampler, (corner + float2(3.0f, 1.0f)) * texelSize, 0) +
                       sourceTexture.SampleLevel(sourceSampler, (corner + float2(1.0f, 3.0f)) * texelSize, 0) +
                       sourceTexture.SampleLevel(sourceSampler, (corner + float2(3.0f, 3.0f)) * texelSize, 0);
    return sum * 0.25f;
}
