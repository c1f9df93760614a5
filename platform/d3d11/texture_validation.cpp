#include "d3d11/texture_validation.h"

#include <algorithm>
#include <cstdint>

#include "d3d11/byte_ranges.h"
#include "d3d11/resource_usage.h"

namespace platform::d3d11 {
namespace {

constexpr UINT kTextureBindings = D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET | D3D11_BIND_DEPTH_STENCIL;
constexpr UINT kTextureMiscFlags = D3D11_RESOURCE_MISC_GENERATE_MIPS | D3D11_RESOURCE_MISC_SHARED |
                                   D3D11_RESOURCE_MISC_TEXTURECUBE | D3D11_RESOURCE_MISC_RESOURCE_CLAMP |
                                   D3D11_RESOURCE_MISC_SHARED_KEYEDMUTEX | D3D11_RESOURCE_MISC_GDI_COMPATIBLE;

// The storage of a texture bound as a depth-stencil target: its depth format, or the depth member
// of its typeless family. Null when the format has no depth interpretation.
const FormatInfo* depthStorageOf(const FormatInfo& format) {
    if (format.aspect != FormatAspect::Color) return &format;
    if (format.format == DXGI_FORMAT_R32_TYPELESS) return findFormat(DXGI_FORMAT_D32_FLOAT);
    if (format.format == DXGI_FORMAT_R16_TYPELESS) return findFormat(DXGI_FORMAT_D16_UNORM);
    return nullptr;
}

bool bindingsAllowed(const FormatInfo& format, UINT bindFlags) {
    if ((bindFlags & ~kTextureBindings) != 0) return false;
    const bool depth = (bindFlags & D3D11_BIND_DEPTH_STENCIL) != 0;
    const bool colourTarget = (bindFlags & D3D11_BIND_RENDER_TARGET) != 0;
    const bool sampled = (bindFlags & D3D11_BIND_SHADER_RESOURCE) != 0;
    if (depth && colourTarget) return false;
    if (depth && !depthStorageOf(format)) return false;
    if (format.typeless) {
        // A typeless texture is bound through views of a typed member of its family.
        return !(colourTarget && (format.compressed || format.aspect != FormatAspect::Color));
    }
    if (colourTarget && !format.allows(FormatUse::RenderTarget)) return false;
    if (sampled && !format.allows(FormatUse::Sampled)) return false;
    return true;
}

bool initialDataValid(const TextureShape& shape, UINT levels, const FormatInfo& format,
                      const D3D11_SUBRESOURCE_DATA* initialData) {
    for (UINT slice = 0; slice < shape.arraySize; ++slice) {
        for (UINT level = 0; level < levels; ++level) {
            const D3D11_SUBRESOURCE_DATA& data = initialData[slice * levels + level];
            const UINT width = std::max(1u, shape.width >> level);
            const UINT rows = rowCountOf(format, std::max(1u, shape.height >> level));
            const UINT depth = std::max(1u, shape.depth >> level);
            if (!data.pSysMem) return false;
            if (rows > 1 && data.SysMemPitch < rowPitchOf(format, width)) return false;
            const UINT rowPitch = rows > 1 ? data.SysMemPitch : rowPitchOf(format, width);
            if (depth > 1 && data.SysMemSlicePitch < std::uint64_t(rowPitch) * rows) return false;
        }
    }
    return true;
}

// The bytes of every subresource, summed in 64 bits so that no size wraps before it is capped.
std::uint64_t resourceBytes(const TextureShape& shape, UINT levels, const FormatInfo& format) {
    std::uint64_t bytes = 0;
    for (UINT level = 0; level < levels; ++level) {
        bytes += std::uint64_t(rowPitchOf(format, std::max(1u, shape.width >> level))) *
                 rowCountOf(format, std::max(1u, shape.height >> level)) * std::max(1u, shape.depth >> level);
    }
    return bytes * shape.arraySize;
}

}  // namespace

UINT fullMipChain(UINT width, UINT height, UINT depth) {
    UINT levels = 1;
    for (UINT size = std::max({width, height, depth}); size > 1; size /= 2) ++levels;
    return levels;
}

HRESULT validateTexture(const TextureShape& shape, DXGI_FORMAT formatName, const D3D11_SUBRESOURCE_DATA* initialData,
                        const FormatInfo** storage) {
    const UINT fullChain = fullMipChain(shape.width, shape.height, shape.depth);
    if (shape.mipLevels > fullChain) return E_INVALIDARG;
    if ((shape.miscFlags & ~kTextureMiscFlags) != 0) return E_INVALIDARG;

    const FormatInfo* format = findFormat(formatName);
    if (!format || !format->allows(FormatUse::Texture)) return E_INVALIDARG;
    if (format->compressed) {
        // Block-compressed images are 2D, in whole blocks (GL keeps S3TC blocks out of volumes).
        if (shape.dimension != D3D11_RESOURCE_DIMENSION_TEXTURE2D) return E_INVALIDARG;
        if (shape.width % 4 != 0 || shape.height % 4 != 0) return E_INVALIDARG;
    }
    if (!bindingsAllowed(*format, shape.bindFlags)) return E_INVALIDARG;
    if ((shape.bindFlags & D3D11_BIND_DEPTH_STENCIL) && shape.dimension == D3D11_RESOURCE_DIMENSION_TEXTURE3D) {
        return E_INVALIDARG;
    }
    if ((shape.miscFlags & D3D11_RESOURCE_MISC_GENERATE_MIPS) &&
        ((shape.bindFlags & (D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE)) !=
             (D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE) ||
         format->compressed)) {
        return E_INVALIDARG;
    }
    if (shape.miscFlags & D3D11_RESOURCE_MISC_TEXTURECUBE) {
        // A cube is six square faces, a cube array a whole number of cubes.
        if (shape.dimension != D3D11_RESOURCE_DIMENSION_TEXTURE2D) return E_INVALIDARG;
        if (shape.width != shape.height || shape.arraySize % 6 != 0) return E_INVALIDARG;
        if (shape.width > D3D11_REQ_TEXTURECUBE_DIMENSION) return E_INVALIDARG;
    }
    const HRESULT usage = validateUsage(shape.usage, shape.cpuAccessFlags, shape.bindFlags, initialData != nullptr);
    if (FAILED(usage)) return usage;
    if (shape.usage == D3D11_USAGE_DYNAMIC && shape.mipLevels != 1) return E_INVALIDARG;
    if (resourceBytes(shape, shape.mipLevels ? shape.mipLevels : fullChain, *format) > kMaxResourceBytes) {
        return E_INVALIDARG;
    }
    if (initialData && !initialDataValid(shape, shape.mipLevels ? shape.mipLevels : fullChain, *format, initialData)) {
        return E_INVALIDARG;
    }
    *storage = (shape.bindFlags & D3D11_BIND_DEPTH_STENCIL) ? depthStorageOf(*format) : format;
    return S_OK;
}

}  // namespace platform::d3d11
