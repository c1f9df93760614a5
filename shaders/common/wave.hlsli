// The travelling wave that ripples the sphere: rings of equal height along the y axis, moving
// from the top of the sphere down as the wave time grows. A surface point moves along its
// normal by waveHeight.
#ifndef WAVE_HLSLI
#define WAVE_HLSLI

float waveHeight(float3 position, float time, float amplitude, float frequency)
{
    return amplitude * sin(frequency * position.y + time);
}

// The normal after the point has moved by `height` along its unit normal: tilted by the
// height's gradient along the surface. On the unit sphere (position == normal) this is the
// exact normal of the radial surface r = 1 + h, normalize(n - grad(h) / r); elsewhere it is
// the first-order approximation, close while the amplitude is small.
float3 wavedNormal(float3 position, float3 normal, float height, float time, float amplitude, float frequency)
{
    const float slope = amplitude * frequency * cos(frequency * position.y + time);  // dh/dy
    const float3 surfaceGradient = slope * (float3(0.0f, 1.0f, 0.0f) - normal.y * normal);
    return normalize(normal - surfaceGradient / (1.0f + height));
}

#endif
