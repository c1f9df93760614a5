// The lit surface of every scene object: its texture lit by the three lights, each shadowed
// through its maps in the shadow table. The output is premultiplied for ONE / INV_SRC_ALPHA
// blending: the textures carry premultiplied colour (the tree's is 0 wherever it is
// transparent), so lighting keeps it premultiplied, and fully transparent texels are discarded
// so that they write no depth.
#include "common/lights.hlsli"
#include "common/lit_vertex.hlsli"
#include "common/shadows.hlsli"

Texture2D objectTexture : register(t0);
SamplerState textureSampler : register(s0);

static const float kTransparent = 0.02f;

// Adds one light's share, shadowed through its maps. firstEntry is where the light's entries
// begin in the shadow table.
void addLight(const int index, const int firstEntry, float3 worldPosition, float3 normal, float3 toViewer,
              inout float3 light, inout float3 highlight)
{
    if (lightSwitches[index].x != 1) return;
    const bool omnidirectional = lightSwitches[index].y == 0;
    const float visibility =
        lightVisibility(index, firstEntry, omnidirectional, lightPosition[index].xyz, worldPosition);
    const LightContribution contribution = shadeWithLight(index, worldPosition, normal, toViewer, visibility);
    light += contribution.ambient + contribution.diffuse;
    highlight += contribution.specular;
}

float4 main(LitVertex input) : SV_TARGET
{
    const float4 surface = objectTexture.Sample(textureSampler, input.tex);
    clip(surface.a - kTransparent);

    const float3 normal = normalize(input.normal);
    const float3 toViewer = normalize(input.viewVector);
    float3 light = float3(0.0f, 0.0f, 0.0f);
    float3 highlight = float3(0.0f, 0.0f, 0.0f);
    // The lights are written out with literal indices rather than looped over: a loop over them
    // stays a loop on a software rasteriser, which then reads every light value lane by lane.
    const int secondFirstEntry = entryCountOf(lightSwitches[0]);
    const int thirdFirstEntry = secondFirstEntry + entryCountOf(lightSwitches[1]);
    addLight(0, 0, input.worldPosition, normal, toViewer, light, highlight);
    addLight(1, secondFirstEntry, input.worldPosition, normal, toViewer, light, highlight);
    addLight(2, thirdFirstEntry, input.worldPosition, normal, toViewer, light, highlight);
    return float4(saturate(surface.rgb * saturate(light) + highlight * surface.a), surface.a);
}
