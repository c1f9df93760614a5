#include "d3d11/pipeline/stream_output.h"

#include <algorithm>

#include "d3d11/device/device.h"
#include "d3d11/pipeline/shader.h"
#include "hlsl/container.h"
#include "hlsl/semantic.h"

namespace platform::d3d11 {
namespace {

constexpr const char* kCreate = "ID3D11Device::CreateGeometryShaderWithStreamOutput";
constexpr UINT kComponentBytes = 4;

const hlsl::SignatureElement* findOutput(const std::vector<hlsl::SignatureElement>& outputs, const std::string& name,
                                         std::uint32_t index) {
    for (const hlsl::SignatureElement& element : outputs) {
        if (element.semanticName == name && element.semanticIndex == index && !element.perPatch) return &element;
    }
    return nullptr;
}

const char* scalarTypeName(hlsl::ComponentType type) {
    switch (type) {
        case hlsl::ComponentType::Int: return "int";
        case hlsl::ComponentType::Uint: return "uint";
        default: return "float";
    }
}

std::string typeName(const std::string& scalarType, std::uint32_t components) {
    if (components == 1) return scalarType;
    const std::string prefix = scalarType == "float" ? "" : scalarType == "int" ? "i" : "u";
    return prefix + "vec" + std::to_string(components);
}

void appendSkips(std::vector<std::string>& varyings, std::uint64_t components) {
    for (; components >= 4; components -= 4) varyings.push_back("gl_SkipComponents4");
    if (components > 0) varyings.push_back("gl_SkipComponents" + std::to_string(components));
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

bool StreamOutputLayout::usesSlot(UINT slot) const {
    for (const StreamOutputEntry& entry : entries) {
        if (entry.slot == slot) return true;
    }
    return false;
}

HRESULT buildStreamOutputLayout(DebugLayer& debug, const std::vector<hlsl::SignatureElement>& outputs,
                                const D3D11_SO_DECLARATION_ENTRY* entries, UINT entryCount, const UINT* strides,
                                UINT strideCount, UINT rasterizedStream, StreamOutputLayout& layout) {
    if (entryCount > D3D11_SO_STREAM_COUNT * D3D11_SO_OUTPUT_COMPONENT_COUNT) {
        return debug.fail(E_INVALIDARG, msg::StreamOutputEntryCount, kCreate, entryCount,
                          D3D11_SO_STREAM_COUNT * D3D11_SO_OUTPUT_COMPONENT_COUNT);
    }
    if (entryCount > 0 && !entries) return debug.fail(E_INVALIDARG, msg::StreamOutputNullDeclaration, kCreate);
    if (strideCount > kStreamOutputSlots) {
        return debug.fail(E_INVALIDARG, msg::StreamOutputStrideCount, kCreate, strideCount, kStreamOutputSlots);
    }
    if (strideCount > 0 && !strides) return debug.fail(E_INVALIDARG, msg::StreamOutputNullStrides, kCreate);
    if (rasterizedStream >= D3D11_SO_STREAM_COUNT && rasterizedStream != D3D11_SO_NO_RASTERIZED_STREAM) {
        return debug.fail(E_INVALIDARG, msg::StreamOutputRasterizedStream, kCreate, rasterizedStream);
    }
    for (UINT i = 0; i < strideCount; ++i) {
        if (strides[i] > D3D11_SO_BUFFER_MAX_STRIDE_IN_BYTES || strides[i] % kComponentBytes != 0) {
            return debug.fail(E_INVALIDARG, msg::StreamOutputStride, kCreate, i, strides[i],
                              D3D11_SO_BUFFER_MAX_STRIDE_IN_BYTES);
        }
    }

    layout = StreamOutputLayout{};
    layout.rasterizedStream = rasterizedStream;
    std::array<std::uint64_t, kStreamOutputSlots> usedComponents{};
    std::uint64_t streamComponents = 0;
    for (UINT i = 0; i < entryCount; ++i) {
        const D3D11_SO_DECLARATION_ENTRY& declared = entries[i];
        if (declared.Stream >= D3D11_SO_STREAM_COUNT) {
            return debug.fail(E_INVALIDARG, msg::StreamOutputEntryStream, kCreate, i, declared.Stream);
        }
        if (declared.OutputSlot >= kStreamOutputSlots) {
            return debug.fail(E_INVALIDARG, msg::StreamOutputEntrySlot, kCreate, i, unsigned(declared.OutputSlot),
                              kStreamOutputSlots - 1);
        }
        if (strideCount > 0 && declared.OutputSlot >= strideCount) {
            return debug.fail(E_INVALIDARG, msg::StreamOutputEntrySlotWithoutStride, kCreate, i,
                              unsigned(declared.OutputSlot));
        }
        StreamOutputEntry entry;
        entry.slot = declared.OutputSlot;
        entry.componentCount = declared.ComponentCount;
        if (!declared.SemanticName) {
            if (declared.ComponentCount == 0) {
                return debug.fail(E_INVALIDARG, msg::StreamOutputEmptyGap, kCreate, i);
            }
            entry.gap = true;
        } else {
            if (declared.StartComponent > 3 || declared.ComponentCount < 1 ||
                declared.StartComponent + declared.ComponentCount > 4) {
                return debug.fail(E_INVALIDARG, msg::StreamOutputComponentRange, kCreate, i,
                                  unsigned(declared.StartComponent),
                                  unsigned(declared.StartComponent) + unsigned(declared.ComponentCount));
            }
            const hlsl::Semantic semantic = hlsl::parseSemantic(declared.SemanticName);
            entry.semanticName = semantic.name;
            entry.semanticIndex = semantic.index + declared.SemanticIndex;
            entry.startComponent = declared.StartComponent;
            // Only stream 0 of a shader has outputs here: the compiler emits every vertex to it.
            const hlsl::SignatureElement* output =
                declared.Stream == 0 ? findOutput(outputs, entry.semanticName, entry.semanticIndex) : nullptr;
            if (!output) {
                return debug.fail(E_INVALIDARG, msg::StreamOutputNotAnOutput, kCreate, i, entry.semanticName.c_str(),
                                  entry.semanticIndex, declared.Stream);
            }
            if (entry.startComponent + entry.componentCount > output->componentCount) {
                return debug.fail(E_INVALIDARG, msg::StreamOutputOutputComponents, kCreate, i, entry.startComponent,
                                  entry.startComponent + entry.componentCount, entry.semanticName.c_str(),
                                  entry.semanticIndex, output->componentCount);
            }
            if (output->locationCount != 1) {
                return debug.fail(E_INVALIDARG, msg::StreamOutputSplitsRegister, kCreate, i, entry.semanticName.c_str(),
                                  entry.semanticIndex);
            }
        }
        usedComponents[entry.slot] += entry.componentCount;
        streamComponents += entry.componentCount;
        if (streamComponents > D3D11_SO_OUTPUT_COMPONENT_COUNT) {
            return debug.fail(E_INVALIDARG, msg::StreamOutputTooManyComponents, kCreate,
                              D3D11_SO_OUTPUT_COMPONENT_COUNT);
        }
        layout.entries.push_back(std::move(entry));
    }
    for (UINT slot = 0; slot < kStreamOutputSlots; ++slot) {
        const std::uint64_t packed = usedComponents[slot] * kComponentBytes;
        if (slot < strideCount) {
            if (packed > strides[slot]) {
                return debug.fail(E_INVALIDARG, msg::StreamOutputSlotOverStride, kCreate, slot,
                                  static_cast<unsigned long long>(packed), strides[slot]);
            }
            layout.strides[slot] = strides[slot];
        } else {
            layout.strides[slot] = UINT(packed);
        }
    }
    return S_OK;
}

std::optional<TransformFeedbackSource> transformFeedbackSource(const hlsl::CompiledShader& code,
                                                               const StreamOutputLayout& layout) {
    TransformFeedbackSource result;
    std::string declarations;
    std::string assignments;
    std::vector<std::string> varyings;
    UINT lastSlot = 0;
    for (const StreamOutputEntry& entry : layout.entries) lastSlot = std::max(lastSlot, entry.slot);
    for (UINT slot = 0; slot <= lastSlot && !layout.entries.empty(); ++slot) {
        if (slot > 0) varyings.push_back("gl_NextBuffer");
        std::uint64_t used = 0;
        for (const StreamOutputEntry& entry : layout.entries) {
            if (entry.slot != slot) continue;
            used += entry.componentCount;
            if (entry.gap) {
                appendSkips(varyings, entry.componentCount);
                continue;
            }
            const hlsl::SignatureElement* output =
                findOutput(code.reflection.outputs, entry.semanticName, entry.semanticIndex);
            if (!output || output->variableName.empty() || output->locationCount != 1 ||
                entry.startComponent + entry.componentCount > output->componentCount) {
                return std::nullopt;
            }
            // The position is captured through a copy made before the last stage mirrors its y
            // (window_orientation.h), so the buffer receives it as the shader wrote it.
            const bool mirroredLater = output->variableName == "gl_Position";
            if (entry.startComponent == 0 && entry.componentCount == output->componentCount && !mirroredLater) {
                varyings.push_back(output->variableName);
                continue;
            }
            const std::string capture = "stream_output_" + std::to_string(varyings.size());
            declarations += "out " + typeName(scalarTypeName(output->componentType), entry.componentCount) + " " +
                            capture + ";\n";
            assignments += capture + " = " + output->variableName + "." +
                           std::string("xyzw").substr(entry.startComponent, entry.componentCount) + "; ";
            varyings.push_back(capture);
        }
        const std::uint64_t stride = layout.strides[slot] / kComponentBytes;
        if (stride > used) appendSkips(varyings, stride - used);
    }

    std::string source = code.glsl;
    if (!declarations.empty()) {
        const std::size_t main = source.find("void main()");
        if (main == std::string::npos) return std::nullopt;
        if (code.stage == hlsl::ShaderStage::Geometry) {
            source = replaceAll(source, "EmitVertex();", "{ " + assignments + "EmitVertex(); }");
            source.insert(main, declarations);
        } else {
            source.replace(main, std::string("void main()").size(), declarations + "void stream_output_main()");
            source += "void main()\n{\n    stream_output_main();\n    " + assignments + "\n}\n";
        }
    }
    // The captured names are part of the program: the comment keeps programs that capture
    // differently apart in the program-binary cache.
    source += "// transform feedback:";
    for (const std::string& varying : varyings) source += " " + varying;
    source += "\n";
    result.glsl = std::move(source);
    result.varyings = std::move(varyings);
    return result;
}

GLenum geometryOutputPrimitive(const hlsl::GeometryModes& geometry) {
    switch (geometry.output) {
        case hlsl::GeometryPrimitive::TriangleStrip: return GL_TRIANGLES;
        case hlsl::GeometryPrimitive::LineStrip: return GL_LINES;
        case hlsl::GeometryPrimitive::Points: return GL_POINTS;
        default: return 0;
    }
}

HRESULT STDMETHODCALLTYPE Device::CreateGeometryShaderWithStreamOutput(
    const void* pShaderBytecode, SIZE_T BytecodeLength, const D3D11_SO_DECLARATION_ENTRY* pSODeclaration,
    UINT NumEntries, const UINT* pBufferStrides, UINT NumStrides, UINT RasterizedStream, ID3D11ClassLinkage*,
    ID3D11GeometryShader** ppGeometryShader) {
    if (ppGeometryShader) *ppGeometryShader = nullptr;
    constexpr const char* kCreate = "ID3D11Device::CreateGeometryShaderWithStreamOutput";
    DebugLayer& debug = debugLayer();
    if (!pShaderBytecode || BytecodeLength == 0) {
        return debug.fail(E_INVALIDARG, msg::CreateStreamOutputShaderNoBytecode, kCreate);
    }
    // A vertex or domain shader stands for the stage before: its outputs are streamed out
    // without a geometry shader.
    std::optional<hlsl::CompiledShader> code = hlsl::readContainer(pShaderBytecode, BytecodeLength);
    if (!code || (code->stage != hlsl::ShaderStage::Geometry && code->stage != hlsl::ShaderStage::Vertex &&
                  code->stage != hlsl::ShaderStage::Domain)) {
        return debug.fail(E_INVALIDARG, msg::CreateStreamOutputShaderBytecode, kCreate, size_t(BytecodeLength));
    }
    StreamOutputLayout layout;
    const HRESULT valid = buildStreamOutputLayout(debug, code->reflection.outputs, pSODeclaration, NumEntries,
                                                  pBufferStrides, NumStrides, RasterizedStream, layout);
    if (FAILED(valid)) return valid;
    if (!ppGeometryShader) return S_FALSE;
    try {
        auto* shader = new GeometryShader(*this, std::move(*code));
        shader->setStreamOutput(std::move(layout));
        *ppGeometryShader = shader;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

}  // namespace platform::d3d11
