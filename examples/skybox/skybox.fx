//--------------------------------------------------------------------------------------
// skybox.fx: a cube around the camera, each pixel coloured by the cube map in the direction it
// looks.
//--------------------------------------------------------------------------------------
TextureCube txSky : register( t0 );
SamplerState samLinear : register( s0 );

cbuffer Camera : register( b0 )
{
    matrix ViewRotation;  // the view without its translation: the sky never comes nearer
    matrix Projection;
}

struct VS_INPUT
{
    float3 Pos : POSITION;
};

struct PS_INPUT
{
    float4 Pos : SV_POSITION;
    float3 Direction : TEXCOORD0;
};

PS_INPUT VS( VS_INPUT input )
{
    PS_INPUT output;
    float4 position = mul( float4( input.Pos, 0.0f ), ViewRotation );
    position.w = 1.0f;
    // z = w puts the sky on the far plane, behind anything drawn with the depth test
    output.Pos = mul( position, Projection ).xyww;
    output.Direction = input.Pos;
    return output;
}

float4 PS( PS_INPUT input ) : SV_Target
{
    return txSky.Sample( samLinear, input.Direction );
}
