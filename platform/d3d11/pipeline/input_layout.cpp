#include "d3d11/pipeline/input_layout.h"

#include <strings.h>

#include <cstdint>
#include <new>
#include <optional>

#include "d3d11/device/device.h"
#include "hlsl/vertex_inputs.h"

namespace platform::d3d11 {
namespace {

constexpr UINT kMaxElements = 32;  // D3D11_IA_VERTEX_INPUT_STRUCTURE_ELEMENT_COUNT
constexpr UINT kMaxInputSlots = 32;  // D3D11_IA_VERTEX_INPUT_RESOURCE_SLOT_COUNT
constexpr std::uint64_t kMaxVertexBytes = 2048;
constexpr const char* kCreateInputLayout = "ID3D11Device::CreateInputLayout";

struct VertexFormat {
    GLint components;
    GLenum type;
    GLboolean normalized;
    bool integer;
    UINT size;
};

std::optional<VertexFormat> vertexFormat(DXGI_FORMAT format) {
    switch (format) {
        case DXGI_FORMAT_R32G32B32A32_FLOAT: return VertexFormat{4, GL_FLOAT, GL_FALSE, false, 16};
        case DXGI_FORMAT_R32G32B32A32_UINT: return VertexFormat{4, GL_UNSIGNED_INT, GL_FALSE, true, 16};
        case DXGI_FORMAT_R32G32B32A32_SINT: return VertexFormat{4, GL_INT, GL_FALSE, true, 16};
        case DXGI_FORMAT_R32G32B32_FLOAT: return VertexFormat{3, GL_FLOAT, GL_FALSE, false, 12};
        case DXGI_FORMAT_R32G32B32_UINT: return VertexFormat{3, GL_UNSIGNED_INT, GL_FALSE, true, 12};
        case DXGI_FORMAT_R32G32B32_SINT: return VertexFormat{3, GL_INT, GL_FALSE, true, 12};
        case DXGI_FORMAT_R16G16B16A16_FLOAT: return VertexFormat{4, GL_HALF_FLOAT, GL_FALSE, false, 8};
        case DXGI_FORMAT_R16G16B16A16_UNORM: return VertexFormat{4, GL_UNSIGNED_SHORT, GL_TRUE, false, 8};
        case DXGI_FORMAT_R16G16B16A16_UINT: return VertexFormat{4, GL_UNSIGNED_SHORT, GL_FALSE, true, 8};
        case DXGI_FORMAT_R16G16B16A16_SNORM: return VertexFormat{4, GL_SHORT, GL_TRUE, false, 8};
        case DXGI_FORMAT_R16G16B16A16_SINT: return VertexFormat{4, GL_SHORT, GL_FALSE, true, 8};
        case DXGI_FORMAT_R32G32_FLOAT: return VertexFormat{2, GL_FLOAT, GL_FALSE, false, 8};
        case DXGI_FORMAT_R32G32_UINT: return VertexFormat{2, GL_UNSIGNED_INT, GL_FALSE, true, 8};
        case DXGI_FORMAT_R32G32_SINT: return VertexFormat{2, GL_INT, GL_FALSE, true, 8};
        case DXGI_FORMAT_R10G10B10A2_UNORM: return VertexFormat{4, GL_UNSIGNED_INT_2_10_10_10_REV, GL_TRUE, false, 4};
        case DXGI_FORMAT_R8G8B8A8_UNORM: return VertexFormat{4, GL_UNSIGNED_BYTE, GL_TRUE, false, 4};
        case DXGI_FORMAT_R8G8B8A8_UINT: return VertexFormat{4, GL_UNSIGNED_BYTE, GL_FALSE, true, 4};
        case DXGI_FORMAT_R8G8B8A8_SNORM: return VertexFormat{4, GL_BYTE, GL_TRUE, false, 4};
        case DXGI_FORMAT_R8G8B8A8_SINT: return VertexFormat{4, GL_BYTE, GL_FALSE, true, 4};
        case DXGI_FORMAT_B8G8R8A8_UNORM: return VertexFormat{GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, false, 4};
        case DXGI_FORMAT_R16G16_FLOAT: return VertexFormat{2, GL_HALF_FLOAT, GL_FALSE, false, 4};
        case DXGI_FORMAT_R16G16_UNORM: return VertexFormat{2, GL_UNSIGNED_SHORT, GL_TRUE, false, 4};
        case DXGI_FORMAT_R16G16_UINT: return VertexFormat{2, GL_UNSIGNED_SHORT, GL_FALSE, true, 4};
        case DXGI_FORMAT_R16G16_SNORM: return VertexFormat{2, GL_SHORT, GL_TRUE, false, 4};
        case DXGI_FORMAT_R16G16_SINT: return VertexFormat{2, GL_SHORT, GL_FALSE, true, 4};
        case DXGI_FORMAT_R32_FLOAT: return VertexFormat{1, GL_FLOAT, GL_FALSE, false, 4};
        case DXGI_FORMAT_R32_UINT: return VertexFormat{1, GL_UNSIGNED_INT, GL_FALSE, true, 4};
        case DXGI_FORMAT_R32_SINT: return VertexFormat{1, GL_INT, GL_FALSE, true, 4};
        case DXGI_FORMAT_R8G8_UNORM: return VertexFormat{2, GL_UNSIGNED_BYTE, GL_TRUE, false, 2};
        case DXGI_FORMAT_R8G8_UINT: return VertexFormat{2, GL_UNSIGNED_BYTE, GL_FALSE, true, 2};
        case DXGI_FORMAT_R8G8_SNORM: return VertexFormat{2, GL_BYTE, GL_TRUE, false, 2};
        case DXGI_FORMAT_R8G8_SINT: return VertexFormat{2, GL_BYTE, GL_FALSE, true, 2};
        case DXGI_FORMAT_R16_FLOAT: return VertexFormat{1, GL_HALF_FLOAT, GL_FALSE, false, 2};
        case DXGI_FORMAT_R16_UNORM: return VertexFormat{1, GL_UNSIGNED_SHORT, GL_TRUE, false, 2};
        case DXGI_FORMAT_R16_UINT: return VertexFormat{1, GL_UNSIGNED_SHORT, GL_FALSE, true, 2};
        case DXGI_FORMAT_R16_SNORM: return VertexFormat{1, GL_SHORT, GL_TRUE, false, 2};
        case DXGI_FORMAT_R16_SINT: return VertexFormat{1, GL_SHORT, GL_FALSE, true, 2};
        case DXGI_FORMAT_R8_UNORM: return VertexFormat{1, GL_UNSIGNED_BYTE, GL_TRUE, false, 1};
        case DXGI_FORMAT_R8_UINT: return VertexFormat{1, GL_UNSIGNED_BYTE, GL_FALSE, true, 1};
        case DXGI_FORMAT_R8_SNORM: return VertexFormat{1, GL_BYTE, GL_TRUE, false, 1};
        case DXGI_FORMAT_R8_SINT: return VertexFormat{1, GL_BYTE, GL_FALSE, true, 1};
        default: return std::nullopt;
    }
}

}  // namespace

bool isVertexFormat(DXGI_FORMAT format) { return vertexFormat(format).has_value(); }

namespace {

struct ResolvedElement {
    const D3D11_INPUT_ELEMENT_DESC* desc;
    VertexFormat format;
    UINT offset;
};

// Validates each element and resolves D3D11_APPEND_ALIGNED_ELEMENT to the end of the previous
// element of the same input slot.
bool resolveElements(const D3D11_INPUT_ELEMENT_DESC* elements, UINT count, std::vector<ResolvedElement>& resolved) {
    UINT slotEnd[kMaxInputSlots] = {};
    for (UINT i = 0; i < count; ++i) {
        const D3D11_INPUT_ELEMENT_DESC& e = elements[i];
        const std::optional<VertexFormat> format = vertexFormat(e.Format);
        if (!e.SemanticName || !format || e.InputSlot >= kMaxInputSlots ||
            (e.InputSlotClass != D3D11_INPUT_PER_VERTEX_DATA && e.InputSlotClass != D3D11_INPUT_PER_INSTANCE_DATA) ||
            (e.InputSlotClass == D3D11_INPUT_PER_VERTEX_DATA && e.InstanceDataStepRate != 0)) {
            return false;
        }
        const UINT offset = e.AlignedByteOffset == D3D11_APPEND_ALIGNED_ELEMENT ? slotEnd[e.InputSlot] : e.AlignedByteOffset;
        if (offset % 4 != 0 && format->size >= 4) return false;
        // A vertex is at most D3D11_REQ_MULTI_ELEMENT_STRUCTURE_SIZE_IN_BYTES long.
        if (std::uint64_t(offset) + format->size > kMaxVertexBytes) return false;
        for (const ResolvedElement& earlier : resolved) {
            if (earlier.desc->SemanticIndex == e.SemanticIndex &&
                strcasecmp(earlier.desc->SemanticName, e.SemanticName) == 0) {
                return false;  // each semantic may appear once
            }
        }
        slotEnd[e.InputSlot] = offset + format->size;
        resolved.push_back({&e, *format, offset});
    }
    return true;
}

}  // namespace

HRESULT createInputLayout(Device& device, const D3D11_INPUT_ELEMENT_DESC* elements, UINT elementCount,
                          const void* bytecode, SIZE_T length, ID3D11InputLayout** layout) {
    if (layout) *layout = nullptr;
    DebugLayer& debug = device.debugLayer();
    if ((elementCount > 0 && !elements) || elementCount > kMaxElements) {
        return debug.fail(E_INVALIDARG, msg::CreateInputLayoutElementCount, kCreateInputLayout, elementCount,
                          kMaxElements);
    }
    if (!bytecode || length == 0) return debug.fail(E_INVALIDARG, msg::CreateInputLayoutNoBytecode, kCreateInputLayout);
    // The input signature is all a layout needs: of the layer's blobs, fxc's, or a signature blob.
    const std::optional<std::vector<hlsl::VertexInput>> inputs = hlsl::readVertexInputs(bytecode, length);
    if (!inputs) {
        return debug.fail(E_INVALIDARG, msg::CreateInputLayoutNotVertexShader, kCreateInputLayout);
    }

    try {
        std::vector<ResolvedElement> resolved;
        if (!resolveElements(elements, elementCount, resolved)) {
            return debug.fail(E_INVALIDARG, msg::CreateInputLayoutInvalidElement, kCreateInputLayout,
                              unsigned(kMaxVertexBytes));
        }

        std::vector<VertexAttribute> attributes;
        for (const hlsl::VertexInput& input : *inputs) {
            const ResolvedElement* match = nullptr;
            for (const ResolvedElement& element : resolved) {
                if (element.desc->SemanticIndex == input.semanticIndex &&
                    strcasecmp(element.desc->SemanticName, input.semanticName.c_str()) == 0) {
                    match = &element;
                }
            }
            // Integer inputs need integer data and float inputs float or normalized data.
            if (!match || match->format.integer != (input.componentType != hlsl::ComponentType::Float)) {
                return debug.fail(E_INVALIDARG, msg::CreateInputLayoutSignatureMismatch, kCreateInputLayout,
                                  input.semanticName.c_str(), input.semanticIndex,
                                  match ? "an element of the wrong numeric kind" : "no element");
            }
            attributes.push_back({input.location, match->format.components, match->format.type, match->format.normalized,
                                  match->format.integer, match->desc->InputSlot, match->offset,
                                  match->desc->InputSlotClass == D3D11_INPUT_PER_INSTANCE_DATA,
                                  match->desc->InstanceDataStepRate});
        }
        if (!layout) return S_FALSE;
        *layout = new InputLayout(device, std::move(attributes));
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT STDMETHODCALLTYPE Device::CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* pInputElementDescs, UINT NumElements,
                                                    const void* pShaderBytecodeWithInputSignature,
                                                    SIZE_T BytecodeLength, ID3D11InputLayout** ppInputLayout) {
    return createInputLayout(*this, pInputElementDescs, NumElements, pShaderBytecodeWithInputSignature, BytecodeLength,
                             ppInputLayout);
}

}  // namespace platform::d3d11
