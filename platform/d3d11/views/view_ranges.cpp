#include "d3d11/views/view_ranges.h"

namespace platform::d3d11 {
namespace {

constexpr UINT kAll = UINT(-1);

bool isArray(const TextureShape& shape) { return shape.arraySize > 1; }

// What a texture is, as a rejected view names it.
const char* kindOf(const TextureShape& shape) {
    switch (shape.dimension) {
    case D3D11_RESOURCE_DIMENSION_TEXTURE1D: return isArray(shape) ? "a 1D texture array" : "a 1D texture";
    case D3D11_RESOURCE_DIMENSION_TEXTURE3D: return "a 3D texture";
    default:
        if (shape.sampleCount > 1) {
            return isArray(shape) ? "a multisampled 2D texture array" : "a multisampled 2D texture";
        }
        if (shape.cube) return "a cube texture";
        return isArray(shape) ? "a 2D texture array" : "a 2D texture";
    }
}

HRESULT wrongDimension(const ViewCheck& check, int dimension, const TextureShape& shape) {
    return check.debug.fail(E_INVALIDARG, msg::ViewDimensionMismatch, check.call, dimension, kindOf(shape));
}

// A mip range: MipLevels of -1 takes every level from the first; the range stays inside the texture.
HRESULT resolveLevels(const ViewCheck& check, const TextureShape& shape, UINT first, UINT& count) {
    if (first >= shape.mipLevels) {
        return check.debug.fail(E_INVALIDARG, msg::ViewMostDetailedMipRange, check.call, first, shape.mipLevels);
    }
    if (count == kAll) count = shape.mipLevels - first;
    if (count != 0 && count <= shape.mipLevels - first) return S_OK;
    return check.debug.fail(E_INVALIDARG, msg::ViewMipLevelsRange, check.call, count, first, shape.mipLevels);
}

HRESULT checkMipSlice(const ViewCheck& check, const TextureShape& shape, UINT mipSlice) {
    if (mipSlice < shape.mipLevels) return S_OK;
    return check.debug.fail(E_INVALIDARG, msg::ViewMipSliceRange, check.call, mipSlice, shape.mipLevels);
}

// An array range: ArraySize of -1 takes every slice from the first (as the runtime accepts). The
// names are those of the description's members.
HRESULT resolveSlices(const ViewCheck& check, UINT total, UINT first, UINT& count,
                      const char* firstName = "FirstArraySlice", const char* countName = "ArraySize") {
    if (first >= total) {
        return check.debug.fail(E_INVALIDARG, msg::ViewFirstSliceRange, check.call, firstName, first, total);
    }
    if (count == kAll) count = total - first;
    if (count != 0 && count <= total - first) return S_OK;
    return check.debug.fail(E_INVALIDARG, msg::ViewSliceCountRange, check.call, countName, count, firstName, first,
                            total);
}

// The target a render-target or depth-stencil view of array slices attaches: one slice as a plain
// image, several as a layered attachment.
GLenum targetSliceTarget(bool oneDimensional, bool multisampled, UINT sliceCount) {
    if (oneDimensional) return sliceCount == 1 ? GL_TEXTURE_1D : GL_TEXTURE_1D_ARRAY;
    if (multisampled) return sliceCount == 1 ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D_MULTISAMPLE_ARRAY;
    return sliceCount == 1 ? GL_TEXTURE_2D : GL_TEXTURE_2D_ARRAY;
}

}  // namespace

bool rangesOverlap(const ViewRange& a, const ViewRange& b) {
    const bool levels = a.firstLevel < b.firstLevel + b.levelCount && b.firstLevel < a.firstLevel + a.levelCount;
    // A volume's depth slices all belong to one subresource per level.
    if (a.target == GL_TEXTURE_3D || b.target == GL_TEXTURE_3D) return levels;
    return levels && a.firstSlice < b.firstSlice + b.sliceCount && b.firstSlice < a.firstSlice + a.sliceCount;
}

D3D11_SRV_DIMENSION defaultShaderResourceDimension(const TextureShape& shape) {
    switch (shape.dimension) {
    case D3D11_RESOURCE_DIMENSION_TEXTURE1D:
        return isArray(shape) ? D3D11_SRV_DIMENSION_TEXTURE1DARRAY : D3D11_SRV_DIMENSION_TEXTURE1D;
    case D3D11_RESOURCE_DIMENSION_TEXTURE3D: return D3D11_SRV_DIMENSION_TEXTURE3D;
    default:
        if (shape.sampleCount > 1) {
            return isArray(shape) ? D3D11_SRV_DIMENSION_TEXTURE2DMSARRAY : D3D11_SRV_DIMENSION_TEXTURE2DMS;
        }
        if (shape.cube) return shape.arraySize == 6 ? D3D11_SRV_DIMENSION_TEXTURECUBE : D3D11_SRV_DIMENSION_TEXTURECUBEARRAY;
        return isArray(shape) ? D3D11_SRV_DIMENSION_TEXTURE2DARRAY : D3D11_SRV_DIMENSION_TEXTURE2D;
    }
}

D3D11_RTV_DIMENSION defaultRenderTargetDimension(const TextureShape& shape) {
    switch (shape.dimension) {
    case D3D11_RESOURCE_DIMENSION_TEXTURE1D:
        return isArray(shape) ? D3D11_RTV_DIMENSION_TEXTURE1DARRAY : D3D11_RTV_DIMENSION_TEXTURE1D;
    case D3D11_RESOURCE_DIMENSION_TEXTURE3D: return D3D11_RTV_DIMENSION_TEXTURE3D;
    default:
        if (shape.sampleCount > 1) {
            return isArray(shape) ? D3D11_RTV_DIMENSION_TEXTURE2DMSARRAY : D3D11_RTV_DIMENSION_TEXTURE2DMS;
        }
        return isArray(shape) ? D3D11_RTV_DIMENSION_TEXTURE2DARRAY : D3D11_RTV_DIMENSION_TEXTURE2D;
    }
}

D3D11_DSV_DIMENSION defaultDepthStencilDimension(const TextureShape& shape) {
    if (shape.dimension == D3D11_RESOURCE_DIMENSION_TEXTURE1D) {
        return isArray(shape) ? D3D11_DSV_DIMENSION_TEXTURE1DARRAY : D3D11_DSV_DIMENSION_TEXTURE1D;
    }
    if (shape.sampleCount > 1) {
        return isArray(shape) ? D3D11_DSV_DIMENSION_TEXTURE2DMSARRAY : D3D11_DSV_DIMENSION_TEXTURE2DMS;
    }
    return isArray(shape) ? D3D11_DSV_DIMENSION_TEXTURE2DARRAY : D3D11_DSV_DIMENSION_TEXTURE2D;
}

HRESULT resolveShaderResourceRange(const ViewCheck& check, const TextureStorage& texture,
                                   D3D11_SHADER_RESOURCE_VIEW_DESC& desc, ViewRange& range) {
    const TextureShape& shape = texture.shape();
    const bool is1D = shape.dimension == D3D11_RESOURCE_DIMENSION_TEXTURE1D;
    const bool is2D = shape.dimension == D3D11_RESOURCE_DIMENSION_TEXTURE2D && shape.sampleCount == 1;
    const bool multisampled = shape.sampleCount > 1;
    UINT firstLevel = 0;
    UINT levelCount = 0;
    range.firstSlice = 0;
    range.sliceCount = shape.arraySize;
    switch (desc.ViewDimension) {
    case D3D11_SRV_DIMENSION_TEXTURE1D:
        if (!is1D || isArray(shape)) return wrongDimension(check, int(desc.ViewDimension), shape);
        range.target = GL_TEXTURE_1D;
        firstLevel = desc.Texture1D.MostDetailedMip;
        levelCount = desc.Texture1D.MipLevels;
        if (HRESULT levels = resolveLevels(check, shape, firstLevel, levelCount); FAILED(levels)) return levels;
        desc.Texture1D.MipLevels = levelCount;
        break;
    case D3D11_SRV_DIMENSION_TEXTURE1DARRAY: {
        D3D11_TEX1D_ARRAY_SRV& view = desc.Texture1DArray;
        if (!is1D) return wrongDimension(check, int(desc.ViewDimension), shape);
        if (HRESULT slices = resolveSlices(check, shape.arraySize, view.FirstArraySlice, view.ArraySize);
            FAILED(slices)) {
            return slices;
        }
        range.target = GL_TEXTURE_1D_ARRAY;
        firstLevel = view.MostDetailedMip;
        levelCount = view.MipLevels;
        if (HRESULT levels = resolveLevels(check, shape, firstLevel, levelCount); FAILED(levels)) return levels;
        view.MipLevels = levelCount;
        range.firstSlice = view.FirstArraySlice;
        range.sliceCount = view.ArraySize;
        break;
    }
    case D3D11_SRV_DIMENSION_TEXTURE2D:
        if (!is2D || isArray(shape)) return wrongDimension(check, int(desc.ViewDimension), shape);
        range.target = GL_TEXTURE_2D;
        firstLevel = desc.Texture2D.MostDetailedMip;
        levelCount = desc.Texture2D.MipLevels;
        if (HRESULT levels = resolveLevels(check, shape, firstLevel, levelCount); FAILED(levels)) return levels;
        desc.Texture2D.MipLevels = levelCount;
        break;
    case D3D11_SRV_DIMENSION_TEXTURE2DARRAY: {
        D3D11_TEX2D_ARRAY_SRV& view = desc.Texture2DArray;
        if (!is2D) return wrongDimension(check, int(desc.ViewDimension), shape);
        if (HRESULT slices = resolveSlices(check, shape.arraySize, view.FirstArraySlice, view.ArraySize);
            FAILED(slices)) {
            return slices;
        }
        range.target = GL_TEXTURE_2D_ARRAY;
        firstLevel = view.MostDetailedMip;
        levelCount = view.MipLevels;
        if (HRESULT levels = resolveLevels(check, shape, firstLevel, levelCount); FAILED(levels)) return levels;
        view.MipLevels = levelCount;
        range.firstSlice = view.FirstArraySlice;
        range.sliceCount = view.ArraySize;
        break;
    }
    case D3D11_SRV_DIMENSION_TEXTURECUBE:
        if (!shape.cube) return wrongDimension(check, int(desc.ViewDimension), shape);
        range.target = GL_TEXTURE_CUBE_MAP;
        firstLevel = desc.TextureCube.MostDetailedMip;
        levelCount = desc.TextureCube.MipLevels;
        if (HRESULT levels = resolveLevels(check, shape, firstLevel, levelCount); FAILED(levels)) return levels;
        desc.TextureCube.MipLevels = levelCount;
        range.sliceCount = 6;
        break;
    case D3D11_SRV_DIMENSION_TEXTURECUBEARRAY: {
        D3D11_TEXCUBE_ARRAY_SRV& view = desc.TextureCubeArray;
        if (!shape.cube) return wrongDimension(check, int(desc.ViewDimension), shape);
        if (view.First2DArrayFace >= shape.arraySize) {
            return check.debug.fail(E_INVALIDARG, msg::ViewFirstCubeFaceRange, check.call, view.First2DArrayFace,
                                    shape.arraySize);
        }
        const UINT cubesLeft = (shape.arraySize - view.First2DArrayFace) / 6;
        if (view.NumCubes == kAll) view.NumCubes = cubesLeft;
        if (view.NumCubes == 0 || view.NumCubes > cubesLeft) {
            return check.debug.fail(E_INVALIDARG, msg::ViewCubeCountRange, check.call, view.NumCubes,
                                    view.First2DArrayFace, cubesLeft);
        }
        range.target = GL_TEXTURE_CUBE_MAP_ARRAY;
        firstLevel = view.MostDetailedMip;
        levelCount = view.MipLevels;
        if (HRESULT levels = resolveLevels(check, shape, firstLevel, levelCount); FAILED(levels)) return levels;
        view.MipLevels = levelCount;
        range.firstSlice = view.First2DArrayFace;
        range.sliceCount = view.NumCubes * 6;
        break;
    }
    case D3D11_SRV_DIMENSION_TEXTURE2DMS:
        if (!multisampled || isArray(shape)) return wrongDimension(check, int(desc.ViewDimension), shape);
        range.target = GL_TEXTURE_2D_MULTISAMPLE;
        levelCount = 1;
        break;
    case D3D11_SRV_DIMENSION_TEXTURE2DMSARRAY: {
        D3D11_TEX2DMS_ARRAY_SRV& view = desc.Texture2DMSArray;
        if (!multisampled) return wrongDimension(check, int(desc.ViewDimension), shape);
        if (HRESULT slices = resolveSlices(check, shape.arraySize, view.FirstArraySlice, view.ArraySize);
            FAILED(slices)) {
            return slices;
        }
        range.target = GL_TEXTURE_2D_MULTISAMPLE_ARRAY;
        levelCount = 1;
        range.firstSlice = view.FirstArraySlice;
        range.sliceCount = view.ArraySize;
        break;
    }
    case D3D11_SRV_DIMENSION_TEXTURE3D:
        if (shape.dimension != D3D11_RESOURCE_DIMENSION_TEXTURE3D) {
            return wrongDimension(check, int(desc.ViewDimension), shape);
        }
        range.target = GL_TEXTURE_3D;
        firstLevel = desc.Texture3D.MostDetailedMip;
        levelCount = desc.Texture3D.MipLevels;
        if (HRESULT levels = resolveLevels(check, shape, firstLevel, levelCount); FAILED(levels)) return levels;
        desc.Texture3D.MipLevels = levelCount;
        break;
    default: return check.debug.fail(E_INVALIDARG, msg::ViewUnknownDimension, check.call, int(desc.ViewDimension));
    }
    range.firstLevel = firstLevel;
    range.levelCount = levelCount;
    return S_OK;
}

HRESULT resolveRenderTargetRange(const ViewCheck& check, const TextureStorage& texture,
                                 D3D11_RENDER_TARGET_VIEW_DESC& desc, ViewRange& range) {
    const TextureShape& shape = texture.shape();
    const bool is1D = shape.dimension == D3D11_RESOURCE_DIMENSION_TEXTURE1D;
    const bool is2D = shape.dimension == D3D11_RESOURCE_DIMENSION_TEXTURE2D && shape.sampleCount == 1;
    const bool multisampled = shape.sampleCount > 1;
    range.levelCount = 1;
    range.firstSlice = 0;
    range.sliceCount = 1;
    switch (desc.ViewDimension) {
    case D3D11_RTV_DIMENSION_TEXTURE1D:
        if (!is1D || isArray(shape)) return wrongDimension(check, int(desc.ViewDimension), shape);
        range.firstLevel = desc.Texture1D.MipSlice;
        break;
    case D3D11_RTV_DIMENSION_TEXTURE1DARRAY: {
        D3D11_TEX1D_ARRAY_RTV& view = desc.Texture1DArray;
        if (!is1D) return wrongDimension(check, int(desc.ViewDimension), shape);
        if (HRESULT slices = resolveSlices(check, shape.arraySize, view.FirstArraySlice, view.ArraySize);
            FAILED(slices)) {
            return slices;
        }
        range.firstLevel = view.MipSlice;
        range.firstSlice = view.FirstArraySlice;
        range.sliceCount = view.ArraySize;
        break;
    }
    case D3D11_RTV_DIMENSION_TEXTURE2D:
        if (!is2D || isArray(shape)) return wrongDimension(check, int(desc.ViewDimension), shape);
        range.firstLevel = desc.Texture2D.MipSlice;
        break;
    case D3D11_RTV_DIMENSION_TEXTURE2DARRAY: {
        D3D11_TEX2D_ARRAY_RTV& view = desc.Texture2DArray;
        if (!is2D) return wrongDimension(check, int(desc.ViewDimension), shape);
        if (HRESULT slices = resolveSlices(check, shape.arraySize, view.FirstArraySlice, view.ArraySize);
            FAILED(slices)) {
            return slices;
        }
        range.firstLevel = view.MipSlice;
        range.firstSlice = view.FirstArraySlice;
        range.sliceCount = view.ArraySize;
        break;
    }
    case D3D11_RTV_DIMENSION_TEXTURE2DMS:
        if (!multisampled || isArray(shape)) return wrongDimension(check, int(desc.ViewDimension), shape);
        range.firstLevel = 0;
        break;
    case D3D11_RTV_DIMENSION_TEXTURE2DMSARRAY: {
        D3D11_TEX2DMS_ARRAY_RTV& view = desc.Texture2DMSArray;
        if (!multisampled) return wrongDimension(check, int(desc.ViewDimension), shape);
        if (HRESULT slices = resolveSlices(check, shape.arraySize, view.FirstArraySlice, view.ArraySize);
            FAILED(slices)) {
            return slices;
        }
        range.firstLevel = 0;
        range.firstSlice = view.FirstArraySlice;
        range.sliceCount = view.ArraySize;
        break;
    }
    case D3D11_RTV_DIMENSION_TEXTURE3D: {
        D3D11_TEX3D_RTV& view = desc.Texture3D;
        if (shape.dimension != D3D11_RESOURCE_DIMENSION_TEXTURE3D) {
            return wrongDimension(check, int(desc.ViewDimension), shape);
        }
        if (HRESULT level = checkMipSlice(check, shape, view.MipSlice); FAILED(level)) return level;
        if (HRESULT slices = resolveSlices(check, texture.depthOf(view.MipSlice), view.FirstWSlice, view.WSize,
                                           "FirstWSlice", "WSize");
            FAILED(slices)) {
            return slices;
        }
        range.target = GL_TEXTURE_3D;
        range.firstLevel = view.MipSlice;
        range.firstSlice = view.FirstWSlice;
        range.sliceCount = view.WSize;
        return S_OK;
    }
    default: return check.debug.fail(E_INVALIDARG, msg::ViewUnknownDimension, check.call, int(desc.ViewDimension));
    }
    if (HRESULT level = checkMipSlice(check, shape, range.firstLevel); FAILED(level)) return level;
    range.target = targetSliceTarget(is1D, multisampled, range.sliceCount);
    return S_OK;
}

HRESULT resolveDepthStencilRange(const ViewCheck& check, const TextureStorage& texture,
                                 D3D11_DEPTH_STENCIL_VIEW_DESC& desc, ViewRange& range) {
    const TextureShape& shape = texture.shape();
    const bool is1D = shape.dimension == D3D11_RESOURCE_DIMENSION_TEXTURE1D;
    const bool is2D = shape.dimension == D3D11_RESOURCE_DIMENSION_TEXTURE2D && shape.sampleCount == 1;
    const bool multisampled = shape.sampleCount > 1;
    range.levelCount = 1;
    range.firstSlice = 0;
    range.sliceCount = 1;
    switch (desc.ViewDimension) {
    case D3D11_DSV_DIMENSION_TEXTURE1D:
        if (!is1D || isArray(shape)) return wrongDimension(check, int(desc.ViewDimension), shape);
        range.firstLevel = desc.Texture1D.MipSlice;
        break;
    case D3D11_DSV_DIMENSION_TEXTURE1DARRAY: {
        D3D11_TEX1D_ARRAY_DSV& view = desc.Texture1DArray;
        if (!is1D) return wrongDimension(check, int(desc.ViewDimension), shape);
        if (HRESULT slices = resolveSlices(check, shape.arraySize, view.FirstArraySlice, view.ArraySize);
            FAILED(slices)) {
            return slices;
        }
        range.firstLevel = view.MipSlice;
        range.firstSlice = view.FirstArraySlice;
        range.sliceCount = view.ArraySize;
        break;
    }
    case D3D11_DSV_DIMENSION_TEXTURE2D:
        if (!is2D || isArray(shape)) return wrongDimension(check, int(desc.ViewDimension), shape);
        range.firstLevel = desc.Texture2D.MipSlice;
        break;
    case D3D11_DSV_DIMENSION_TEXTURE2DARRAY: {
        D3D11_TEX2D_ARRAY_DSV& view = desc.Texture2DArray;
        if (!is2D) return wrongDimension(check, int(desc.ViewDimension), shape);
        if (HRESULT slices = resolveSlices(check, shape.arraySize, view.FirstArraySlice, view.ArraySize);
            FAILED(slices)) {
            return slices;
        }
        range.firstLevel = view.MipSlice;
        range.firstSlice = view.FirstArraySlice;
        range.sliceCount = view.ArraySize;
        break;
    }
    case D3D11_DSV_DIMENSION_TEXTURE2DMS:
        if (!multisampled || isArray(shape)) return wrongDimension(check, int(desc.ViewDimension), shape);
        range.firstLevel = 0;
        break;
    case D3D11_DSV_DIMENSION_TEXTURE2DMSARRAY: {
        D3D11_TEX2DMS_ARRAY_DSV& view = desc.Texture2DMSArray;
        if (!multisampled) return wrongDimension(check, int(desc.ViewDimension), shape);
        if (HRESULT slices = resolveSlices(check, shape.arraySize, view.FirstArraySlice, view.ArraySize);
            FAILED(slices)) {
            return slices;
        }
        range.firstLevel = 0;
        range.firstSlice = view.FirstArraySlice;
        range.sliceCount = view.ArraySize;
        break;
    }
    default: return check.debug.fail(E_INVALIDARG, msg::ViewUnknownDimension, check.call, int(desc.ViewDimension));
    }
    if (HRESULT level = checkMipSlice(check, shape, range.firstLevel); FAILED(level)) return level;
    range.target = targetSliceTarget(is1D, multisampled, range.sliceCount);
    return S_OK;
}

}  // namespace platform::d3d11
