// The control points of the sphere's patches, as the vertex stage hands them to the hull stage
// and the hull stage to the domain stage, and the per-patch values in between.
#ifndef SPHERE_PATCH_HLSLI
#define SPHERE_PATCH_HLSLI

// What the hull stage reads: the point on the unit sphere and, for the distance and visibility
// of the patch, where it lies in the world.
struct SphereControlPoint
{
    float3 position : POSITION;
    float2 tex : TEXCOORD0;
    float3 normal : NORMAL;
    float3 worldPosition : TEXCOORD1;
};

// What the domain stage interpolates.
struct SpherePatchPoint
{
    float3 position : POSITION;
    float2 tex : TEXCOORD0;
};

// Edge i lies opposite control point i, as the triangle domain orders its factors.
struct SpherePatchFactors
{
    float edges[3] : SV_TessFactor;
    float inside : SV_InsideTessFactor;
};

#endif
