// A triangle that covers the whole target, coloured by the included file.
#include "Colour.FXH"

float4 VS(uint id : SV_VertexID) : SV_POSITION {
    float2 corner = float2((id << 1) & 2, id & 2);
    return float4(corner * float2(2, -2) + float2(-1, 1), 0, 1);
}

float4 PS(float4 position : SV_POSITION) : SV_Target { return kColour; }
