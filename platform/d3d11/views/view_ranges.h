// Which subresources a view covers and the GL texture target that sees them as the view's
// dimension does. Each resolver fills a null or partial description in as the runtime does
// (the whole resource, in the dimension that matches it) and checks it against the texture.
#pragma once

#include <d3d11.h>

#include "d3d11/debug/debug_layer.h"
#include "d3d11/gl/gl.h"
#include "d3d11/resources/texture_storage.h"

namespace platform::d3d11 {

struct ViewRange {
    GLenum target = GL_TEXTURE_2D;
    UINT firstLevel = 0;
    UINT levelCount = 1;
    // Array slices (cube faces count one each), or the depth slices of a 3D render target.
    UINT firstSlice = 0;
    UINT sliceCount = 1;
};

// Where a rejected view is reported: the debug layer and the creation call.
struct ViewCheck {
    DebugLayer& debug;
    const char* call;
};

// E_INVALIDARG for a dimension the texture cannot be viewed as or a range outside it, reported
// with the member of the description at fault.
HRESULT resolveShaderResourceRange(const ViewCheck& check, const TextureStorage& texture,
                                   D3D11_SHADER_RESOURCE_VIEW_DESC& desc, ViewRange& range);
HRESULT resolveRenderTargetRange(const ViewCheck& check, const TextureStorage& texture,
                                 D3D11_RENDER_TARGET_VIEW_DESC& desc, ViewRange& range);
HRESULT resolveDepthStencilRange(const ViewCheck& check, const TextureStorage& texture,
                                 D3D11_DEPTH_STENCIL_VIEW_DESC& desc, ViewRange& range);

// Whether two views of one texture share a subresource (a render target of one mip level does
// not overlap a shader view of the others).
bool rangesOverlap(const ViewRange& a, const ViewRange& b);

// The dimension a null description gives a view of the texture.
D3D11_SRV_DIMENSION defaultShaderResourceDimension(const TextureShape& shape);
D3D11_RTV_DIMENSION defaultRenderTargetDimension(const TextureShape& shape);
D3D11_DSV_DIMENSION defaultDepthStencilDimension(const TextureShape& shape);

}  // namespace platform::d3d11
