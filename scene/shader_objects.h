// Creation and release of the Direct3D objects every shader wrapper owns besides its stages:
// dynamic constant buffers that are refilled whole before each draw, and sampler states.
#pragma once

#include <d3d11.h>

#include <cstddef>

#include "release_and_null.h"

// A constant buffer the CPU rewrites whole (Map with WRITE_DISCARD) before every draw.
ID3D11Buffer* createConstantBuffer(ID3D11Device* device, UINT byteWidth);

// Maps the buffer with WRITE_DISCARD, copies size bytes to its start and unmaps it. Bytes past
// size are left as the discard left them. A buffer that cannot be mapped is left untouched.
void writeConstantBuffer(ID3D11DeviceContext* context, ID3D11Buffer* buffer, const void* contents, std::size_t size);

template <typename Contents>
void writeConstantBuffer(ID3D11DeviceContext* context, ID3D11Buffer* buffer, const Contents& contents) {
    writeConstantBuffer(context, buffer, &contents, sizeof(Contents));
}

// A sampler description with every field set: the given filter and addressing on all three
// axes, no LOD bias, anisotropy 1, comparison ALWAYS, the full LOD range and a zero border.
D3D11_SAMPLER_DESC samplerDescription(D3D11_FILTER filter, D3D11_TEXTURE_ADDRESS_MODE address);

// The shadow-map sampler made from a wrapper's texture sampler description: point sampling
// without comparison, and a white border so that a lookup outside the map reads the far depth.
D3D11_SAMPLER_DESC shadowSamplerDescription(D3D11_SAMPLER_DESC textureSampler);

ID3D11SamplerState* createSampler(ID3D11Device* device, const D3D11_SAMPLER_DESC& description);
