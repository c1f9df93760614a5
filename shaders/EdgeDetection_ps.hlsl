// Sobel operator on luminance: edges come out dark on white, like an ink drawing of the scene.
// The source is the size of the target, so the taps read texels directly, clamped at the image's
// border as the pass's sampler would clamp them.
#include "common/luminance.hlsli"
#include "common/screen_vertex.hlsli"

cbuffer ScreenSizeBuffer : register(b0)
{
    float2 screenSize;  // width, height of the target, in pixels
};

Texture2D sourceTexture : register(t0);

// Gradient magnitudes below the first value are texture noise; above the second, full ink.
static const float kEdgeLow = 0.1f;
static const float kEdgeHigh = 0.5f;

float4 main(ScreenVertex input) : SV_TARGET
{
    const int2 centre = int2(input.position.xy);
    const int2 lastTexel = int2(screenSize) - 1;
    float samples[3][3];
    [unroll] for (int row = 0; row < 3; ++row)
    {
        [unroll] for (int column = 0; column < 3; ++column)
        {
            const int2 texel = clamp(centre + int2(column - 1, row - 1), int2(0, 0), lastTexel);
            samples[row][column] = luminance(sourceTexture.Load(int3(texel, 0)).rgb);
        }
    }
    const float gx = (samples[0][2] + 2.0f * samples[1][2] + samples[2][2]) -
                     (samples[0][0] + 2.0f * samples[1][0] + samples[2][0]);
    const float gy = (samples[2][0] + 2.0f * samples[2][1] + samples[2][2]) -
                     (samples[0][0] + 2.0f * samples[0][1] + samples[0][2]);
    const float ink = smoothstep(kEdgeLow, kEdgeHigh, sqrt(gx * gx + gy * gy));
    return float4((1.0f - ink).xxx, 1.0f);
}
