//--------------------------------------------------------------------------------------
// particles.fx: a compute shader moves each particle along its orbit; the vertex shader
// reads the particles as a structured buffer and makes one small quad per instance.
//--------------------------------------------------------------------------------------

struct Particle
{
    float4 state;   // x, y, angle, angular speed
    float4 colour;  // r, g, b, orbit radius
};

cbuffer Frame : register(b0)
{
    float Aspect;     // width over height of the window
    float Size;       // half the side of a particle's quad, in heights
    float TimeStep;   // seconds since the last frame
    float Padding;
};

RWStructuredBuffer<Particle> Moving : register(u0);
StructuredBuffer<Particle> Drawn : register(t0);

[numthreads(256, 1, 1)]
void CS(uint3 id : SV_DispatchThreadID)
{
    Particle p = Moving[id.x];
    float angle = p.state.z + p.state.w * TimeStep;
    p.state.xy = p.colour.w * float2(cos(angle), sin(angle));
    p.state.z = angle;
    Moving[id.x] = p;
}

struct VS_OUTPUT
{
    float4 Pos : SV_POSITION;
    float4 Colour : COLOR0;
};

VS_OUTPUT VS(uint VertexId : SV_VertexID, uint InstanceId : SV_InstanceID)
{
    // Two clockwise triangles make the quad.
    const float2 corners[6] = { float2(-1, 1), float2(1, 1), float2(-1, -1), float2(-1, -1), float2(1, 1), float2(1, -1) };
    Particle p = Drawn[InstanceId];
    float2 centre = p.state.xy + corners[VertexId] * Size;
    VS_OUTPUT output;
    output.Pos = float4(centre.x / Aspect, centre.y, 0.5, 1.0);
    output.Colour = float4(p.colour.rgb, 1.0);
    return output;
}

float4 PS(VS_OUTPUT input) : SV_Target
{
    return input.Colour;
}
