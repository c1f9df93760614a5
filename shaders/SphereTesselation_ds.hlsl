// Places each generated point on the unit sphere (the interpolated control points lie inside
// it), rides it on the travelling wave along its normal and derives the rippled surface's
// normal. The shadow pass needs only the position and skips the normal.
#include "common/lit_vertex.hlsli"
#include "common/sphere_patch.hlsli"
#include "common/wave.hlsli"

cbuffer DomainMatrixBuffer : register(b0)
{
    matrix worldMatrix;
    matrix viewMatrix;
    matrix projectionMatrix;
};

cbuffer DomainWaveBuffer : register(b1)
{
    float waveTime;
    float waveAmplitude;
    float waveFrequency;
    uint depthPass;  // 1 in the shadow pass, 0 (the float 0.0) in the lit pass
};

// The eye of the view matrix, a rotation R followed by a translation t: -t R^T. The lit pass
// draws with the camera's view, so this is the camera.
float3 viewEye()
{
    return -mul((float3x3)viewMatrix, viewMatrix[3].xyz);
}

[domain("tri")]
LitVertex main(SpherePatchFactors factors, float3 location : SV_DomainLocation,
               const OutputPatch<SpherePatchPoint, 3> patch)
{
    const float3 onSphere = normalize(location.x * patch[0].position + location.y * patch[1].position +
                                      location.z * patch[2].position);
    const float2 tex = location.x * patch[0].tex + location.y * patch[1].tex + location.z * patch[2].tex;

    // Both passes move the point by the same expression, so the shadow caster and the lit
    // surface coincide.
    const float height = waveHeight(onSphere, waveTime, waveAmplitude, waveFrequency);
    const float3 objectPosition = onSphere + onSphere * height;
    float3 objectNormal = onSphere;
    if (depthPass == 0) objectNormal = wavedNormal(onSphere, onSphere, height, waveTime, waveAmplitude, waveFrequency);

    const float3 worldPosition = mul(float4(objectPosition, 1.0f), worldMatrix).xyz;
    const float3 worldNormal = normalize(mul(objectNormal, (float3x3)worldMatrix));
    return makeLitVertex(worldPosition, worldNormal, tex, viewEye(), viewMatrix, projectionMatrix);
}
