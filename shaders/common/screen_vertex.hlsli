// What the vertex stage of an image pass hands its pixel stage.
#ifndef SCREEN_VERTEX_HLSLI
#define SCREEN_VERTEX_HLSLI

struct ScreenVertex
{
    float4 position : SV_POSITION;
    float2 tex : TEXCOORD0;
};

#endif
