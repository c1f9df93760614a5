// The shadow table: up to 13 depth maps, each drawn from one light (six axis views for an
// omnidirectional light, +x, -x, +y, -y, +z, -z in that order, or one view for a spotlight),
// listed light by light. The maps are bound from t4 and read with the point sampler at s1,
// whose border colour 1.0 is the far depth: a point outside a map is lit.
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

Texture2D shadowMap0 : register(t4);
Texture2D shadowMap1 : register(t5);
Texture2D shadowMap2 : register(t6);
Texture2D shadowMap3 : register(t7);
Texture2D shadowMap4 : register(t8);
Texture2D shadowMap5 : register(t9);
Texture2D shadowMap6 : register(t10);
Texture2D shadowMap7 : register(t11);
Texture2D shadowMap8 : register(t12);
Texture2D shadowMap9 : register(t13);
Texture2D shadowMap10 : register(t14);
Texture2D shadowMap11 : register(t15);
Texture2D shadowMap12 : register(t16);
SamplerState shadowSampler : register(s1);

// The depth stored in map `entry`. An explicit level: the lookup runs in non-uniform control flow.
float storedDepth(int entry, float2 uv)
{
    switch (entry)
    {
        case 0: return shadowMap0.SampleLevel(shadowSampler, uv, 0).r;
        case 1: return shadowMap1.SampleLevel(shadowSampler, uv, 0).r;
        case 2: return shadowMap2.SampleLevel(shadowSampler, uv, 0).r;
        case 3: return shadowMap3.SampleLevel(shadowSampler, uv, 0).r;
        case 4: return shadowMap4.SampleLevel(shadowSampler, uv, 0).r;
        case 5: return shadowMap5.SampleLevel(shadowSampler, uv, 0).r;
        case 6: return shadowMap6.SampleLevel(shadowSampler, uv, 0).r;
        case 7: return shadowMap7.SampleLevel(shadowSampler, uv, 0).r;
        case 8: return shadowMap8.SampleLevel(shadowSampler, uv, 0).r;
        case 9: return shadowMap9.SampleLevel(shadowSampler, uv, 0).r;
        case 10: return shadowMap10.SampleLevel(shadowSampler, uv, 0).r;
        case 11: return shadowMap11.SampleLevel(shadowSampler, uv, 0).r;
        default: return shadowMap12.SampleLevel(shadowSampler, uv, 0).r;
    }
}

bool entryBelongsTo(int entry, int light)
{
    if (entry >= SHADOW_MAP_COUNT) return false;
    return shadowEntries[entry].x != 0 && shadowEntries[entry].y == light;
}

// The first entry of a light, or SHADOW_MAP_COUNT when it has none.
int firstEntryOf(int light)
{
    [loop] for (int entry = 0; entry < SHADOW_MAP_COUNT; ++entry)
    {
        if (entryBelongsTo(entry, light)) return entry;
    }
    return SHADOW_MAP_COUNT;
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

// 1 where the light reaches the point, 0 where a caster in the light's map stands in front.
float lightVisibility(int light, bool omnidirectional, float3 lightPosition, float3 worldPosition)
{
    int entry = firstEntryOf(light);
    if (omnidirectional) entry += axisFace(worldPosition - lightPosition);
    if (!entryBelongsTo(entry, light)) return 1.0f;

    const float4 clip = mul(mul(float4(worldPosition, 1.0f), shadowViews[entry]), shadowProjections[entry]);
    if (clip.w <= 0.0f) return 1.0f;
    const float3 ndc = clip.xyz / clip.w;
    if (ndc.z < 0.0f || ndc.z > 1.0f) return 1.0f;
    const float2 uv = float2(ndc.x * 0.5f + 0.5f, 0.5f - ndc.y * 0.5f);
    return ndc.z - shadowBias.x <= storedDepth(entry, uv) ? 1.0f : 0.0f;
}

#endif
