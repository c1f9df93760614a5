// Blurs along y. The source is full size like the target, so every tap lies on a texel centre:
// the taps read texels directly, which costs a software rasteriser a fraction of a filtered read
// and returns the same value, and rows beyond the top or bottom wrap round as the pass's sampler
// would wrap them.
#include "common/glow_blur.hlsli"
#include "common/screen_vertex.hlsli"

cbuffer ScreenSizeBuffer : register(b0)
{
    float screenHeight;  // of the target drawn into, in pixels
};

Texture2D sourceTexture : register(t0);

float4 main(ScreenVertex input) : SV_TARGET
{
    const int rows = int(screenHeight);
    const int2 pixel = int2(input.position.xy);
    const int step = int(kGlowBlurStep);
    const int above = pixel.y >= step ? pixel.y - step : pixel.y - step + rows;
    const int below = pixel.y + step < rows ? pixel.y + step : pixel.y + step - rows;

    const float4 centre = sourceTexture.Load(int3(pixel, 0));
    const float4 sides = sourceTexture.Load(int3(pixel.x, above, 0)) + sourceTexture.Load(int3(pixel.x, below, 0));
    return centre * kGlowBlurCentreWeight + sides * kGlowBlurSideWeight;
}
