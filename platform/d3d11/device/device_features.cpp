// ID3D11Device::CheckFeatureSupport: one answer structure per feature, filled with what the layer
// really offers at feature level 11_0.
#include "d3d11/debug/debug_layer.h"
#include "d3d11/device/device.h"
#include "d3d11/device/format_support.h"
#include "d3d11/gl/gl_context.h"

namespace platform::d3d11 {
namespace {

constexpr const char* kCall = "ID3D11Device::CheckFeatureSupport";

// The answer structure a feature takes, written when the caller's size matches it exactly.
template <typename Answer>
HRESULT answer(DebugLayer& debug, void* data, UINT size, const Answer& value) {
    if (size != sizeof(Answer))
        return debug.fail(E_INVALIDARG, msg::CheckFeatureSupportDataSize, kCall, size, sizeof(Answer));
    *static_cast<Answer*>(data) = value;
    return S_OK;
}

}  // namespace

HRESULT STDMETHODCALLTYPE Device::CheckFeatureSupport(D3D11_FEATURE Feature, void* pFeatureSupportData,
                                                      UINT FeatureSupportDataSize) {
    if (!pFeatureSupportData) return debugLayer().fail(E_INVALIDARG, msg::CheckFeatureSupportNullData, kCall);
    DebugLayer& debug = debugLayer();
    const UINT size = FeatureSupportDataSize;
    switch (Feature) {
    case D3D11_FEATURE_THREADING:
        // Device methods on other threads create objects while the immediate context draws, but
        // they take turns on the one GL context they borrow (borrowed_gl_context.h): that lock
        // is the coarse synchronisation that keeps creations from running concurrently with each
        // other. Command lists are the layer's own: deferred contexts
        // record them on any thread and execution replays them, with none of the emulation's
        // differences (an UpdateSubresource box does not shift the source pointer).
        return answer(debug, pFeatureSupportData, size, D3D11_FEATURE_DATA_THREADING{FALSE, TRUE});
    case D3D11_FEATURE_DOUBLES:
        // HLSL double becomes GLSL double, which GL 4.5 core runs in every stage (llvmpipe too).
        return answer(debug, pFeatureSupportData, size, D3D11_FEATURE_DATA_DOUBLES{TRUE});
    case D3D11_FEATURE_FORMAT_SUPPORT: {
        if (size != sizeof(D3D11_FEATURE_DATA_FORMAT_SUPPORT))
            return answer(debug, pFeatureSupportData, size, D3D11_FEATURE_DATA_FORMAT_SUPPORT{});
        auto* query = static_cast<D3D11_FEATURE_DATA_FORMAT_SUPPORT*>(pFeatureSupportData);
        return CheckFormatSupport(query->InFormat, &query->OutFormatSupport);
    }
    case D3D11_FEATURE_FORMAT_SUPPORT2: {
        if (size != sizeof(D3D11_FEATURE_DATA_FORMAT_SUPPORT2))
            return answer(debug, pFeatureSupportData, size, D3D11_FEATURE_DATA_FORMAT_SUPPORT2{});
        auto* query = static_cast<D3D11_FEATURE_DATA_FORMAT_SUPPORT2*>(pFeatureSupportData);
        UINT support = 0;
        const HRESULT known = CheckFormatSupport(query->InFormat, &support);
        const FormatInfo* format = findFormat(query->InFormat);
        query->OutFormatSupport2 = SUCCEEDED(known) && format ? formatSupport2Of(*format) : 0;
        return known;
    }
    case D3D11_FEATURE_D3D10_X_HARDWARE_OPTIONS:
        return answer(debug, pFeatureSupportData, size, D3D11_FEATURE_DATA_D3D10_X_HARDWARE_OPTIONS{TRUE});
    case D3D11_FEATURE_D3D11_OPTIONS:
    {
        // Constant buffers bind in ranges of 16 constants: glBindBufferRange at 256-byte steps,
        // which every GL 4.5 driver's uniform-buffer offset alignment (at most 256) divides. Their
        // updates take UpdateSubresource1 boxes.
        D3D11_FEATURE_DATA_D3D11_OPTIONS options{};
        options.ConstantBufferPartialUpdate = TRUE;
        options.ConstantBufferOffsetting = TRUE;
        return answer(debug, pFeatureSupportData, size, options);
    }
    case D3D11_FEATURE_D3D11_OPTIONS1:
    {
        // No tiled resources; minimum and maximum filters where the driver reduces footprints.
        D3D11_FEATURE_DATA_D3D11_OPTIONS1 options{};
        options.TiledResourcesTier = D3D11_TILED_RESOURCES_NOT_SUPPORTED;
        options.MinMaxFiltering = glContext().textureFilterMinmax ? TRUE : FALSE;
        return answer(debug, pFeatureSupportData, size, options);
    }
    case D3D11_FEATURE_ARCHITECTURE_INFO:
        return answer(debug, pFeatureSupportData, size, D3D11_FEATURE_DATA_ARCHITECTURE_INFO{FALSE});
    case D3D11_FEATURE_D3D9_OPTIONS:
        return answer(debug, pFeatureSupportData, size, D3D11_FEATURE_DATA_D3D9_OPTIONS{TRUE});
    case D3D11_FEATURE_SHADER_MIN_PRECISION_SUPPORT:
        return answer(debug, pFeatureSupportData, size, D3D11_FEATURE_DATA_SHADER_MIN_PRECISION_SUPPORT{0, 0});
    case D3D11_FEATURE_D3D9_SHADOW_SUPPORT:
        return answer(debug, pFeatureSupportData, size, D3D11_FEATURE_DATA_D3D9_SHADOW_SUPPORT{TRUE});
    }
    return debug.fail(E_INVALIDARG, msg::CheckFeatureSupportUnknownFeature, kCall, int(Feature));
}

}  // namespace platform::d3d11
