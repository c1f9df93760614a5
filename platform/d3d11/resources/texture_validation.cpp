#include "d3d11/resources/texture_validation.h"

#include <algorithm>
#include <cstdint>

#include "d3d11/resources/byte_ranges.h"
#include "d3d11/resources/resource_usage.h"
#include "d3d11/views/unordered_access_view.h"

namespace platform::d3d11 {
namespace {

constexpr UINT kTextureBindings = D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET | D3D11_BIND_DEPTH_STENCIL |
                                  D3D11_BIND_UNORDERED_ACCESS;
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

const char* creationCallOf(D3D11_RESOURCE_DIMENSION dimension) {
    switch (dimension) {
    case D3D11_RESOURCE_DIMENSION_TEXTURE1D: return "ID3D11Device::CreateTexture1D";
    case D3D11_RESOURCE_DIMENSION_TEXTURE3D: return "ID3D11Device::CreateTexture3D";
    default: return "ID3D11Device::CreateTexture2D";
    }
}

// The three rows of a rule Windows names per dimension (see TESSERA_TEXTURE_ROWS).
#define TEXTURE_ROWS(name) msg::name##1D, msg::name##2D, msg::name##3D

// Rejects the creation with the row of the texture's dimension; the text names its call.
template <Message oneD, Message twoD, Message threeD, typename... Args>
HRESULT reject(DebugLayer& debug, D3D11_RESOURCE_DIMENSION dimension, MessageTag<oneD> row1D, MessageTag<twoD> row2D,
               MessageTag<threeD> row3D, Args... arguments) {
    const char* call = creationCallOf(dimension);
    switch (dimension) {
    case D3D11_RESOURCE_DIMENSION_TEXTURE1D: return debug.fail(E_INVALIDARG, row1D, call, arguments...);
    case D3D11_RESOURCE_DIMENSION_TEXTURE3D: return debug.fail(E_INVALIDARG, row3D, call, arguments...);
    default: return debug.fail(E_INVALIDARG, row2D, call, arguments...);
    }
}

HRESULT checkBindings(DebugLayer& debug, D3D11_RESOURCE_DIMENSION dimension, const FormatInfo& format, UINT bindFlags) {
    if ((bindFlags & ~kTextureBindings) != 0) {
        return reject(debug, dimension, TEXTURE_ROWS(CreateTextureUnknownBindFlags), bindFlags);
    }
    const bool depth = (bindFlags & D3D11_BIND_DEPTH_STENCIL) != 0;
    const bool colourTarget = (bindFlags & D3D11_BIND_RENDER_TARGET) != 0;
    const bool sampled = (bindFlags & D3D11_BIND_SHADER_RESOURCE) != 0;
    const bool unorderedAccess = (bindFlags & D3D11_BIND_UNORDERED_ACCESS) != 0;
    if (depth && unorderedAccess) {
        return reject(debug, dimension, TEXTURE_ROWS(CreateTextureDepthWithUnorderedAccess), bindFlags);
    }
    // Unordered access needs a format a typed view can write, or a typeless family holding one.
    if (unorderedAccess && (format.compressed || format.aspect != FormatAspect::Color ||
                            (!format.typeless && !unorderedAccessFormat(format)))) {
        return reject(debug, dimension, TEXTURE_ROWS(CreateTextureUnorderedAccessFormat), unsigned(format.format));
    }
    if (depth && colourTarget) {
        return reject(debug, dimension, TEXTURE_ROWS(CreateTextureDepthWithRenderTarget), bindFlags);
    }
    if (depth && !depthStorageOf(format)) {
        return reject(debug, dimension, TEXTURE_ROWS(CreateTextureDepthFormat), unsigned(format.format));
    }
    if (format.typeless) {
        // A typeless texture is bound through views of a typed member of its family.
        if (colourTarget && (format.compressed || format.aspect != FormatAspect::Color)) {
            return reject(debug, dimension, TEXTURE_ROWS(CreateTextureRenderTargetTypelessFormat),
                          unsigned(format.format));
        }
        return S_OK;
    }
    if (colourTarget && !format.allows(FormatUse::RenderTarget)) {
        return reject(debug, dimension, TEXTURE_ROWS(CreateTextureRenderTargetFormat), unsigned(format.format));
    }
    if (sampled && !format.allows(FormatUse::Sampled)) {
        return reject(debug, dimension, TEXTURE_ROWS(CreateTextureShaderResourceFormat), unsigned(format.format));
    }
    return S_OK;
}

HRESULT checkInitialData(DebugLayer& debug, const TextureShape& shape, UINT levels, const FormatInfo& format,
                         const D3D11_SUBRESOURCE_DATA* initialData) {
    const D3D11_RESOURCE_DIMENSION dimension = shape.dimension;
    for (UINT slice = 0; slice < shape.arraySize; ++slice) {
        for (UINT level = 0; level < levels; ++level) {
            const UINT subresource = slice * levels + level;
            const D3D11_SUBRESOURCE_DATA& data = initialData[subresource];
            const UINT width = std::max(1u, shape.width >> level);
            const UINT rows = rowCountOf(format, std::max(1u, shape.height >> level));
            const UINT depth = std::max(1u, shape.depth >> level);
            if (!data.pSysMem) {
                return reject(debug, dimension, TEXTURE_ROWS(CreateTextureNullInitialMemory), subresource);
            }
            if (rows > 1 && data.SysMemPitch < rowPitchOf(format, width)) {
                return reject(debug, dimension, TEXTURE_ROWS(CreateTextureInitialRowPitch), subresource,
                              data.SysMemPitch, rowPitchOf(format, width), level);
            }
            const UINT rowPitch = rows > 1 ? data.SysMemPitch : rowPitchOf(format, width);
            const std::uint64_t sliceBytes = std::uint64_t(rowPitch) * rows;
            if (depth > 1 && data.SysMemSlicePitch < sliceBytes) {
                return reject(debug, dimension, TEXTURE_ROWS(CreateTextureInitialSlicePitch), subresource,
                              data.SysMemSlicePitch, static_cast<unsigned long long>(sliceBytes), level);
            }
        }
    }
    return S_OK;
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

HRESULT validateTexture(DebugLayer& debug, const TextureShape& shape, DXGI_FORMAT formatName,
                        const D3D11_SUBRESOURCE_DATA* initialData, const FormatInfo** storage) {
    const char* call = creationCallOf(shape.dimension);
    const D3D11_RESOURCE_DIMENSION dimension = shape.dimension;
    const UINT fullChain = fullMipChain(shape.width, shape.height, shape.depth);
    if (shape.mipLevels > fullChain) {
        return reject(debug, dimension, TEXTURE_ROWS(CreateTextureMipLevels), shape.mipLevels, fullChain, shape.width,
                      shape.height, shape.depth);
    }
    if ((shape.miscFlags & ~kTextureMiscFlags) != 0) {
        return reject(debug, dimension, TEXTURE_ROWS(CreateTextureUnknownMiscFlags), shape.miscFlags);
    }

    const FormatInfo* format = findFormat(formatName);
    if (!format || !format->allows(FormatUse::Texture)) {
        return debug.fail(E_INVALIDARG, msg::CreateTextureUnknownFormat, call, unsigned(formatName));
    }
    if (format->compressed) {
        // Block-compressed images are made of whole 4x4 blocks, never one-dimensional; GL holds
        // volumes of BPTC blocks (BC6H, BC7) only.
        if (shape.dimension == D3D11_RESOURCE_DIMENSION_TEXTURE1D) {
            return debug.fail(E_INVALIDARG, msg::CreateTexture1DBlockCompressed, call, unsigned(formatName));
        }
        if (shape.width % 4 != 0 || shape.height % 4 != 0) {
            return reject(debug, dimension, TEXTURE_ROWS(CreateTextureBlockAlignment), shape.width, shape.height,
                          unsigned(formatName));
        }
    }
    const HRESULT bindings = checkBindings(debug, shape.dimension, *format, shape.bindFlags);
    if (FAILED(bindings)) return bindings;
    if ((shape.bindFlags & D3D11_BIND_DEPTH_STENCIL) && shape.dimension == D3D11_RESOURCE_DIMENSION_TEXTURE3D) {
        return debug.fail(E_INVALIDARG, msg::CreateTexture3DDepthBinding, call);
    }
    if ((shape.bindFlags & D3D11_BIND_UNORDERED_ACCESS) && shape.sampleCount > 1) {
        return debug.fail(E_INVALIDARG, msg::CreateTextureMultisampledUnorderedAccess, call);
    }
    if (shape.dimension == D3D11_RESOURCE_DIMENSION_TEXTURE3D &&
        (!format->volume || format->aspect != FormatAspect::Color)) {
        return debug.fail(E_INVALIDARG, msg::CreateTexture3DFormat, call, unsigned(formatName));
    }
    if (shape.miscFlags & D3D11_RESOURCE_MISC_GENERATE_MIPS) {
        constexpr UINT kBoth = D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE;
        if ((shape.bindFlags & kBoth) != kBoth) {
            return debug.fail(E_INVALIDARG, msg::CreateTextureGenerateMipsBindings, call, shape.bindFlags);
        }
        if (format->compressed) {
            return debug.fail(E_INVALIDARG, msg::CreateTextureGenerateMipsBlockCompressed, call, unsigned(formatName));
        }
        // Mips are filtered: integer formats and those no target renders cannot have them generated.
        if (!format->typeless && (format->integer || !format->allows(FormatUse::RenderTarget))) {
            return debug.fail(E_INVALIDARG, msg::CreateTextureGenerateMipsFormat, call, unsigned(formatName));
        }
    }
    if (shape.miscFlags & D3D11_RESOURCE_MISC_TEXTURECUBE) {
        // A cube is six square faces, a cube array a whole number of cubes.
        if (shape.dimension != D3D11_RESOURCE_DIMENSION_TEXTURE2D) {
            return debug.fail(E_INVALIDARG, msg::CreateTextureCubeNot2D, call);
        }
        if (shape.width != shape.height) {
            return debug.fail(E_INVALIDARG, msg::CreateTextureCubeNotSquare, call, shape.width, shape.height);
        }
        if (shape.arraySize % 6 != 0) {
            return debug.fail(E_INVALIDARG, msg::CreateTextureCubeArraySize, call, shape.arraySize);
        }
        if (shape.width > D3D11_REQ_TEXTURECUBE_DIMENSION) {
            return debug.fail(E_INVALIDARG, msg::CreateTextureCubeTooLarge, call, shape.width,
                              unsigned(D3D11_REQ_TEXTURECUBE_DIMENSION));
        }
    }
    const HRESULT usage =
        validateUsage(debug, call, shape.usage, shape.cpuAccessFlags, shape.bindFlags, initialData != nullptr);
    if (FAILED(usage)) return usage;
    if (shape.usage == D3D11_USAGE_DYNAMIC && shape.mipLevels != 1) {
        return reject(debug, dimension, TEXTURE_ROWS(CreateTextureDynamicMipLevels), shape.mipLevels);
    }
    const UINT levels = shape.mipLevels ? shape.mipLevels : fullChain;
    const std::uint64_t bytes = resourceBytes(shape, levels, *format);
    if (bytes > kMaxResourceBytes) {
        return reject(debug, dimension, TEXTURE_ROWS(CreateTextureTooLarge), static_cast<unsigned long long>(bytes),
                      static_cast<unsigned long long>(kMaxResourceBytes));
    }
    if (initialData) {
        const HRESULT data = checkInitialData(debug, shape, levels, *format, initialData);
        if (FAILED(data)) return data;
    }
    *storage = (shape.bindFlags & D3D11_BIND_DEPTH_STENCIL) ? depthStorageOf(*format) : format;
    return S_OK;
}

}  // namespace platform::d3d11
