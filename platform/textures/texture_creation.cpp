#include "textures/texture_creation.h"

#include <algorithm>

#include "common/com_object.h"
#include "textures/mip_chain.h"

namespace platform {

namespace {
bool canGenerateMips(DXGI_FORMAT format) {
    switch (format) {
    case DXGI_FORMAT_R8G8B8A8_UNORM:
    case DXGI_FORMAT_R8G8B8A8_UNORM_SRGB:
    case DXGI_FORMAT_B8G8R8A8_UNORM:
    case DXGI_FORMAT_B8G8R8A8_UNORM_SRGB:
    case DXGI_FORMAT_B8G8R8X8_UNORM:
    case DXGI_FORMAT_B8G8R8X8_UNORM_SRGB:
        return true;
    default:
        return false;
    }
}

bool isSrgb(DXGI_FORMAT format) {
    return format == DXGI_FORMAT_R8G8B8A8_UNORM_SRGB || format == DXGI_FORMAT_B8G8R8A8_UNORM_SRGB ||
           format == DXGI_FORMAT_B8G8R8X8_UNORM_SRGB;
}

// Uploads levels 1 onward from the CPU; false when they are not to be had, so the device must
// generate them.
bool uploadLevelsBelow(ID3D11DeviceContext* context, ID3D11Texture2D* texture, const TextureLevels& source) {
    if (isSrgb(source.format)) return false;
    const std::uint32_t below = fullMipCount(source.width, source.height) - 1;
    std::vector<PixelBuffer> computed;
    std::vector<D3D11_SUBRESOURCE_DATA> levels = source.levelsBelow;
    if (levels.size() != below) {
        const D3D11_SUBRESOURCE_DATA& top = source.levels.front();
        computed = mipLevelsBelow(static_cast<const std::uint8_t*>(top.pSysMem), source.width, source.height,
                                  top.SysMemPitch);
        if (computed.size() != below) return false;
        levels.clear();
        for (std::uint32_t level = 1; level <= below; ++level) {
            const UINT width = std::max<UINT>(1, source.width >> level);
            levels.push_back({computed[level - 1].data(), width * 4, 0});
        }
    }
    for (std::uint32_t level = 1; level <= below; ++level) {
        const D3D11_SUBRESOURCE_DATA& data = levels[level - 1];
        context->UpdateSubresource(texture, level, nullptr, data.pSysMem, data.SysMemPitch, 0);
    }
    return true;
}
}  // namespace

HRESULT createTextureWithView(ID3D11Device* device, ID3D11DeviceContext* context, const TextureLevels& source,
                              ID3D11Resource** texture, ID3D11ShaderResourceView** textureView) {
    if (texture) *texture = nullptr;
    if (textureView) *textureView = nullptr;
    if (!device || (!texture && !textureView) || source.levels.empty()) return E_INVALIDARG;

    const bool generateMips = context && source.levels.size() == 1 && canGenerateMips(source.format);

    D3D11_TEXTURE2D_DESC desc = {};
    desc.Width = source.width;
    desc.Height = source.height;
    desc.MipLevels = generateMips ? 0 : static_cast<UINT>(source.levels.size());
    desc.ArraySize = 1;
    desc.Format = source.format;
    desc.SampleDesc.Count = 1;
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_SHADER_RESOURCE | (generateMips ? D3D11_BIND_RENDER_TARGET : 0);
    desc.MiscFlags = generateMips ? D3D11_RESOURCE_MISC_GENERATE_MIPS : 0;

    ID3D11Texture2D* created = nullptr;
    // A generated chain cannot take initial data for levels that do not exist yet: level 0 is
    // uploaded afterwards.
    HRESULT result = device->CreateTexture2D(&desc, generateMips ? nullptr : source.levels.data(), &created);
    if (FAILED(result)) return result;
    auto createdTexture = ComRef<ID3D11Texture2D>::adopt(created);

    ComRef<ID3D11ShaderResourceView> view;
    if (textureView || generateMips) {
        D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc = {};
        viewDesc.Format = source.format;
        viewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
        viewDesc.Texture2D.MostDetailedMip = 0;
        viewDesc.Texture2D.MipLevels = static_cast<UINT>(-1);
        ID3D11ShaderResourceView* createdView = nullptr;
        result = device->CreateShaderResourceView(created, &viewDesc, &createdView);
        if (FAILED(result)) return result;
        view = ComRef<ID3D11ShaderResourceView>::adopt(createdView);
    }

    if (generateMips) {
        const D3D11_SUBRESOURCE_DATA& top = source.levels.front();
        context->UpdateSubresource(created, 0, nullptr, top.pSysMem, top.SysMemPitch, 0);
        if (!uploadLevelsBelow(context, created, source) && view) context->GenerateMips(view.get());
    }

    if (texture) *texture = createdTexture.detach();
    if (textureView) *textureView = view.detach();
    return S_OK;
}

}  // namespace platform
