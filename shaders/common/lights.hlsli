// The scene's three lights as the lit wrappers pack them, and how one of them lights a point:
// ambient, diffuse in the light's colour, Blinn-Phong specular, distance attenuation and a
// spotlight cone, each as the light's switches say.
#ifndef LIGHTS_HLSLI
#define LIGHTS_HLSLI

#define LIGHT_COUNT 3

cbuffer LightBuffer : register(b0)
{
    int4 lightSwitches[LIGHT_COUNT];       // x on, y spotlight, z specular, w attenuation
    float4 ambientColour[LIGHT_COUNT];
    float4 diffuseColour[LIGHT_COUNT];
    float4 lightPosition[LIGHT_COUNT];     // xyz
    float4 attenuationFactors[LIGHT_COUNT];  // x constant, y linear, z quadratic, w specular power
    float4 lightDirection[LIGHT_COUNT];    // xyz where a spotlight points, w its cone exponent
    int4 objectSpecular;                   // x: the drawn object takes specular highlights
};

struct LightContribution
{
    float3 ambient;
    float3 diffuse;   // multiplies the surface colour
    float3 specular;  // added on top of it
};

// Intensity inside a spotlight's cone: cos(angle off the axis) raised to the cone exponent,
// so a larger cone size gives a tighter beam.
float spotFactor(int light, float3 towardLight)
{
    const float3 axis = normalize(lightDirection[light].xyz);
    return pow(saturate(dot(-towardLight, axis)), max(lightDirection[light].w, 1.0f));
}

float distanceAttenuation(int light, float distance)
{
    const float3 factors = attenuationFactors[light].xyz;
    const float denominator = factors.x + factors.y * distance + factors.z * distance * distance;
    return denominator > 0.0f ? min(1.0f / denominator, 1.0f) : 1.0f;
}

// visibility: 1 lit, 0 in the light's shadow.
LightContribution shadeWithLight(int light, float3 worldPosition, float3 normal, float3 toViewer, float visibility)
{
    LightContribution result;
    result.ambient = ambientColour[light].rgb;
    result.diffuse = float3(0.0f, 0.0f, 0.0f);
    result.specular = float3(0.0f, 0.0f, 0.0f);

    const float3 toLight = lightPosition[light].xyz - worldPosition;
    const float distance = length(toLight);
    const float3 towardLight = toLight / max(distance, 1e-5f);
    const float facing = dot(normal, towardLight);
    if (facing <= 0.0f) return result;

    float strength = visibility;
    if (lightSwitches[light].y == 1) strength *= spotFactor(light, towardLight);
    if (lightSwitches[light].w == 1) strength *= distanceAttenuation(light, distance);
    const float3 colour = diffuseColour[light].rgb * strength;
    result.diffuse = colour * facing;

    if (lightSwitches[light].z == 1 && objectSpecular.x == 1)
    {
        const float3 halfway = normalize(towardLight + toViewer);
        const float power = max(attenuationFactors[light].w, 1.0f);
        result.specular = colour * pow(saturate(dot(normal, halfway)), power);
    }
    return result;
}

#endif
