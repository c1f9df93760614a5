#include "d3d11/texture.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "d3d11/context.h"
#include "d3d11/device.h"
#include "d3d11/resource_usage.h"

namespace platform::d3d11 {
namespace {

constexpr UINT kTextureBindings = D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET | D3D11_BIND_DEPTH_STENCIL;

UINT fullMipChain(UINT width, UINT height) {
    UINT levels = 1;
    for (UINT size = std::max(width, height); size > 1; size /= 2) ++levels;
    return levels;
}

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

HRESULT validate(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
                 const FormatInfo** storage) {
    if (!desc) return E_INVALIDARG;
    if (desc->Width == 0 || desc->Height == 0 || desc->Width > D3D11_REQ_TEXTURE2D_U_OR_V_DIMENSION ||
        desc->Height > D3D11_REQ_TEXTURE2D_U_OR_V_DIMENSION) {
        return E_INVALIDARG;
    }
    if (desc->ArraySize == 0 || desc->ArraySize > D3D11_REQ_TEXTURE2D_ARRAY_AXIS_DIMENSION) return E_INVALIDARG;
    if (desc->MipLevels > fullMipChain(desc->Width, desc->Height)) return E_INVALIDARG;
    if (desc->SampleDesc.Count != 1 || desc->SampleDesc.Quality != 0) return E_INVALIDARG;

    const FormatInfo* format = findFormat(desc->Format);
    if (!format || !format->allows(FormatUse::Texture)) return E_INVALIDARG;
    if (format->compressed && (desc->Width % 4 != 0 || desc->Height % 4 != 0)) return E_INVALIDARG;
    if (!bindingsAllowed(*format, desc->BindFlags)) return E_INVALIDARG;
    if ((desc->MiscFlags & D3D11_RESOURCE_MISC_GENERATE_MIPS) &&
        ((desc->BindFlags & (D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE)) !=
             (D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE) ||
         format->compressed)) {
        return E_INVALIDARG;
    }
    const HRESULT usage = validateUsage(desc->Usage, desc->CPUAccessFlags, desc->BindFlags, initialData != nullptr);
    if (FAILED(usage)) return usage;
    if (desc->Usage == D3D11_USAGE_DYNAMIC && desc->MipLevels != 1) return E_INVALIDARG;
    // Texture arrays and cube maps are not offered by this layer.
    if (desc->ArraySize != 1 || (desc->MiscFlags & D3D11_RESOURCE_MISC_TEXTURECUBE)) return E_NOTIMPL;

    if (initialData) {
        const UINT levels = desc->MipLevels ? desc->MipLevels : fullMipChain(desc->Width, desc->Height);
        for (UINT level = 0; level < levels; ++level) {
            const D3D11_SUBRESOURCE_DATA& data = initialData[level];
            const UINT width = std::max(1u, desc->Width >> level);
            const UINT height = std::max(1u, desc->Height >> level);
            if (!data.pSysMem) return E_INVALIDARG;
            if (rowCountOf(*format, height) > 1 && data.SysMemPitch < rowPitchOf(*format, width)) return E_INVALIDARG;
        }
    }
    *storage = (desc->BindFlags & D3D11_BIND_DEPTH_STENCIL) ? depthStorageOf(*format) : format;
    return S_OK;
}

// Copies a rectangle of elements (texels, or 4x4 blocks) between two row-addressed images.
void copyRows(const unsigned char* source, UINT sourcePitch, unsigned char* destination, UINT destinationPitch,
              UINT rowBytes, UINT rows) {
    for (UINT row = 0; row < rows; ++row) {
        std::memcpy(destination + size_t(row) * destinationPitch, source + size_t(row) * sourcePitch, rowBytes);
    }
}

}  // namespace

HRESULT Texture2D::create(Device& device, const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
                          ID3D11Texture2D** texture) {
    if (texture) *texture = nullptr;
    const FormatInfo* storage = nullptr;
    const HRESULT valid = validate(desc, initialData, &storage);
    if (FAILED(valid)) return valid;
    if (!texture) return S_FALSE;
    D3D11_TEXTURE2D_DESC resolved = *desc;
    if (resolved.MipLevels == 0) resolved.MipLevels = fullMipChain(desc->Width, desc->Height);
    Texture2D* created = new (std::nothrow) Texture2D(device, resolved, *storage, initialData);
    if (!created) return E_OUTOFMEMORY;
    *texture = created;
    return S_OK;
}

Texture2D::Texture2D(Device& device, const D3D11_TEXTURE2D_DESC& desc, const FormatInfo& storage,
                     const D3D11_SUBRESOURCE_DATA* initialData)
    : Resource(device, desc), storageFormat(storage), mappedLevels(desc.MipLevels, false) {
    if (desc.Usage == D3D11_USAGE_STAGING || desc.Usage == D3D11_USAGE_DYNAMIC) {
        cpuLevels.resize(desc.MipLevels);
        for (UINT level = 0; level < desc.MipLevels; ++level) {
            cpuLevels[level].assign(levelBytes(level), 0);
            if (initialData) {
                copyRows(static_cast<const unsigned char*>(initialData[level].pSysMem), initialData[level].SysMemPitch,
                         cpuLevels[level].data(), tightRowPitch(level), tightRowPitch(level),
                         rowCountOf(storage, heightOf(level)));
            }
        }
    }
    if (!onGpu() || !initialData) return;
    for (UINT level = 0; level < desc.MipLevels; ++level) {
        upload(level, 0, 0, widthOf(level), heightOf(level), initialData[level].pSysMem,
               rowCountOf(storage, heightOf(level)) > 1 ? initialData[level].SysMemPitch : tightRowPitch(level));
    }
}

Texture2D::~Texture2D() {
    if (!texture) return;
    device().immediateContext().forgetTexture(texture);
    glDeleteTextures(1, &texture);
}

GLuint Texture2D::glName() {
    if (texture == 0 && onGpu()) {
        glCreateTextures(GL_TEXTURE_2D, 1, &texture);
        glTextureStorage2D(texture, description.MipLevels, storageFormat.internalFormat, description.Width,
                           description.Height);
    }
    return texture;
}

UINT Texture2D::widthOf(UINT level) const { return std::max(1u, description.Width >> level); }
UINT Texture2D::heightOf(UINT level) const { return std::max(1u, description.Height >> level); }
UINT Texture2D::tightRowPitch(UINT level) const { return rowPitchOf(storageFormat, widthOf(level)); }
size_t Texture2D::levelBytes(UINT level) const {
    return size_t(tightRowPitch(level)) * rowCountOf(storageFormat, heightOf(level));
}

void Texture2D::upload(UINT level, UINT x, UINT y, UINT width, UINT height, const void* data, UINT rowPitch) {
    const UINT rowBytes = rowPitchOf(storageFormat, width);
    const UINT rows = rowCountOf(storageFormat, height);
    const bool packedDepthStencil = storageFormat.internalFormat == GL_DEPTH24_STENCIL8;
    const void* pixels = data;
    std::vector<unsigned char> repacked;
    if (rowPitch != rowBytes || packedDepthStencil) {
        repacked.resize(size_t(rowBytes) * rows);
        copyRows(static_cast<const unsigned char*>(data), rowPitch, repacked.data(), rowBytes, rowBytes, rows);
        if (packedDepthStencil) depthStencilTexelsToGl(repacked.data(), size_t(width) * height);
        pixels = repacked.data();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (storageFormat.compressed) {
        glCompressedTextureSubImage2D(glName(), level, x, y, width, height, storageFormat.internalFormat,
                                      GLsizei(size_t(rowBytes) * rows), pixels);
    } else {
        glTextureSubImage2D(glName(), level, x, y, width, height, storageFormat.pixelFormat, storageFormat.pixelType,
                            pixels);
    }
}

void Texture2D::download(UINT level, void* destination, size_t size) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    if (storageFormat.compressed) {
        glGetCompressedTextureImage(glName(), level, GLsizei(size), destination);
        return;
    }
    glGetTextureImage(glName(), level, storageFormat.pixelFormat, storageFormat.pixelType, GLsizei(size), destination);
    if (storageFormat.internalFormat == GL_DEPTH24_STENCIL8) {
        depthStencilTexelsFromGl(destination, size_t(widthOf(level)) * heightOf(level));
    }
}

HRESULT Texture2D::map(UINT subresource, D3D11_MAP mapType, D3D11_MAPPED_SUBRESOURCE* mapped) {
    if (subresource >= subresourceCount() || mappedLevels[subresource]) return E_INVALIDARG;
    if (!mapTypeAllowed(description.Usage, description.CPUAccessFlags, mapType)) return E_INVALIDARG;
    mappedLevels[subresource] = true;
    if (mapped) {
        *mapped = D3D11_MAPPED_SUBRESOURCE{cpuLevels[subresource].data(), tightRowPitch(subresource),
                                           UINT(levelBytes(subresource))};
    }
    return S_OK;
}

void Texture2D::unmap(UINT subresource) {
    if (subresource >= subresourceCount() || !mappedLevels[subresource]) return;
    mappedLevels[subresource] = false;
    if (description.Usage == D3D11_USAGE_DYNAMIC) {
        upload(subresource, 0, 0, widthOf(subresource), heightOf(subresource), cpuLevels[subresource].data(),
               tightRowPitch(subresource));
    }
}

void Texture2D::update(UINT subresource, const D3D11_BOX* box, const void* data, UINT rowPitch) {
    if (!data || subresource >= subresourceCount()) return;
    if (description.Usage != D3D11_USAGE_DEFAULT) return;
    UINT x = 0, y = 0, width = widthOf(subresource), height = heightOf(subresource);
    if (box) {
        if (box->left >= box->right || box->top >= box->bottom || box->right > width || box->bottom > height) return;
        x = box->left;
        y = box->top;
        width = box->right - box->left;
        height = box->bottom - box->top;
    }
    if (rowCountOf(storageFormat, height) == 1) rowPitch = rowPitchOf(storageFormat, width);
    upload(subresource, x, y, width, height, data, rowPitch);
}

void Texture2D::copyFrom(Texture2D& source) {
    for (UINT level = 0; level < subresourceCount(); ++level) {
        if (onGpu() && source.onGpu()) {
            glCopyImageSubData(source.glName(), GL_TEXTURE_2D, level, 0, 0, 0, glName(), GL_TEXTURE_2D, level, 0, 0, 0,
                               widthOf(level), heightOf(level), 1);
        } else if (onGpu()) {
            upload(level, 0, 0, widthOf(level), heightOf(level), source.cpuLevels[level].data(), tightRowPitch(level));
        } else if (source.onGpu()) {
            source.download(level, cpuLevels[level].data(), cpuLevels[level].size());
        } else {
            cpuLevels[level] = source.cpuLevels[level];
        }
    }
}

void Texture2D::copyRegionFrom(UINT level, UINT x, UINT y, Texture2D& source, UINT sourceLevel,
                               const D3D11_BOX* sourceBox) {
    if (level >= subresourceCount() || sourceLevel >= source.subresourceCount()) return;
    D3D11_BOX box{0, 0, 0, source.widthOf(sourceLevel), source.heightOf(sourceLevel), 1};
    if (sourceBox) box = *sourceBox;
    if (box.left >= box.right || box.top >= box.bottom || box.right > source.widthOf(sourceLevel) ||
        box.bottom > source.heightOf(sourceLevel)) {
        return;
    }
    const UINT width = std::min(box.right - box.left, widthOf(level) > x ? widthOf(level) - x : 0);
    const UINT height = std::min(box.bottom - box.top, heightOf(level) > y ? heightOf(level) - y : 0);
    if (width == 0 || height == 0) return;

    if (onGpu() && source.onGpu()) {
        glCopyImageSubData(source.glName(), GL_TEXTURE_2D, sourceLevel, box.left, box.top, 0, glName(), GL_TEXTURE_2D,
                           level, x, y, 0, width, height, 1);
        return;
    }
    // Through CPU memory: the source level as tightly packed rows, then the rectangle out of it.
    std::vector<unsigned char> downloaded;
    const unsigned char* sourceImage = nullptr;
    if (source.onGpu()) {
        downloaded.resize(source.levelBytes(sourceLevel));
        source.download(sourceLevel, downloaded.data(), downloaded.size());
        sourceImage = downloaded.data();
    } else {
        sourceImage = source.cpuLevels[sourceLevel].data();
    }
    const UINT block = storageFormat.compressed ? 4 : 1;
    const UINT sourcePitch = source.tightRowPitch(sourceLevel);
    const unsigned char* corner =
        sourceImage + size_t(box.top / block) * sourcePitch + size_t(box.left / block) * storageFormat.bytesPerElement;
    if (onGpu()) {
        upload(level, x, y, width, height, corner, sourcePitch);
    } else {
        unsigned char* destination = cpuLevels[level].data() + size_t(y / block) * tightRowPitch(level) +
                                     size_t(x / block) * storageFormat.bytesPerElement;
        copyRows(corner, sourcePitch, destination, tightRowPitch(level), rowPitchOf(storageFormat, width),
                 rowCountOf(storageFormat, height));
    }
}

}  // namespace platform::d3d11
