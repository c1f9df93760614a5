// The one vertex record every mesh and every shader input layout shares: position, texture
// coordinate and normal, 32 bytes, tightly packed. Indices are 32-bit unsigned.
#pragma once

#include <DirectXMath.h>

struct MeshVertex {
    DirectX::XMFLOAT3 position;
    DirectX::XMFLOAT2 texture;
    DirectX::XMFLOAT3 normal;
};

static_assert(sizeof(MeshVertex) == 32, "the vertex buffer stride is 32 bytes");
