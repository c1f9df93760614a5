// A 9-tap Gaussian (sigma 2 pixels) along one axis. The weights are normalised, so a uniform
// image passes unchanged and the blur neither brightens nor darkens the glow.
#ifndef GAUSSIAN_BLUR_HLSLI
#define GAUSSIAN_BLUR_HLSLI

static const float kBlurWeights[5] = { 0.2042f, 0.1802f, 0.1238f, 0.0663f, 0.0276f };

float4 gaussianBlur(Texture2D source, SamplerState sourceSampler, float2 centre, float2 pixelStep)
{
    float4 sum = source.Sample(sourceSampler, centre) * kBlurWeights[0];
    [unroll] for (int tap = 1; tap < 5; ++tap)
    {
        const float2 offset = pixelStep * float(tap);
        sum += source.Sample(sourceSampler, centre + offset) * kBlurWeights[tap];
        sum += source.Sample(sourceSampler, centre - offset) * kBlurWeights[tap];
    }
    return sum;
}

#endif
