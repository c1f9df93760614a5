// Map, Unmap and the updates on a deferred context. The bytes the application writes or passes
// are copied into the command list and uploaded when it is executed: a map hands out memory of
// the context's own, and Unmap records the upload of what was written into it.
#include <cstdint>
#include <cstring>
#include <new>

#include "d3d11/resources/buffer.h"
#include "d3d11/context/context.h"
#include "d3d11/deferred/deferred_context.h"
#include "d3d11/deferred/recorded_arguments.h"
#include "d3d11/resources/resource_usage.h"
#include "d3d11/resources/texture_resource.h"

namespace platform::d3d11 {
namespace {

using Context = ImmediateContext;

constexpr const char* kMap = "ID3D11DeviceContext::Map";

bool isBuffer(ID3D11Resource* resource) {
    D3D11_RESOURCE_DIMENSION dimension = D3D11_RESOURCE_DIMENSION_UNKNOWN;
    resource->GetType(&dimension);
    return dimension == D3D11_RESOURCE_DIMENSION_BUFFER;
}

// The tightly packed layout of a subresource, or of a box of one.
struct SubresourceLayout {
    D3D11_USAGE usage = D3D11_USAGE_DEFAULT;
    UINT cpuAccessFlags = 0;
    UINT bindFlags = 0;
    bool buffer = false;
    UINT rowBytes = 0;
    UINT rows = 1;
    UINT slices = 1;
};

// False when the resource has no such subresource.
bool layoutOf(ID3D11Resource* resource, UINT subresource, SubresourceLayout& layout) {
    if (isBuffer(resource)) {
        D3D11_BUFFER_DESC desc{};
        static_cast<ID3D11Buffer*>(resource)->GetDesc(&desc);
        layout = SubresourceLayout{desc.Usage, desc.CPUAccessFlags, desc.BindFlags, true, desc.ByteWidth, 1, 1};
        return subresource == 0;
    }
    const TextureStorage* texture = textureStorageOf(resource);
    if (!texture || subresource >= texture->subresourceCount()) return false;
    const UINT level = texture->levelOf(subresource);
    layout = SubresourceLayout{texture->shape().usage,
                               texture->shape().cpuAccessFlags,
                               texture->shape().bindFlags,
                               false,
                               rowPitchOf(texture->format(), texture->widthOf(level)),
                               rowCountOf(texture->format(), texture->heightOf(level)),
                               texture->depthOf(level)};
    return true;
}

}  // namespace

HRESULT STDMETHODCALLTYPE DeferredContext::Map(ID3D11Resource* pResource, UINT Subresource, D3D11_MAP MapType,
                                               UINT MapFlags, D3D11_MAPPED_SUBRESOURCE* pMappedResource) {
    if (pMappedResource) *pMappedResource = D3D11_MAPPED_SUBRESOURCE{};
    if (!pResource) return debug().fail(E_INVALIDARG, msg::MapNullResource, kMap);
    if (!pMappedResource) return debug().fail(E_INVALIDARG, msg::MapNullOut, kMap);
    if ((MapFlags & ~UINT(D3D11_MAP_FLAG_DO_NOT_WAIT)) != 0) {
        return debug().fail(E_INVALIDARG, msg::MapUnknownFlags, kMap, MapFlags);
    }
    if (MapType != D3D11_MAP_WRITE_DISCARD && MapType != D3D11_MAP_WRITE_NO_OVERWRITE) {
        return debug().fail(E_INVALIDARG, msg::DeferredMapType, kMap, int(MapType));
    }
    SubresourceLayout layout;
    if (!layoutOf(pResource, Subresource, layout)) {
        return debug().fail(E_INVALIDARG, msg::DeferredMapSubresource, kMap, Subresource);
    }
    if (!mapTypeAllowed(layout.usage, layout.cpuAccessFlags, MapType)) {
        return debug().fail(E_INVALIDARG, msg::DeferredMapNotDynamic, kMap, int(MapType));
    }
    // The device reports neither MapNoOverwriteOnDynamicConstantBuffer nor
    // MapNoOverwriteOnDynamicBufferSRV, so only vertex and index buffers map without overwriting.
    if (MapType == D3D11_MAP_WRITE_NO_OVERWRITE &&
        (!layout.buffer || (layout.bindFlags & (D3D11_BIND_CONSTANT_BUFFER | D3D11_BIND_SHADER_RESOURCE)))) {
        return debug().fail(E_INVALIDARG, msg::DeferredMapNoOverwriteResource, kMap);
    }
    const SubresourceKey key{pResource, Subresource};
    if (pendingMaps.count(key)) return debug().fail(E_INVALIDARG, msg::DeferredMapAlreadyMapped, kMap);

    const std::uint64_t slicePitch = std::uint64_t(layout.rowBytes) * layout.rows;
    const std::uint64_t size = slicePitch * layout.slices;
    if (slicePitch > UINT32_MAX) return debug().fail(E_OUTOFMEMORY, msg::DeferredMapTooLarge, kMap);
    std::shared_ptr<std::vector<unsigned char>> bytes;
    if (MapType == D3D11_MAP_WRITE_NO_OVERWRITE) {
        // Writing without overwriting continues from the contents this command list last gave
        // the buffer, so the command list must have discarded it first.
        const auto discarded = discardedBuffers.find(pResource);
        if (discarded == discardedBuffers.end()) {
            return debug().fail(D3D11_ERROR_DEFERRED_CONTEXT_MAP_WITHOUT_INITIAL_DISCARD,
                                msg::DeferredMapWithoutInitialDiscard, kMap);
        }
        bytes = discarded->second;
    }
    try {
        bytes = bytes ? std::make_shared<std::vector<unsigned char>>(*bytes)
                      : std::make_shared<std::vector<unsigned char>>(size_t(size));
    } catch (const std::bad_alloc&) {
        return debug().fail(E_OUTOFMEMORY, msg::DeferredMapOutOfMemory, kMap, static_cast<unsigned long long>(size));
    }
    pendingMaps[key] = PendingMap{ComRef<ID3D11Resource>::share(pResource), MapType, bytes, layout.rowBytes,
                                  UINT(slicePitch), layout.rowBytes, layout.rows, layout.slices};
    pMappedResource->pData = bytes->data();
    pMappedResource->RowPitch = layout.rowBytes;
    pMappedResource->DepthPitch = UINT(slicePitch);
    return S_OK;
}

void STDMETHODCALLTYPE DeferredContext::Unmap(ID3D11Resource* pResource, UINT Subresource) {
    const auto found = pendingMaps.find(SubresourceKey{pResource, Subresource});
    if (found == pendingMaps.end()) {
        return debug().report(msg::DeferredUnmapNotMapped, Subresource);
    }
    const PendingMap mapped = std::move(found->second);
    pendingMaps.erase(found);
    if (isBuffer(pResource)) discardedBuffers[pResource] = mapped.bytes;
    record([mapped, Subresource](Context& context) {
        D3D11_MAPPED_SUBRESOURCE target{};
        if (FAILED(context.Map(mapped.resource.get(), Subresource, mapped.type, 0, &target))) return;
        const unsigned char* source = mapped.bytes->data();
        auto* destination = static_cast<unsigned char*>(target.pData);
        for (UINT slice = 0; slice < mapped.slices; ++slice) {
            for (UINT row = 0; row < mapped.rows; ++row) {
                std::memcpy(destination + size_t(slice) * target.DepthPitch + size_t(row) * target.RowPitch,
                            source + size_t(slice) * mapped.depthPitch + size_t(row) * mapped.rowPitch,
                            mapped.rowBytes);
            }
        }
        context.Unmap(mapped.resource.get(), Subresource);
    });
}

void STDMETHODCALLTYPE DeferredContext::UpdateSubresource(ID3D11Resource* pDstResource, UINT DstSubresource,
                                                          const D3D11_BOX* pDstBox, const void* pSrcData,
                                                          UINT SrcRowPitch, UINT SrcDepthPitch) {
    recordUpdate(pDstResource, DstSubresource, pDstBox, pSrcData, SrcRowPitch, SrcDepthPitch, 0);
}

void STDMETHODCALLTYPE DeferredContext::UpdateSubresource1(ID3D11Resource* pDstResource, UINT DstSubresource,
                                                           const D3D11_BOX* pDstBox, const void* pSrcData,
                                                           UINT SrcRowPitch, UINT SrcDepthPitch, UINT CopyFlags) {
    recordUpdate(pDstResource, DstSubresource, pDstBox, pSrcData, SrcRowPitch, SrcDepthPitch, CopyFlags);
}

// The source bytes an update reads are those its box covers: rows of rowPitch and slices of
// depthPitch bytes, the last row only as wide as the box.
void DeferredContext::recordUpdate(ID3D11Resource* resource, UINT subresource, const D3D11_BOX* box, const void* data,
                                   UINT rowPitch, UINT depthPitch, UINT copyFlags) {
    constexpr const char* kCall = "ID3D11DeviceContext::UpdateSubresource";
    if (!resource || !data) return debug().report(msg::DeferredUpdateNullArgument, kCall);
    // An empty box updates nothing.
    if (box && (box->left >= box->right || box->top >= box->bottom || box->front >= box->back)) return;
    SubresourceLayout layout;
    if (!layoutOf(resource, subresource, layout)) {
        return debug().report(msg::DeferredUpdateSubresource, kCall, subresource);
    }
    std::uint64_t size = layout.rowBytes;
    if (layout.buffer) {
        if (box && (box->right > layout.rowBytes || box->bottom > 1 || box->back > 1)) {
            return debug().report(msg::DeferredUpdateBufferBox, kCall);
        }
        if (box) size = box->right - box->left;
    } else {
        TexelBox texels;
        const TextureStorage& texture = *textureStorageOf(resource);
        if (!texture.boxOf(subresource, box, texels)) {
            return debug().report(msg::DeferredUpdateTextureBox, kCall);
        }
        const UINT rows = rowCountOf(texture.format(), texels.height);
        size = std::uint64_t(texels.depth - 1) * depthPitch + std::uint64_t(rows - 1) * rowPitch +
               rowPitchOf(texture.format(), texels.width);
    }
    std::shared_ptr<std::vector<unsigned char>> bytes;
    try {
        const auto* source = static_cast<const unsigned char*>(data);
        bytes = std::make_shared<std::vector<unsigned char>>(source, source + size);
    } catch (const std::bad_alloc&) {
        return debug().report(msg::DeferredUpdateOutOfMemory, kCall);
    }
    record([destination = hold(resource), subresource, copiedBox = copyOf(box, 1), bytes, rowPitch, depthPitch,
            copyFlags](Context& context) {
        if (copyFlags == 0) {
            context.UpdateSubresource(destination.get(), subresource, copiedBox.get(), bytes->data(), rowPitch,
                                      depthPitch);
        } else {
            context.UpdateSubresource1(destination.get(), subresource, copiedBox.get(), bytes->data(), rowPitch,
                                       depthPitch, copyFlags);
        }
    });
}

}  // namespace platform::d3d11
