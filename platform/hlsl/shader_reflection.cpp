#include "hlsl/shader_reflection.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "common/com_object.h"
#include "hlsl/dxbc_container.h"
#include "hlsl/part_reader.h"
#include "hlsl/rdef_part.h"
#include "hlsl/signature_part.h"
#include "hlsl/stat_part.h"
#include "hlsl/tpf/tpf_facts.h"

namespace platform::hlsl {
namespace {

class Type;
class ConstantBuffer;

// The objects a lookup that matches nothing returns, as the runtime's reflection does: every
// GetDesc fails and every further lookup leads to another of them.
class NullType final : public ID3D11ShaderReflectionType {
public:
    HRESULT STDMETHODCALLTYPE GetDesc(D3D11_SHADER_TYPE_DESC*) override { return E_FAIL; }
    ID3D11ShaderReflectionType* STDMETHODCALLTYPE GetMemberTypeByIndex(UINT) override { return this; }
    ID3D11ShaderReflectionType* STDMETHODCALLTYPE GetMemberTypeByName(LPCSTR) override { return this; }
    LPCSTR STDMETHODCALLTYPE GetMemberTypeName(UINT) override { return nullptr; }
    HRESULT STDMETHODCALLTYPE IsEqual(ID3D11ShaderReflectionType*) override { return E_FAIL; }
    ID3D11ShaderReflectionType* STDMETHODCALLTYPE GetSubType() override { return nullptr; }
    ID3D11ShaderReflectionType* STDMETHODCALLTYPE GetBaseClass() override { return nullptr; }
    UINT STDMETHODCALLTYPE GetNumInterfaces() override { return 0; }
    ID3D11ShaderReflectionType* STDMETHODCALLTYPE GetInterfaceByIndex(UINT) override { return nullptr; }
    HRESULT STDMETHODCALLTYPE IsOfType(ID3D11ShaderReflectionType*) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE ImplementsInterface(ID3D11ShaderReflectionType*) override { return E_FAIL; }
};

NullType nullType;

class NullConstantBuffer;
NullConstantBuffer& nullConstantBuffer();

class NullVariable final : public ID3D11ShaderReflectionVariable {
public:
    HRESULT STDMETHODCALLTYPE GetDesc(D3D11_SHADER_VARIABLE_DESC*) override { return E_FAIL; }
    ID3D11ShaderReflectionType* STDMETHODCALLTYPE GetType() override { return &nullType; }
    ID3D11ShaderReflectionConstantBuffer* STDMETHODCALLTYPE GetBuffer() override;
    UINT STDMETHODCALLTYPE GetInterfaceSlot(UINT) override { return ~0u; }
};

NullVariable nullVariable;

class NullConstantBuffer final : public ID3D11ShaderReflectionConstantBuffer {
public:
    HRESULT STDMETHODCALLTYPE GetDesc(D3D11_SHADER_BUFFER_DESC*) override { return E_FAIL; }
    ID3D11ShaderReflectionVariable* STDMETHODCALLTYPE GetVariableByIndex(UINT) override { return &nullVariable; }
    ID3D11ShaderReflectionVariable* STDMETHODCALLTYPE GetVariableByName(LPCSTR) override { return &nullVariable; }
};

NullConstantBuffer& nullConstantBuffer() {
    static NullConstantBuffer buffer;
    return buffer;
}

ID3D11ShaderReflectionConstantBuffer* NullVariable::GetBuffer() { return &nullConstantBuffer(); }

class Type final : public ID3D11ShaderReflectionType {
public:
    Type(const TypeDescription& description, std::uint32_t offset) : description(description), offset(offset) {
        for (const MemberDescription& member : description.members) {
            members.push_back(std::make_unique<Type>(member.type.at(0), member.offset));
        }
    }

    HRESULT STDMETHODCALLTYPE GetDesc(D3D11_SHADER_TYPE_DESC* desc) override {
        if (!desc) return E_FAIL;
        desc->Class = D3D_SHADER_VARIABLE_CLASS(description.variableClass);
        desc->Type = D3D_SHADER_VARIABLE_TYPE(description.variableType);
        desc->Rows = description.rows;
        desc->Columns = description.columns;
        desc->Elements = description.elements;
        desc->Members = UINT(members.size());
        desc->Offset = offset;
        desc->Name = description.name.empty() ? nullptr : description.name.c_str();
        return S_OK;
    }
    ID3D11ShaderReflectionType* STDMETHODCALLTYPE GetMemberTypeByIndex(UINT index) override {
        return index < members.size() ? members[index].get() : static_cast<ID3D11ShaderReflectionType*>(&nullType);
    }
    ID3D11ShaderReflectionType* STDMETHODCALLTYPE GetMemberTypeByName(LPCSTR name) override {
        for (std::size_t i = 0; name && i < members.size(); ++i) {
            if (description.members[i].name == name) return members[i].get();
        }
        return &nullType;
    }
    LPCSTR STDMETHODCALLTYPE GetMemberTypeName(UINT index) override {
        return index < members.size() ? description.members[index].name.c_str() : nullptr;
    }
    HRESULT STDMETHODCALLTYPE IsEqual(ID3D11ShaderReflectionType* other) override {
        if (!other || other == &nullType) return E_FAIL;
        return other == this || static_cast<Type*>(other)->description == description ? S_OK : S_FALSE;
    }
    ID3D11ShaderReflectionType* STDMETHODCALLTYPE GetSubType() override { return nullptr; }
    ID3D11ShaderReflectionType* STDMETHODCALLTYPE GetBaseClass() override { return nullptr; }
    UINT STDMETHODCALLTYPE GetNumInterfaces() override { return 0; }
    ID3D11ShaderReflectionType* STDMETHODCALLTYPE GetInterfaceByIndex(UINT) override { return nullptr; }
    HRESULT STDMETHODCALLTYPE IsOfType(ID3D11ShaderReflectionType* other) override { return IsEqual(other); }
    HRESULT STDMETHODCALLTYPE ImplementsInterface(ID3D11ShaderReflectionType*) override { return S_FALSE; }

private:
    const TypeDescription& description;
    std::uint32_t offset;
    std::vector<std::unique_ptr<Type>> members;
};

class Variable final : public ID3D11ShaderReflectionVariable {
public:
    Variable(const VariableDescription& description, ID3D11ShaderReflectionConstantBuffer& buffer)
        : description(description), buffer(buffer), type(description.type, 0) {}

    HRESULT STDMETHODCALLTYPE GetDesc(D3D11_SHADER_VARIABLE_DESC* desc) override {
        if (!desc) return E_FAIL;
        desc->Name = description.name.c_str();
        desc->StartOffset = description.offset;
        desc->Size = description.size;
        desc->uFlags = description.flags;
        desc->DefaultValue =
            description.defaultValue.empty() ? nullptr : const_cast<std::uint8_t*>(description.defaultValue.data());
        desc->StartTexture = ~0u;
        desc->TextureSize = 0;
        desc->StartSampler = ~0u;
        desc->SamplerSize = 0;
        return S_OK;
    }
    ID3D11ShaderReflectionType* STDMETHODCALLTYPE GetType() override { return &type; }
    ID3D11ShaderReflectionConstantBuffer* STDMETHODCALLTYPE GetBuffer() override { return &buffer; }
    UINT STDMETHODCALLTYPE GetInterfaceSlot(UINT) override { return ~0u; }

    const std::string& name() const { return description.name; }

private:
    const VariableDescription& description;
    ID3D11ShaderReflectionConstantBuffer& buffer;
    Type type;
};

class ConstantBuffer final : public ID3D11ShaderReflectionConstantBuffer {
public:
    explicit ConstantBuffer(const BufferDescription& description) : description(description) {
        for (const VariableDescription& variable : description.variables) {
            variables.push_back(std::make_unique<Variable>(variable, *this));
        }
    }

    HRESULT STDMETHODCALLTYPE GetDesc(D3D11_SHADER_BUFFER_DESC* desc) override {
        if (!desc) return E_FAIL;
        desc->Name = description.name.c_str();
        desc->Type = D3D_CBUFFER_TYPE(description.type);
        desc->Variables = UINT(variables.size());
        desc->Size = description.size;
        desc->uFlags = description.flags;
        return S_OK;
    }
    ID3D11ShaderReflectionVariable* STDMETHODCALLTYPE GetVariableByIndex(UINT index) override {
        return index < variables.size() ? variables[index].get()
                                        : static_cast<ID3D11ShaderReflectionVariable*>(&nullVariable);
    }
    ID3D11ShaderReflectionVariable* STDMETHODCALLTYPE GetVariableByName(LPCSTR name) override {
        Variable* found = find(name);
        return found ? found : static_cast<ID3D11ShaderReflectionVariable*>(&nullVariable);
    }

    Variable* find(LPCSTR name) const {
        for (const auto& variable : variables) {
            if (name && variable->name() == name) return variable.get();
        }
        return nullptr;
    }
    const std::string& name() const { return description.name; }

private:
    const BufferDescription& description;
    std::vector<std::unique_ptr<Variable>> variables;
};

// What the shader's code adds to the parts: the layer's SPIR-V, or fxc's bytecode.
struct CodeFacts {
    UINT threadGroup[3] = {0, 0, 0};
    bool sampleFrequency = false;
    bool doubles = false;
    UINT bitwiseInstructions = 0;
};

CodeFacts spirvFacts(const dxbc::Part* part) {
    CodeFacts facts;
    if (!part || part->size < 8 + 20) return facts;
    const PartReader in(*part);
    constexpr std::uint32_t kOpCapability = 17, kOpExecutionMode = 16, kOpDecorate = 71;
    constexpr std::uint32_t kCapabilityFloat64 = 10, kLocalSize = 17, kDecorationSample = 17, kDecorationBuiltIn = 11;
    constexpr std::uint32_t kBuiltInSampleId = 18, kBuiltInSamplePosition = 19;
    for (std::uint64_t at = 8 + 20; at + 4 <= part->size;) {
        const std::uint32_t word = in.u32(at);
        const std::uint32_t length = word >> 16, opcode = word & 0xFFFF;
        if (length == 0 || !in.holds(at, std::uint64_t(length) * 4)) break;
        const auto operand = [&](std::uint32_t i) { return i < length ? in.u32(at + 4 * i) : 0u; };
        if (opcode == kOpCapability && operand(1) == kCapabilityFloat64) facts.doubles = true;
        if (opcode == kOpExecutionMode && operand(2) == kLocalSize) {
            for (int axis = 0; axis < 3; ++axis) facts.threadGroup[axis] = operand(3 + axis);
        }
        if (opcode == kOpDecorate && (operand(2) == kDecorationSample ||
                                      (operand(2) == kDecorationBuiltIn &&
                                       (operand(3) == kBuiltInSampleId || operand(3) == kBuiltInSamplePosition)))) {
            facts.sampleFrequency = true;
        }
        at += std::uint64_t(length) * 4;
    }
    return facts;
}

void describeParameter(const SignatureParameter& p, D3D11_SIGNATURE_PARAMETER_DESC& desc) {
    desc.SemanticName = p.semanticName.c_str();
    desc.SemanticIndex = p.semanticIndex;
    desc.Register = p.registerIndex;
    const std::uint32_t systemValue = reportedSystemValue(p);
    desc.SystemValueType = D3D_NAME(systemValue);
    desc.ComponentType = D3D_REGISTER_COMPONENT_TYPE(p.componentType);
    desc.Mask = p.mask;
    desc.ReadWriteMask = p.readWriteMask;
    desc.Stream = p.stream;
    desc.MinPrecision = D3D_MIN_PRECISION(p.minPrecision);
}

class ContainerReflection final : public ComObject<ID3D11ShaderReflection> {
public:
    ContainerReflection(ResourceDefinitions definitions, std::vector<SignatureParameter> inputs,
                     std::vector<SignatureParameter> outputs, std::vector<SignatureParameter> patchConstants,
                     Statistics statistics, CodeFacts facts)
        : definitions(std::move(definitions)), inputs(std::move(inputs)), outputs(std::move(outputs)),
          patchConstants(std::move(patchConstants)), statistics(statistics), facts(facts) {
        for (const BufferDescription& buffer : this->definitions.buffers) {
            buffers.push_back(std::make_unique<ConstantBuffer>(buffer));
        }
    }

    HRESULT STDMETHODCALLTYPE GetDesc(D3D11_SHADER_DESC* desc) override {
        if (!desc) return E_FAIL;
        *desc = {};
        const Statistics& s = statistics;
        desc->Version = definitions.version;
        desc->Creator = definitions.creator.empty() ? nullptr : definitions.creator.c_str();
        desc->Flags = definitions.flags;
        desc->ConstantBuffers = UINT(buffers.size());
        desc->BoundResources = UINT(definitions.bindings.size());
        desc->InputParameters = UINT(inputs.size());
        desc->OutputParameters = UINT(outputs.size());
        desc->InstructionCount = s[kStatInstructionCount];
        desc->TempRegisterCount = s[kStatTempRegisterCount];
        desc->TempArrayCount = s[kStatTempArrayCount];
        desc->DefCount = s[kStatDefCount];
        desc->DclCount = s[kStatDclCount];
        desc->TextureNormalInstructions = s[kStatTextureNormalInstructions];
        desc->TextureLoadInstructions = s[kStatTextureLoadInstructions];
        desc->TextureCompInstructions = s[kStatTextureCompInstructions];
        desc->TextureBiasInstructions = s[kStatTextureBiasInstructions];
        desc->TextureGradientInstructions = s[kStatTextureGradientInstructions];
        desc->FloatInstructionCount = s[kStatFloatInstructionCount];
        desc->IntInstructionCount = s[kStatIntInstructionCount];
        desc->UintInstructionCount = s[kStatUintInstructionCount];
        desc->StaticFlowControlCount = s[kStatStaticFlowControlCount];
        desc->DynamicFlowControlCount = s[kStatDynamicFlowControlCount];
        desc->MacroInstructionCount = s[kStatMacroInstructionCount];
        desc->ArrayInstructionCount = s[kStatArrayInstructionCount];
        desc->CutInstructionCount = s[kStatCutInstructionCount];
        desc->EmitInstructionCount = s[kStatEmitInstructionCount];
        desc->GSOutputTopology = D3D_PRIMITIVE_TOPOLOGY(s[kStatGSOutputTopology]);
        desc->GSMaxOutputVertexCount = s[kStatGSMaxOutputVertexCount];
        desc->InputPrimitive = D3D_PRIMITIVE(s[kStatInputPrimitive]);
        desc->PatchConstantParameters = UINT(patchConstants.size());
        desc->cGSInstanceCount = s[kStatGSInstanceCount];
        desc->cControlPoints = s[kStatControlPoints];
        desc->HSOutputPrimitive = D3D_TESSELLATOR_OUTPUT_PRIMITIVE(s[kStatHSOutputPrimitive]);
        desc->HSPartitioning = D3D_TESSELLATOR_PARTITIONING(s[kStatHSPartitioning]);
        desc->TessellatorDomain = D3D_TESSELLATOR_DOMAIN(s[kStatTessellatorDomain]);
        desc->cBarrierInstructions = s[kStatBarrierInstructions];
        desc->cInterlockedInstructions = s[kStatInterlockedInstructions];
        desc->cTextureStoreInstructions = s[kStatTextureStoreInstructions];
        return S_OK;
    }

    ID3D11ShaderReflectionConstantBuffer* STDMETHODCALLTYPE GetConstantBufferByIndex(UINT index) override {
        return index < buffers.size() ? buffers[index].get()
                                      : static_cast<ID3D11ShaderReflectionConstantBuffer*>(&nullConstantBuffer());
    }
    ID3D11ShaderReflectionConstantBuffer* STDMETHODCALLTYPE GetConstantBufferByName(LPCSTR name) override {
        for (const auto& buffer : buffers) {
            if (name && buffer->name() == name) return buffer.get();
        }
        return &nullConstantBuffer();
    }

    HRESULT STDMETHODCALLTYPE GetResourceBindingDesc(UINT index, D3D11_SHADER_INPUT_BIND_DESC* desc) override {
        if (!desc || index >= definitions.bindings.size()) return E_INVALIDARG;
        describeBinding(definitions.bindings[index], *desc);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetResourceBindingDescByName(LPCSTR name, D3D11_SHADER_INPUT_BIND_DESC* desc) override {
        if (!desc || !name) return E_INVALIDARG;
        for (const BindingDescription& binding : definitions.bindings) {
            if (binding.name == name) {
                describeBinding(binding, *desc);
                return S_OK;
            }
        }
        return E_INVALIDARG;
    }

    HRESULT STDMETHODCALLTYPE GetInputParameterDesc(UINT index, D3D11_SIGNATURE_PARAMETER_DESC* desc) override {
        return parameter(inputs, index, desc);
    }
    HRESULT STDMETHODCALLTYPE GetOutputParameterDesc(UINT index, D3D11_SIGNATURE_PARAMETER_DESC* desc) override {
        return parameter(outputs, index, desc);
    }
    HRESULT STDMETHODCALLTYPE GetPatchConstantParameterDesc(UINT index, D3D11_SIGNATURE_PARAMETER_DESC* desc) override {
        return parameter(patchConstants, index, desc);
    }

    ID3D11ShaderReflectionVariable* STDMETHODCALLTYPE GetVariableByName(LPCSTR name) override {
        for (const auto& buffer : buffers) {
            if (Variable* found = buffer->find(name)) return found;
        }
        return &nullVariable;
    }

    UINT STDMETHODCALLTYPE GetMovInstructionCount() override { return statistics[kStatMovInstructionCount]; }
    UINT STDMETHODCALLTYPE GetMovcInstructionCount() override { return statistics[kStatMovcInstructionCount]; }
    UINT STDMETHODCALLTYPE GetConversionInstructionCount() override {
        return statistics[kStatConversionInstructionCount];
    }
    UINT STDMETHODCALLTYPE GetBitwiseInstructionCount() override { return facts.bitwiseInstructions; }
    D3D_PRIMITIVE STDMETHODCALLTYPE GetGSInputPrimitive() override {
        return D3D_PRIMITIVE(statistics[kStatInputPrimitive]);
    }
    BOOL STDMETHODCALLTYPE IsSampleFrequencyShader() override { return facts.sampleFrequency ? TRUE : FALSE; }
    UINT STDMETHODCALLTYPE GetNumInterfaceSlots() override { return 0; }
    HRESULT STDMETHODCALLTYPE GetMinFeatureLevel(D3D_FEATURE_LEVEL* level) override {
        if (!level) return E_INVALIDARG;
        const UINT major = D3D11_SHVER_GET_MAJOR(definitions.version), minor = D3D11_SHVER_GET_MINOR(definitions.version);
        *level = major >= 5 ? D3D_FEATURE_LEVEL_11_0 : minor >= 1 ? D3D_FEATURE_LEVEL_10_1 : D3D_FEATURE_LEVEL_10_0;
        return S_OK;
    }
    UINT STDMETHODCALLTYPE GetThreadGroupSize(UINT* x, UINT* y, UINT* z) override {
        if (x) *x = facts.threadGroup[0];
        if (y) *y = facts.threadGroup[1];
        if (z) *z = facts.threadGroup[2];
        return facts.threadGroup[0] * facts.threadGroup[1] * facts.threadGroup[2];
    }
    UINT64 STDMETHODCALLTYPE GetRequiresFlags() override { return facts.doubles ? D3D_SHADER_REQUIRES_DOUBLES : 0; }

private:
    static void describeBinding(const BindingDescription& b, D3D11_SHADER_INPUT_BIND_DESC& desc) {
        desc.Name = b.name.c_str();
        desc.Type = D3D_SHADER_INPUT_TYPE(b.type);
        desc.BindPoint = b.bindPoint;
        desc.BindCount = b.bindCount;
        desc.uFlags = b.flags;
        desc.ReturnType = D3D_RESOURCE_RETURN_TYPE(b.returnType);
        desc.Dimension = D3D_SRV_DIMENSION(b.dimension);
        desc.NumSamples = b.numSamples;
    }

    static HRESULT parameter(const std::vector<SignatureParameter>& list, UINT index,
                             D3D11_SIGNATURE_PARAMETER_DESC* desc) {
        if (!desc || index >= list.size()) return E_INVALIDARG;
        describeParameter(list[index], *desc);
        return S_OK;
    }

    ResourceDefinitions definitions;
    std::vector<SignatureParameter> inputs, outputs, patchConstants;
    Statistics statistics;
    CodeFacts facts;
    std::vector<std::unique_ptr<ConstantBuffer>> buffers;
};

// The first part with any of the codes, and whether it reads.
bool readSignature(const std::vector<dxbc::Part>& parts, std::initializer_list<const char*> codes,
                   std::vector<SignatureParameter>& parameters) {
    for (const char* code : codes) {
        char fourCc[5] = {};
        std::memcpy(fourCc, code, 4);
        if (const dxbc::Part* part = dxbc::find(parts, dxbc::fourCc(fourCc))) {
            std::optional<std::vector<SignatureParameter>> read = readSignaturePart(*part);
            if (!read) return false;
            parameters = std::move(*read);
            return true;
        }
    }
    return true;
}

// fxc's bytecode answers what its declarations say, and without a STAT part its statistics
// too, counted from the instructions; without an RDEF part its version is the code's. False
// when the code does not decode.
bool bytecodeFacts(const std::vector<dxbc::Part>& parts, bool countStatistics, ResourceDefinitions& definitions,
                   Statistics& statistics, CodeFacts& facts) {
    const dxbc::Part* code = dxbc::find(parts, dxbc::fourCc("SHEX"));
    if (!code) code = dxbc::find(parts, dxbc::fourCc("SHDR"));
    if (!code) return true;
    const tpf::Decoded decoded = tpf::decode(code->data, code->size);
    if (!decoded.program) return false;
    const tpf::ProgramFacts read = tpf::programFacts(*decoded.program);
    for (int axis = 0; axis < 3; ++axis) facts.threadGroup[axis] = read.threadGroup[axis];
    facts.sampleFrequency = read.sampleFrequency;
    facts.doubles = read.doubles;
    facts.bitwiseInstructions = read.bitwiseInstructions;
    if (countStatistics) statistics = read.statistics;
    if (!dxbc::find(parts, dxbc::fourCc("RDEF"))) {
        const tpf::Program& program = *decoded.program;
        definitions.version = std::uint32_t(program.type) << 16 | program.major << 4 | program.minor;
    }
    return true;
}

}  // namespace

HRESULT createShaderReflection(const void* data, std::size_t size, ID3D11ShaderReflection** reflection) {
    if (reflection) *reflection = nullptr;
    if (!reflection) return E_INVALIDARG;
    const std::optional<std::vector<dxbc::Part>> parts = dxbc::parse(data, size);
    if (!parts) return E_INVALIDARG;
    ResourceDefinitions definitions;
    if (const dxbc::Part* rdef = dxbc::find(*parts, dxbc::fourCc("RDEF"))) {
        std::optional<ResourceDefinitions> read = readRdefPart(*rdef);
        if (!read) return E_INVALIDARG;
        definitions = std::move(*read);
    }
    std::vector<SignatureParameter> inputs, outputs, patchConstants;
    if (!readSignature(*parts, {"ISG1", "ISGN"}, inputs) || !readSignature(*parts, {"OSG1", "OSG5", "OSGN"}, outputs) ||
        !readSignature(*parts, {"PSG1", "PCSG"}, patchConstants)) {
        return E_INVALIDARG;
    }
    Statistics statistics{};
    const dxbc::Part* stat = dxbc::find(*parts, dxbc::fourCc("STAT"));
    if (stat) {
        std::optional<Statistics> read = readStatPart(*stat);
        if (!read) return E_INVALIDARG;
        statistics = *read;
    }
    CodeFacts facts = spirvFacts(dxbc::find(*parts, dxbc::fourCc("SPRV")));
    if (!bytecodeFacts(*parts, !stat, definitions, statistics, facts)) return E_INVALIDARG;
    try {
        *reflection = new ContainerReflection(std::move(definitions), std::move(inputs), std::move(outputs),
                                           std::move(patchConstants), statistics, facts);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

}  // namespace platform::hlsl
