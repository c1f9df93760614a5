// The vertex stage shared by the image passes: a screen-aligned quad through the three
// matrices, texture coordinate unchanged. Include mesh_vertex.hlsli and screen_vertex.hlsli
// first.

cbuffer MatrixBuffer : register(b0)
{
    matrix worldMatrix;
    matrix viewMatrix;
    matrix projectionMatrix;
};

ScreenVertex main(MeshVertex input)
{
    ScreenVertex output;
    output.position = mul(mul(mul(float4(input.position, 1.0f), worldMatrix), viewMatrix), projectionMatrix);
    output.tex = input.tex;
    return output;
}
