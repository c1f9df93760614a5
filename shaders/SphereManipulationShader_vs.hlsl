// Ripples any mesh with the sphere's travelling wave: each vertex moves along its normal. The
// texture's alpha masks the wave, so transparent parts of a surface hold still. The glow-map
// pass draws its screen quad through this stage: there the wave only moves the quad along its
// own normal, towards or away from the orthographic camera, which leaves the picture as it is.
#include "common/lit_vertex.hlsli"
#include "common/mesh_vertex.hlsli"
#include "common/wave.hlsli"

cbuffer MatrixBuffer : register(b0)
{
    matrix worldMatrix;
    matrix viewMatrix;
    matrix projectionMatrix;
};

cbuffer WaveBuffer : register(b1)
{
    float waveTime;
    float waveAmplitude;
    float waveFrequency;
};

cbuffer CameraBuffer : register(b2)
{
    float3 cameraPosition;
};

Texture2D surfaceTexture : register(t0);
SamplerState surfaceSampler : register(s0);

LitVertex main(MeshVertex input)
{
    const float mask = surfaceTexture.SampleLevel(surfaceSampler, input.tex, 0).a;
    const float amplitude = waveAmplitude * mask;
    const float height = waveHeight(input.position, waveTime, amplitude, waveFrequency);
    const float3 position = input.position + input.normal * height;
    const float3 normal = wavedNormal(input.position, input.normal, height, waveTime, amplitude, waveFrequency);

    const float3 worldPosition = mul(float4(position, 1.0f), worldMatrix).xyz;
    const float3 worldNormal = normalize(mul(normal, (float3x3)worldMatrix));
    return makeLitVertex(worldPosition, worldNormal, input.tex, cameraPosition, viewMatrix, projectionMatrix);
}
