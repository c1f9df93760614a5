// What every stage in front of the lit pixel program hands it. The view vector is left
// unnormalised so that it interpolates linearly across the triangle.
#ifndef LIT_VERTEX_HLSLI
#define LIT_VERTEX_HLSLI

struct LitVertex
{
    float4 position : SV_POSITION;
    float2 tex : TEXCOORD0;
    float3 normal : NORMAL;
    float3 worldPosition : TEXCOORD1;
    float3 viewVector : TEXCOORD2;
};

// Matrices arrive transposed, so in HLSL's column-major packing they read as DirectXMath built
// them: row vectors, world then view then projection.
LitVertex makeLitVertex(float3 worldPosition, float3 worldNormal, float2 tex, float3 cameraPosition,
                        float4x4 viewMatrix, float4x4 projectionMatrix)
{
    LitVertex output;
    output.position = mul(mul(float4(worldPosition, 1.0f), viewMatrix), projectionMatrix);
    output.tex = tex;
    output.normal = worldNormal;
    output.worldPosition = worldPosition;
    output.viewVector = cameraPosition - worldPosition;
    return output;
}

#endif
