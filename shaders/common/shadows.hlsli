// The shadow table: up to 13 depth maps, each drawn from one light (six axis views for an
// omnidirectional light, +x, -x, +y, -y, +z, -z in that order, or one view for a spotlight),
// listed light by light. The maps are bound from t4 and read with the point sampler at s1,
// whose border colour 1.0 is the far depth: a point outside a map is lit.
//
// A pixel needs one map per light. The maps are an array indexed only by values that are the
// same for every pixel of a draw (the light's first entry and a face counter), so the index
// selects one map instead of branching over all thirteen: a rasteriser that runs every branch
// under a mask would otherwise sample every map for every pixel. An omnidirectional light walks
// its faces in a fixed order and each pixel leaves the walk at its own face; the walk ends when
// every pixel of the group has left, which on the ground below the light is after the first.
#ifndef SHADOWS_HLSLI
#define SHADOWS_HLSLI

#define SHADOW_MAP_COUNT 13
#define NO_LIGHT 4

cbuffer ShadowBuffer : register(b1)
{
    int4 shadowEntries[SHADOW_MAP_COUNT];  // x: a map is bound for the entry, y: its light (NO_LIGHT: none)
    matrix shadowViews[SHADOW_MAP_COUNT];
    matrix shadowProjections[SHADOW_MAP_COUNT];
    float4 shadowBias;  // x: subtracted from the point's depth before the comparison
};

Texture2D shadowMaps[SHADOW_MAP_COUNT] : register(t4);
SamplerState shadowSampler : register(s1);

// How many entries the table gives a light: six when it is on and omnidirectional, one when it
// is on and a spotlight, none otherwise. The entries of a light follow those of the lights
// before it.
int entryCountOf(int4 switches)
{
    if (switches.x != 1) return 0;
    if (switches.y == 0) return 6;
    return switches.y == 1 ? 1 : 0;
}

// The axis view (+x, -x, +y, -y, +z, -z) whose 90-degree frustum holds the direction: the axis
// of its largest component.
int axisFace(float3 direction)
{
    const float3 size = abs(direction);
    if (size.x >= size.y && size.x >= size.z) return direction.x >= 0.0f ? 0 : 1;
    if (size.y >= size.z) return direction.y >= 0.0f ? 2 : 3;
    return direction.z >= 0.0f ? 4 : 5;
}

// The order in which a group of pixels is served the six faces of an omnidirectional light: the
// lights hang above the ground, so most of it lies in the -y view; the ground runs from the
// origin towards +x and +z and the lights stand near its -x, -z corner, so the rest lies mostly
// in the +x and +z views.
static const int kFaceOrder[6] = { 3, 0, 4, 1, 5, 2 };

// 1 where map `entry` sees the point, 0 where a caster stands in front of it.
float visibilityInEntry(int entry, float3 worldPosition)
{
    const float4 clip = mul(mul(float4(worldPosition, 1.0f), shadowViews[entry]), shadowProjections[entry]);
    if (clip.w <= 0.0f) return 1.0f;
    const float3 ndc = clip.xyz / clip.w;
    if (ndc.z < 0.0f || ndc.z > 1.0f) return 1.0f;
    const float2 uv = float2(ndc.x * 0.5f + 0.5f, 0.5f - ndc.y * 0.5f);
    return ndc.z - shadowBias.x <= shadowMaps[entry].SampleLevel(shadowSampler, uv, 0).r ? 1.0f : 0.0f;
}

// 1 where the light reaches the point, 0 where a caster in the light's map stands in front.
// firstEntry is where the light's entries begin in the table.
float lightVisibility(int light, int firstEntry, bool omnidirectional, float3 lightPosition, float3 worldPosition)
{
    const int wanted = omnidirectional ? axisFace(worldPosition - lightPosition) : 0;
    const int faceCount = omnidirectional ? 6 : 1;
    float visibility = 1.0f;
    [loop] for (int round = 0; round < faceCount; ++round)
    {
        const int face = kFaceOrder[round];
        if (face == wanted || !omnidirectional)
        {
            // A light whose entries would run past the table has no map for them.
            const int wantedEntry = firstEntry + (omnidirectional ? face : 0);
            const int entry = min(wantedEntry, SHADOW_MAP_COUNT - 1);
            const bool mapped = wantedEntry == entry && shadowEntries[entry].x != 0 && shadowEntries[entry].y == light;
            if (mapped) visibility = visibilityInEntry(entry, worldPosition);
            break;
        }
    }
    return visibility;
}

#endif
