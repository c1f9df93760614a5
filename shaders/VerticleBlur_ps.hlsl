// Blurs along y, in steps of the half-size image's texels.
#include "common/gaussian_blur.hlsli"
#include "common/screen_vertex.hlsli"

cbuffer ScreenSizeBuffer : register(b0)
{
    float screenHeight;  // of the target drawn into, in pixels
};

Texture2D sourceTexture : register(t0);
SamplerState sourceSampler : register(s0);

float4 main(ScreenVertex input) : SV_TARGET
{
    return gaussianBlur(sourceTexture, sourceSampler, input.tex, float2(0.0f, 1.0f / screenHeight));
}
