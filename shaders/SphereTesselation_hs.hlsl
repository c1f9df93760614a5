// Tessellates each patch of the sphere by its distance from the camera. Each edge's factor
// comes from the distance of the edge's midpoint, so two patches sharing an edge split it
// alike and the surface has no cracks; the inside takes the largest edge factor. Between the
// two distances the factor runs linearly between the two tessellation values: the first
// distance goes with the first value, the second with the second (the scene hands the far
// distance and the low factor first). Patches wholly outside the view being drawn, the
// camera's or a light's, get factor 0, which discards them.
#include "common/sphere_patch.hlsli"

cbuffer TessellationBuffer : register(b0)
{
    float2 distanceValues;
    float2 tessellationValues;
    float3 cameraPosition;
};

cbuffer HullWaveBuffer : register(b1)
{
    float waveTime;
    float waveAmplitude;
    float waveFrequency;
    uint depthPass;  // 1 in the shadow pass, 0 (the float 0.0) in the lit pass
};

cbuffer HullMatrixBuffer : register(b2)
{
    matrix worldMatrix;
    matrix viewMatrix;
    matrix projectionMatrix;
};

static const float kMinimumFactor = 1.0f;
static const float kMaximumFactor = 64.0f;

float factorAtDistance(float distance)
{
    const float span = distanceValues.y - distanceValues.x;
    const float along = span != 0.0f ? saturate((distance - distanceValues.x) / span)
                                     : (distance < distanceValues.x ? 1.0f : 0.0f);
    return clamp(lerp(tessellationValues.x, tessellationValues.y, along), kMinimumFactor, kMaximumFactor);
}

float edgeFactor(float3 endA, float3 endB)
{
    return factorAtDistance(distance((endA + endB) * 0.5f, cameraPosition));
}

// A bounding sphere of the curved patch: centred where the patch's middle direction meets the
// sphere, reaching the farthest corner (on a sphere no point of the patch lies farther from
// that centre than a corner), grown by the wave's reach.
bool outsideView(InputPatch<SphereControlPoint, 3> patch)
{
    const float3 middle = normalize(patch[0].position + patch[1].position + patch[2].position);
    const float3 centre = mul(float4(middle, 1.0f), worldMatrix).xyz;
    const float scale = max(length(worldMatrix[0].xyz), max(length(worldMatrix[1].xyz), length(worldMatrix[2].xyz)));
    float radius = 0.0f;
    [unroll] for (int corner = 0; corner < 3; ++corner)
    {
        radius = max(radius, distance(patch[corner].worldPosition, centre));
    }
    radius += abs(waveAmplitude) * scale;

    // Frustum planes of the clip volume 0 <= z <= w, |x| <= w, |y| <= w, in world space.
    const float4x4 viewProjection = mul(viewMatrix, projectionMatrix);
    const float4 column0 = float4(viewProjection._11, viewProjection._21, viewProjection._31, viewProjection._41);
    const float4 column1 = float4(viewProjection._12, viewProjection._22, viewProjection._32, viewProjection._42);
    const float4 column2 = float4(viewProjection._13, viewProjection._23, viewProjection._33, viewProjection._43);
    const float4 column3 = float4(viewProjection._14, viewProjection._24, viewProjection._34, viewProjection._44);
    const float4 planes[6] = { column3 + column0, column3 - column0, column3 + column1,
                               column3 - column1, column2, column3 - column2 };
    [unroll] for (int plane = 0; plane < 6; ++plane)
    {
        const float4 p = planes[plane] / length(planes[plane].xyz);
        if (dot(p.xyz, centre) + p.w < -radius) return true;
    }
    return false;
}

SpherePatchFactors patchFactors(InputPatch<SphereControlPoint, 3> patch)
{
    SpherePatchFactors factors;
    if (outsideView(patch))
    {
        factors.edges[0] = factors.edges[1] = factors.edges[2] = factors.inside = 0.0f;
        return factors;
    }
    factors.edges[0] = edgeFactor(patch[1].worldPosition, patch[2].worldPosition);
    factors.edges[1] = edgeFactor(patch[2].worldPosition, patch[0].worldPosition);
    factors.edges[2] = edgeFactor(patch[0].worldPosition, patch[1].worldPosition);
    factors.inside = max(factors.edges[0], max(factors.edges[1], factors.edges[2]));
    return factors;
}

// triangle_cw emits each triangle in the order of the domain corners u, v, w, that is of control
// points 0, 1, 2: the sphere's patches are counter-clockwise seen from outside, and so are the
// triangles made from them.
[domain("tri")]
[partitioning("fractional_odd")]
[outputtopology("triangle_cw")]
[outputcontrolpoints(3)]
[patchconstantfunc("patchFactors")]
SpherePatchPoint main(InputPatch<SphereControlPoint, 3> patch, uint id : SV_OutputControlPointID)
{
    SpherePatchPoint output;
    output.position = patch[id].position;
    output.tex = patch[id].tex;
    return output;
}
