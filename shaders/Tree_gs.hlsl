// Grows a tree from each point: an upright card with the tree picture, turned about the
// vertical towards the camera and standing with its trunk on the point. The card is cut to the
// picture's outline (crown and trunk) rather than drawn as a rectangle, so the depth pass,
// which samples no texture, casts a tree-shaped shadow, and fewer transparent pixels are drawn.
// Sizes are in world units: the world matrix places the points but does not squash the trees.
#include "common/lit_vertex.hlsli"

cbuffer MatrixBuffer : register(b0)
{
    matrix worldMatrix;
    matrix viewMatrix;
    matrix projectionMatrix;
};

cbuffer CameraBuffer : register(b1)
{
    float3 cameraPosition;
};

struct TreePoint
{
    float3 position : POSITION;
};

static const float kTreeHeight = 10.0f;
static const float kTreeWidth = 5.0f;  // the picture is twice as tall as it is wide

// The outline as (left u, right u, v) rows of the picture, bottom to top; u runs left to right
// and v top to bottom. Between rows the edges run straight, and every opaque texel lies inside.
static const int kTrunkRows = 3;
static const float3 kTrunk[kTrunkRows] = {
    float3(0.375f, 0.625f, 1.0f), float3(0.430f, 0.586f, 0.930f), float3(0.438f, 0.586f, 0.586f)
};
static const int kCrownRows = 6;
static const float3 kCrown[kCrownRows] = {
    float3(0.422f, 0.695f, 0.645f), float3(0.188f, 0.906f, 0.566f), float3(0.055f, 0.969f, 0.512f),
    float3(0.039f, 0.977f, 0.234f), float3(0.117f, 0.922f, 0.164f), float3(0.313f, 0.695f, 0.102f)
};

// The vertical card through the tree's foot, turned about the y axis to face the camera.
struct Card
{
    float3 foot;
    float3 facing;  // horizontal unit vector towards the camera
    float3 right;   // world direction of increasing u, as the camera sees it
    float3 normal;  // the facing tilted up, so that lights above the tree light it
};

Card cardFacing(float3 foot, float3 viewer)
{
    float3 facing = float3(viewer.x - foot.x, 0.0f, viewer.z - foot.z);
    const float horizontalDistance = length(facing);
    Card card;
    card.foot = foot;
    card.facing = horizontalDistance > 1e-4f ? facing / horizontalDistance : float3(0.0f, 0.0f, -1.0f);
    card.right = cross(card.facing, float3(0.0f, 1.0f, 0.0f));
    card.normal = normalize(card.facing + float3(0.0f, 1.0f, 0.0f));
    return card;
}

LitVertex cardVertex(Card card, float u, float v)
{
    const float3 position =
        card.foot + card.right * ((u - 0.5f) * kTreeWidth) + float3(0.0f, (1.0f - v) * kTreeHeight, 0.0f);
    return makeLitVertex(position, card.normal, float2(u, v), cameraPosition, viewMatrix, projectionMatrix);
}

// The eye of the view being drawn (the camera, or a light in the shadow pass): the view matrix
// is a rotation R followed by a translation t, so the eye is -t R^T.
float3 viewEye()
{
    return -mul((float3x3)viewMatrix, viewMatrix[3].xyz);
}

// The rows go out as a strip, left before right, which is counter-clockwise seen from the front;
// `mirrored` puts right before left, so that the front faces the other way.
void emitRow(Card card, float3 row, bool mirrored, inout TriangleStream<LitVertex> stream)
{
    stream.Append(cardVertex(card, mirrored ? row.y : row.x, row.z));
    stream.Append(cardVertex(card, mirrored ? row.x : row.y, row.z));
}

[maxvertexcount(18)]
void main(point TreePoint input[1], inout TriangleStream<LitVertex> stream)
{
    const float3 foot = mul(float4(input[0].position, 1.0f), worldMatrix).xyz;
    const Card card = cardFacing(foot, cameraPosition);
    // The camera always sees the card's front. A light behind the card would see only its
    // culled back in the shadow pass, so the card is wound to face whichever eye draws it.
    const bool mirrored = dot(viewEye() - foot, card.facing) < 0.0f;

    [unroll] for (int trunkRow = 0; trunkRow < kTrunkRows; ++trunkRow) emitRow(card, kTrunk[trunkRow], mirrored, stream);
    stream.RestartStrip();
    [unroll] for (int crownRow = 0; crownRow < kCrownRows; ++crownRow) emitRow(card, kCrown[crownRow], mirrored, stream);
    stream.RestartStrip();
}
