// A wide Gaussian (sigma 4 texels of the half-size glow image) along one axis from five
// bilinear taps: the outer taps lie between two texels, so each reads the pair's average, and
// they stand 3.5 and 7.5 texels out, so five taps reach eight texels either side. The blur
// passes draw full size, so a step is given in the pixels of the target drawn into: two of them
// make one texel of the half-size image. The weights are normalised, so a uniform image passes
// unchanged and the blur neither brightens nor darkens the glow.
#ifndef GAUSSIAN_BLUR_HLSLI
#define GAUSSIAN_BLUR_HLSLI

static const float kBlurOffsets[3] = { 0.0f, 3.5f, 7.5f };      // in half-size texels
static const float kBlurWeights[3] = { 0.3692f, 0.2518f, 0.0637f };

// targetPixel: the size of one pixel of the target drawn into, in texture coordinates, along the
// blurred axis (zero along the other).
float4 gaussianBlur(Texture2D source, SamplerState sourceSampler, float2 centre, float2 targetPixel)
{
    const float2 texel = 2.0f * targetPixel;
    float4 sum = source.SampleLevel(sourceSampler, centre, 0) * kBlurWeights[0];
    [unroll] for (int tap = 1; tap < 3; ++tap)
    {
        const float2 offset = texel * kBlurOffsets[tap];
        sum += source.SampleLevel(sourceSampler, centre + offset, 0) * kBlurWeights[tap];
        sum += source.SampleLevel(sourceSampler, centre - offset, 0) * kBlurWeights[tap];
    }
    return sum;
}

#endif
