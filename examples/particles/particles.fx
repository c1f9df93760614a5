//--------------------------------------------------------------------------------------
// particles.fx: a compute shader moves each particle about the centre under gravity; the
// vertex shader reads the particles as a structured buffer and makes one glowing quad per
// instance, which the output merger adds onto the picture.
//--------------------------------------------------------------------------------------

struct Particle
{
    float2 position;  // in half-heights from the window's centre
    float2 velocity;  // in half-heights per second
    float3 colour;
    float age;        // seconds since the program started
};

cbuffer Frame : register(b0)
{
    float Aspect;     // width over height of the window
    float Size;       // half the side of a particle's quad, in half-heights
    float TimeStep;   // seconds since the last frame
    float Gravity;    // the centre's pull at unit distance
};

RWStructuredBuffer<Particle> Moving : register(u0);
StructuredBuffer<Particle> Drawn : register(t0);

// The particle count is a multiple of the group size, so every thread has a particle.
[numthreads(64, 1, 1)]
void CS(uint3 id : SV_DispatchThreadID)
{
    Particle p = Moving[id.x];
    // The centre pulls with the inverse square of the distance; the velocity is updated first,
    // which keeps each orbit closed however long the frames are.
    float distance = length(p.position);
    float2 pull = -Gravity * p.position / (distance * distance * distance);
    p.velocity += pull * TimeStep;
    p.position += p.velocity * TimeStep;
    p.age += TimeStep;
    Moving[id.x] = p;
}

struct VS_OUTPUT
{
    float4 Pos : SV_POSITION;
    float2 Corner : TEXCOORD0;
    float3 Colour : COLOR0;
};

VS_OUTPUT VS(uint VertexId : SV_VertexID, uint InstanceId : SV_InstanceID)
{
    // Two clockwise triangles make the quad.
    const float2 corners[6] = { float2(-1, 1), float2(1, 1), float2(-1, -1), float2(-1, -1), float2(1, 1), float2(1, -1) };
    Particle p = Drawn[InstanceId];
    float2 centre = p.position + corners[VertexId] * Size;
    VS_OUTPUT output;
    output.Pos = float4(centre.x / Aspect, centre.y, 0.5, 1.0);
    output.Corner = corners[VertexId];
    // Particles fade in over their first second, so only moved particles are seen.
    output.Colour = p.colour * saturate(p.age);
    return output;
}

float4 PS(VS_OUTPUT input) : SV_Target
{
    // A round spot, brightest at its middle and gone at the quad's edge.
    float glow = saturate(1.0 - dot(input.Corner, input.Corner));
    return float4(input.Colour * glow * glow, 1.0);
}
