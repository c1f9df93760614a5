//--------------------------------------------------------------------------------------
// textured_cube.fx: a textured surface under one directional light.
//--------------------------------------------------------------------------------------
#include "lighting.fxh"

Texture2D txDiffuse : register( t0 );
SamplerState samLinear : register( s0 );

cbuffer Scene : register( b0 )
{
    matrix World;
    matrix View;
    matrix Projection;
    float4 LightDirection;  // towards the light, in world space
    float4 LightColour;
}

struct VS_INPUT
{
    float4 Pos : POSITION;
    float3 Norm : NORMAL;
    float2 Tex : TEXCOORD0;
};

struct PS_INPUT
{
    float4 Pos : SV_POSITION;
    float3 Norm : NORMAL;
    float2 Tex : TEXCOORD0;
};

PS_INPUT VS( VS_INPUT input )
{
    PS_INPUT output;
    output.Pos = mul( input.Pos, World );
    output.Pos = mul( output.Pos, View );
    output.Pos = mul( output.Pos, Projection );
    output.Norm = mul( float4( input.Norm, 0 ), World ).xyz;
    output.Tex = input.Tex;
    return output;
}

float4 PS( PS_INPUT input ) : SV_Target
{
    float3 light = DiffuseLight( normalize( input.Norm ), LightDirection.xyz, LightColour, 0.2f );
    float4 texel = txDiffuse.Sample( samLinear, input.Tex );
    return float4( texel.rgb * light, 1.0f );
}
