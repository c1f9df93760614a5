// The last steps CreateTexture1D, CreateTexture2D and CreateTexture3D share, once each call has
// checked what is its own and filled in the shape: the common rules, the null out-pointer's
// S_FALSE, the full mip chain for MipLevels 0, and the texture, which make() builds (with
// new (std::nothrow)) from the resolved description, the shape and the storage format.
#pragma once

#include "d3d11/resources/texture_validation.h"

namespace platform::d3d11 {

template <typename Description, typename Interface, typename Make, typename OutOfMemory>
HRESULT createValidatedTexture(DebugLayer& debug, TextureShape shape, const Description& desc,
                               const D3D11_SUBRESOURCE_DATA* initialData, Interface** texture, Make make,
                               OutOfMemory outOfMemory, const char* call) {
    const FormatInfo* storage = nullptr;
    const HRESULT valid = validateTexture(debug, shape, desc.Format, initialData, &storage);
    if (FAILED(valid)) return valid;
    if (!texture) return S_FALSE;

    if (shape.mipLevels == 0) shape.mipLevels = fullMipChain(shape.width, shape.height, shape.depth);
    Description resolved = desc;
    resolved.MipLevels = shape.mipLevels;
    Interface* created = make(resolved, shape, *storage);
    if (!created) return debug.fail(E_OUTOFMEMORY, outOfMemory, call);
    *texture = created;
    return S_OK;
}

}  // namespace platform::d3d11
