// One directional light with an ambient term over the texture.
Texture2D shaderTexture : register(t0);
SamplerState sampleType : register(s0);

cbuffer LightBuffer : register(b0)
{
    float4 ambientColour;
    float4 diffuseColour;
    float3 lightDirection;
    float padding;
};

struct InputType
{
    float4 position : SV_POSITION;
    float2 tex : TEXCOORD0;
    float3 normal : NORMAL;
};

float4 main(InputType input) : SV_TARGET
{
    float4 textureColour = shaderTexture.Sample(sampleType, input.tex);
    float intensity = saturate(dot(normalize(input.normal), -lightDirection));
    float4 colour = saturate(ambientColour + diffuseColour * intensity);
    return colour * textureColour;
}
