// Turns a parsed DDS file into the Direct3D resource of its kind (1D, 2D or 3D texture, array,
// cube map or cube array) and a shader resource view of the matching dimension.
#pragma once

#include <d3d11.h>

#include <cstddef>

#include "textures/dds_reader.h"

namespace platform {

struct DdsLoadOptions {
    std::size_t maxSize = 0;  // levels larger than this are dropped; 0 keeps every level
    D3D11_USAGE usage = D3D11_USAGE_DEFAULT;
    UINT bindFlags = D3D11_BIND_SHADER_RESOURCE;
    UINT cpuAccessFlags = 0;
    UINT miscFlags = 0;
    bool forceSrgb = false;
};

// Nulls both out-pointers first. With a context, a file holding only its top level gets a mip
// chain generated where the format allows it. Returns the device's code on failure, or
// HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED) when maxSize leaves no level.
HRESULT createDdsResource(ID3D11Device* device, ID3D11DeviceContext* context, const DdsTexture& dds,
                          const DdsLoadOptions& options, ID3D11Resource** texture,
                          ID3D11ShaderResourceView** textureView);

}  // namespace platform
