// Perceived brightness of a linear colour (Rec. 709 weights).
#ifndef LUMINANCE_HLSLI
#define LUMINANCE_HLSLI

float luminance(float3 colour)
{
    return dot(colour, float3(0.2126f, 0.7152f, 0.0722f));
}

#endif
