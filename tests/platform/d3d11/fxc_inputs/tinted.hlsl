// Compiled by the build with fxc's options: /D names the colour and the scale, /I finds tint.hlsli.
#include <tint.hlsli>

float4 Tinted(float4 position : SV_POSITION) : SV_Target
{
    return tinted(float4(TINT_RED, 0.5f, 0.0f, 1.0f));
}
