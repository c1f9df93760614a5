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

float4 main(LitVertex input) : SV_TARGET
{
    const float4 surface = objectTexture.Sample(textureSampler, input.tex);
    clip(surface.a - kTransparent);

    const float3 normal = normalize(input.normal);
    const float3 toViewer = normalize(input.viewVector);
    float3 light = float3(0.0f, 0.0f, 0.0f);
    float3 highlight = float3(0.0f, 0.0f, 0.0f);
    int firstEntry = 0;
    [unroll] for (int index = 0; index < LIGHT_COUNT; ++index)
    {
        const int entryCount = entryCountOf(lightSwitches[index]);
        if (lightSwitches[index].x == 1)
        {
            const bool omnidirectional = lightSwitches[index].y == 0;
            const float visibility = lightVisibility(index, firstEntry, omnidirectional, lightPosition[index].xyz,
                                                     input.worldPosition);
            const LightContribution contribution =
                shadeWithLight(index, input.worldPosition, normal, toViewer, visibility);
            light += contribution.ambient + contribution.diffuse;
            highlight += contribution.specular;
        }
        firstEntry += entryCount;
    }
    return float4(saturate(surface.rgb * saturate(light) + highlight * surface.a), surface.a);
}
