#include "textures/dds_resource.h"

#include <algorithm>
#include <vector>

#include "common/com_object.h"
#include "textures/texture_creation.h"

namespace platform {
namespace {

DXGI_FORMAT srgbTwinOf(DXGI_FORMAT format) {
    switch (format) {
    case DXGI_FORMAT_R8G8B8A8_UNORM: return DXGI_FORMAT_R8G8B8A8_UNORM_SRGB;
    case DXGI_FORMAT_B8G8R8A8_UNORM: return DXGI_FORMAT_B8G8R8A8_UNORM_SRGB;
    case DXGI_FORMAT_B8G8R8X8_UNORM: return DXGI_FORMAT_B8G8R8X8_UNORM_SRGB;
    case DXGI_FORMAT_BC1_UNORM: return DXGI_FORMAT_BC1_UNORM_SRGB;
    case DXGI_FORMAT_BC2_UNORM: return DXGI_FORMAT_BC2_UNORM_SRGB;
    case DXGI_FORMAT_BC3_UNORM: return DXGI_FORMAT_BC3_UNORM_SRGB;
    case DXGI_FORMAT_BC7_UNORM: return DXGI_FORMAT_BC7_UNORM_SRGB;
    default: return format;
    }
}

// The levels kept under the size limit: from the first whose every side fits.
UINT firstKeptLevel(const DdsTexture& dds, std::size_t maxSize) {
    if (maxSize == 0) return 0;
    for (UINT level = 0; level < dds.levelCount; ++level) {
        const std::size_t largest =
            std::max({dds.width >> level, dds.height >> level, dds.depth >> level, 1u});
        if (largest <= maxSize) return level;
    }
    return dds.levelCount;
}

struct Resource {
    D3D11_RESOURCE_DIMENSION dimension;
    DXGI_FORMAT format;
    UINT width, height, depth, arraySize, levels;
    bool cube;
};

HRESULT createTexture(ID3D11Device* device, const Resource& shape, const DdsLoadOptions& options, UINT bindFlags,
                      UINT miscFlags, const D3D11_SUBRESOURCE_DATA* data, ID3D11Resource** created) {
    switch (shape.dimension) {
    case D3D11_RESOURCE_DIMENSION_TEXTURE1D: {
        const D3D11_TEXTURE1D_DESC desc{shape.width, shape.levels, shape.arraySize, shape.format, options.usage,
                                        bindFlags, options.cpuAccessFlags, miscFlags};
        return device->CreateTexture1D(&desc, data, reinterpret_cast<ID3D11Texture1D**>(created));
    }
    case D3D11_RESOURCE_DIMENSION_TEXTURE3D: {
        const D3D11_TEXTURE3D_DESC desc{shape.width, shape.height, shape.depth, shape.levels, shape.format,
                                        options.usage, bindFlags, options.cpuAccessFlags, miscFlags};
        return device->CreateTexture3D(&desc, data, reinterpret_cast<ID3D11Texture3D**>(created));
    }
    default: {
        D3D11_TEXTURE2D_DESC desc{};
        desc.Width = shape.width;
        desc.Height = shape.height;
        desc.MipLevels = shape.levels;
        desc.ArraySize = shape.arraySize;
        desc.Format = shape.format;
        desc.SampleDesc.Count = 1;
        desc.Usage = options.usage;
        desc.BindFlags = bindFlags;
        desc.CPUAccessFlags = options.cpuAccessFlags;
        desc.MiscFlags = miscFlags | (shape.cube ? D3D11_RESOURCE_MISC_TEXTURECUBE : 0);
        return device->CreateTexture2D(&desc, data, reinterpret_cast<ID3D11Texture2D**>(created));
    }
    }
}

D3D11_SHADER_RESOURCE_VIEW_DESC viewOf(const Resource& shape) {
    D3D11_SHADER_RESOURCE_VIEW_DESC desc{};
    desc.Format = shape.format;
    const UINT all = UINT(-1);
    switch (shape.dimension) {
    case D3D11_RESOURCE_DIMENSION_TEXTURE1D:
        if (shape.arraySize > 1) {
            desc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE1DARRAY;
            desc.Texture1DArray = {0, all, 0, shape.arraySize};
        } else {
            desc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE1D;
            desc.Texture1D = {0, all};
        }
        break;
    case D3D11_RESOURCE_DIMENSION_TEXTURE3D:
        desc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE3D;
        desc.Texture3D = {0, all};
        break;
    default:
        if (shape.cube && shape.arraySize > 6) {
            desc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURECUBEARRAY;
            desc.TextureCubeArray = {0, all, 0, shape.arraySize / 6};
        } else if (shape.cube) {
            desc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURECUBE;
            desc.TextureCube = {0, all};
        } else if (shape.arraySize > 1) {
            desc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2DARRAY;
            desc.Texture2DArray = {0, all, 0, shape.arraySize};
        } else {
            desc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
            desc.Texture2D = {0, all};
        }
        break;
    }
    return desc;
}

// A chain is generated for a file of one level whose format the device can filter into mips,
// when a context is there to do it and the texture stays on the GPU.
bool generatesMips(ID3D11Device* device, ID3D11DeviceContext* context, const Resource& shape,
                   const DdsLoadOptions& options) {
    if (!context || shape.levels != 1 || shape.dimension == D3D11_RESOURCE_DIMENSION_TEXTURE1D) return false;
    if (options.usage != D3D11_USAGE_DEFAULT || !(options.bindFlags & D3D11_BIND_SHADER_RESOURCE)) return false;
    if (std::max({shape.width, shape.height, shape.depth}) == 1) return false;
    UINT support = 0;
    return SUCCEEDED(device->CheckFormatSupport(shape.format, &support)) &&
           (support & D3D11_FORMAT_SUPPORT_MIP_AUTOGEN);
}

}  // namespace

HRESULT createDdsResource(ID3D11Device* device, ID3D11DeviceContext* context, const DdsTexture& dds,
                          const DdsLoadOptions& options, ID3D11Resource** texture,
                          ID3D11ShaderResourceView** textureView) {
    if (texture) *texture = nullptr;
    if (textureView) *textureView = nullptr;
    if (!device || (!texture && !textureView) || dds.surfaces.size() != std::size_t(dds.levelCount) * dds.arraySize) {
        return E_INVALIDARG;
    }
    const UINT first = firstKeptLevel(dds, options.maxSize);
    if (first >= dds.levelCount) return HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED);

    Resource shape{};
    shape.dimension = static_cast<D3D11_RESOURCE_DIMENSION>(dds.dimension);
    shape.format = static_cast<DXGI_FORMAT>(dds.format);
    if (options.forceSrgb) shape.format = srgbTwinOf(shape.format);
    shape.width = std::max(1u, dds.width >> first);
    shape.height = std::max(1u, dds.height >> first);
    shape.depth = std::max(1u, dds.depth >> first);
    shape.arraySize = dds.arraySize;
    shape.levels = dds.levelCount - first;
    shape.cube = dds.cube;

    std::vector<D3D11_SUBRESOURCE_DATA> data;
    data.reserve(std::size_t(shape.levels) * shape.arraySize);
    for (UINT slice = 0; slice < dds.arraySize; ++slice) {
        for (UINT level = first; level < dds.levelCount; ++level) {
            const DdsSurface& surface = dds.surfaces[std::size_t(slice) * dds.levelCount + level];
            data.push_back({surface.data, surface.rowPitch, surface.slicePitch});
        }
    }

    // A plain 2D texture with the default flags takes the image loaders' path, whose chain of an
    // 8-bit linear level is computed on the CPU.
    const bool plain2D = shape.dimension == D3D11_RESOURCE_DIMENSION_TEXTURE2D && shape.arraySize == 1 &&
                         !shape.cube && options.usage == D3D11_USAGE_DEFAULT &&
                         options.bindFlags == D3D11_BIND_SHADER_RESOURCE && options.cpuAccessFlags == 0 &&
                         options.miscFlags == 0;
    if (plain2D) {
        TextureLevels levels;
        levels.format = shape.format;
        levels.width = shape.width;
        levels.height = shape.height;
        levels.levels = data;
        return createTextureWithView(device, context, levels, texture, textureView);
    }

    const bool generate = generatesMips(device, context, shape, options);
    Resource created = shape;
    UINT bindFlags = options.bindFlags;
    UINT miscFlags = options.miscFlags;
    if (generate) {
        created.levels = 0;  // the full chain
        bindFlags |= D3D11_BIND_RENDER_TARGET;
        miscFlags |= D3D11_RESOURCE_MISC_GENERATE_MIPS;
    }
    ID3D11Resource* resource = nullptr;
    // A generated chain cannot take initial data for levels that do not exist yet: each slice's
    // top level is uploaded afterwards.
    HRESULT result = createTexture(device, created, options, bindFlags, miscFlags, generate ? nullptr : data.data(),
                                   &resource);
    if (FAILED(result)) return result;
    auto owner = ComRef<ID3D11Resource>::adopt(resource);

    ComRef<ID3D11ShaderResourceView> view;
    if ((textureView || generate) && (bindFlags & D3D11_BIND_SHADER_RESOURCE)) {
        const D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc = viewOf(shape);
        ID3D11ShaderResourceView* createdView = nullptr;
        result = device->CreateShaderResourceView(resource, &viewDesc, &createdView);
        if (FAILED(result)) return result;
        view = ComRef<ID3D11ShaderResourceView>::adopt(createdView);
    }
    if (generate) {
        D3D11_RESOURCE_DIMENSION kind = D3D11_RESOURCE_DIMENSION_UNKNOWN;
        resource->GetType(&kind);
        UINT levels = 1;
        if (kind == D3D11_RESOURCE_DIMENSION_TEXTURE3D) {
            D3D11_TEXTURE3D_DESC desc{};
            static_cast<ID3D11Texture3D*>(resource)->GetDesc(&desc);
            levels = desc.MipLevels;
        } else {
            D3D11_TEXTURE2D_DESC desc{};
            static_cast<ID3D11Texture2D*>(resource)->GetDesc(&desc);
            levels = desc.MipLevels;
        }
        for (UINT slice = 0; slice < shape.arraySize; ++slice) {
            const D3D11_SUBRESOURCE_DATA& top = data[slice];
            context->UpdateSubresource(resource, slice * levels, nullptr, top.pSysMem, top.SysMemPitch,
                                       top.SysMemSlicePitch);
        }
        context->GenerateMips(view.get());
    }

    if (texture) *texture = owner.detach();
    if (textureView) *textureView = view.detach();
    return S_OK;
}

}  // namespace platform
