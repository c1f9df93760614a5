/*
 * Validates and creates 2D textures, and finds the GL storage behind a texture of one, two or
 * three dimensions. Creation runs from the device entry point through the size, array and sample
 * checks, then copies the description into a dimension-neutral shape and hands it to the shared
 * creation code with a callback that builds the object. The storage lookup takes the opposite
 * direction, from a plain resource pointer back to the concrete class.
 */
#include "d3d11/resources/texture.h"

#include <new>

#include "d3d11/device/device.h"
#include "d3d11/gl/borrowed_gl_context.h"
#include "d3d11/gl/multisample.h"
#include "d3d11/resources/texture_1d.h"
#include "d3d11/resources/texture_3d.h"
#include "d3d11/resources/texture_creation.h"

namespace platform::d3d11 {
namespace {

// A multisampled texture is one level of DEFAULT storage, written by rendering only (no initial
// data), never a cube, with a sample count and quality the device reports for its format.
constexpr const char* kCreate = "ID3D11Device::CreateTexture2D";

// Checks that need only the description come first; the format is looked up last because the
// number of quality levels depends on it. Single-sampled textures skip the middle block but still
// pass the count, format and quality checks.
HRESULT validateSamples(DebugLayer& debug, const D3D11_TEXTURE2D_DESC& desc,
                        const D3D11_SUBRESOURCE_DATA* initialData) {
    const DXGI_SAMPLE_DESC& samples = desc.SampleDesc;
    if (samples.Count == 0 || samples.Count > kMaxMultisampleCount) {
        return debug.fail(E_INVALIDARG, msg::CreateTexture2DSampleCount, kCreate, samples.Count, kMaxMultisampleCount);
    }
    if (samples.Count > 1) {
        // Zero fails here too: in D3D it asks for a full mip chain, which a multisampled texture
        // cannot have.
        if (desc.MipLevels != 1) {
            return debug.fail(E_INVALIDARG, msg::CreateTexture2DMultisampledMips, kCreate, desc.MipLevels,
                              samples.Count);
        }
        if (initialData) {
            return debug.fail(E_INVALIDARG, msg::CreateTexture2DMultisampledData, kCreate, samples.Count);
        }
        if (desc.Usage != D3D11_USAGE_DEFAULT) {
            return debug.fail(E_INVALIDARG, msg::CreateTexture2DMultisampledUsage, kCreate, int(desc.Usage),
                              samples.Count);
        }
        if (desc.MiscFlags & (D3D11_RESOURCE_MISC_TEXTURECUBE | D3D11_RESOURCE_MISC_GENERATE_MIPS)) {
            return debug.fail(E_INVALIDARG, msg::CreateTexture2DMultisampledMiscFlags, kCreate, desc.MiscFlags,
                              samples.Count);
        }
    }
    const FormatInfo* format = findFormat(desc.Format);
    if (!format) {
        return debug.fail(E_INVALIDARG, msg::CreateTexture2DUnsupportedFormat, kCreate, unsigned(desc.Format));
    }
    // Valid qualities run from 0 to one below this number. With one level only quality 0 passes;
    // with zero levels even quality 0 fails, which is how a sample count the format does not
    // support is refused.
    const UINT qualityLevels = multisampleQualityLevels(*format, samples.Count);
    if (samples.Quality >= qualityLevels) {
        return debug.fail(E_INVALIDARG, msg::CreateTexture2DSampleQuality, kCreate, samples.Quality, qualityLevels,
                          unsigned(desc.Format), samples.Count);
    }
    return S_OK;
}

}  // namespace

HRESULT Texture2D::create(Device& device, const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
                          ID3D11Texture2D** texture) {
    // Cleared before the first check, so a caller that ignores a failure finds null rather than a
    // stale pointer.
    if (texture) *texture = nullptr;
    DebugLayer& debug = device.debugLayer();
    if (!desc) return debug.fail(E_INVALIDARG, msg::CreateTexture2DNullDesc, kCreate);
    // The limit itself is allowed: 16384 texels pass, 16385 fail.
    if (desc->Width == 0 || desc->Height == 0 || desc->Width > D3D11_REQ_TEXTURE2D_U_OR_V_DIMENSION ||
        desc->Height > D3D11_REQ_TEXTURE2D_U_OR_V_DIMENSION) {
        return debug.fail(E_INVALIDARG, msg::CreateTexture2DDimensions, kCreate, desc->Width, desc->Height,
                          unsigned(D3D11_REQ_TEXTURE2D_U_OR_V_DIMENSION));
    }
    if (desc->ArraySize == 0 || desc->ArraySize > D3D11_REQ_TEXTURE2D_ARRAY_AXIS_DIMENSION) {
        return debug.fail(E_INVALIDARG, msg::CreateTexture2DArraySize, kCreate, desc->ArraySize,
                          unsigned(D3D11_REQ_TEXTURE2D_ARRAY_AXIS_DIMENSION));
    }
    // The broken rule has already been reported, so the result is passed on without a second
    // message.
    const HRESULT samples = validateSamples(debug, *desc, initialData);
    if (FAILED(samples)) return samples;

    // Holds the values as requested, so mipLevels may still be 0 here. A cube keeps its faces in
    // arraySize: one cube is 6 slices with the cube flag set.
    TextureShape shape;
    shape.dimension = D3D11_RESOURCE_DIMENSION_TEXTURE2D;
    shape.width = desc->Width;
    shape.height = desc->Height;
    shape.arraySize = desc->ArraySize;
    shape.mipLevels = desc->MipLevels;
    shape.sampleCount = desc->SampleDesc.Count;
    shape.cube = (desc->MiscFlags & D3D11_RESOURCE_MISC_TEXTURECUBE) != 0;
    shape.usage = desc->Usage;
    shape.bindFlags = desc->BindFlags;
    shape.cpuAccessFlags = desc->CPUAccessFlags;
    shape.miscFlags = desc->MiscFlags;
    // Captures by reference, so it must run before create returns. It builds from the resolved
    // description and shape it is given, not from the caller's. The nothrow form yields null when
    // memory runs out instead of throwing through a COM call.
    const auto make = [&](const D3D11_TEXTURE2D_DESC& resolved, const TextureShape& resolvedShape,
                          const FormatInfo& storage) {
        return new (std::nothrow) Texture2D(device, resolved, resolvedShape, storage, initialData);
    };
    return createValidatedTexture(debug, shape, *desc, initialData, texture, make, msg::CreateTexture2DOutOfMemory, kCreate);
}

// The casts are unchecked and rely on GetType alone, so the resource must be one of this layer's
// own classes. A null resource or a buffer gives null, which callers have to handle. No reference
// is added: the caller must keep the resource alive while using the result.
TextureStorage* textureStorageOf(ID3D11Resource* resource) {
    if (!resource) return nullptr;
    // Starts as unknown, so the default case also covers a GetType that writes nothing.
    D3D11_RESOURCE_DIMENSION dimension = D3D11_RESOURCE_DIMENSION_UNKNOWN;
    resource->GetType(&dimension);
    switch (dimension) {
    case D3D11_RESOURCE_DIMENSION_TEXTURE1D: return &static_cast<Texture1D*>(resource)->storage();
    case D3D11_RESOURCE_DIMENSION_TEXTURE2D: return &static_cast<Texture2D*>(resource)->storage();
    case D3D11_RESOURCE_DIMENSION_TEXTURE3D: return &static_cast<Texture3D*>(resource)->storage();
    default: return nullptr;
    }
}

HRESULT STDMETHODCALLTYPE Device::CreateTexture2D(const D3D11_TEXTURE2D_DESC* pDesc,
                                                  const D3D11_SUBRESOURCE_DATA* pInitialData,
                                                  ID3D11Texture2D** ppTexture2D) {
    // Placed first so that it covers the whole creation, validation included.
    DEVICE_GL_WORK(*this);
    return Texture2D::create(*this, pDesc, pInitialData, ppTexture2D);
}

}  // namespace platform::d3d11
