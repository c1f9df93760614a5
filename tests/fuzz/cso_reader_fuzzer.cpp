// Feeds arbitrary bytes to D3DReflect, the blob-part helpers and D3DDisassemble, and to the DXBC
// container reader, which checks the checksum and the part table, validates the SPIR-V part and
// translates it to GLSL. Whatever of the layer's own containers it accepts must survive a
// write/read round trip unchanged, and then goes to what consumes it on a headless device:
// Create*Shader's stage check, CreateInputLayout's matching of the input signature, and the
// program cache, which hands the GLSL (with the location macros made from the semantic names)
// to the driver's compiler and links the stage with shaders of the stages around it that meet
// the seeds' interfaces. Fuzzed programs are linked, never run. Nothing may crash or read out
// of bounds. libFuzzer's mutations break the checksum; the target computes it again for half of
// the inputs, so the mutated parts are what is judged.
#include <d3dcompiler.h>
#include <d3d11/device/device.h>
#include <d3d11/gl/program_cache.h>
#include <hlsl/bytecode_container.h>
#include <hlsl/container.h>
#include <hlsl/dxbc_container.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "headless_device.h"

namespace {

using platform::hlsl::CompiledShader;
using platform::hlsl::ShaderStage;

std::vector<std::uint8_t> seedBytes(const char* name) {
    const std::string path = std::string(ENGINE_FUZZ_SEEDS "/cso_reader/") + name;
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        std::fprintf(stderr, "missing seed shader %s\n", path.c_str());
        std::abort();
    }
    return bytes;
}

// Vertex stages whose outputs the seed hull and geometry shaders read.
const char* const kTessellationVertexSource = R"(
struct Vertex { float3 position : POSITION; float2 tex : TEXCOORD0; float3 normal : NORMAL; };
struct ControlPoint { float3 position : POSITION; float2 tex : TEXCOORD0; float3 normal : NORMAL; float3 world : TEXCOORD1; };
ControlPoint main(Vertex input) {
    ControlPoint output = { input.position, input.tex, input.normal, input.position };
    return output;
}
)";
const char* const kGeometryVertexSource = R"(
float4 main(float3 position : POSITION) : POSITION { return float4(position, 1.0); }
)";

ID3D11VertexShader* compiledVertexShader(ID3D11Device* device, const char* source) {
    ID3DBlob* code = nullptr;
    ID3D11VertexShader* shader = nullptr;
    if (FAILED(D3DCompile(source, std::strlen(source), "companion", nullptr, nullptr, "main", "vs_5_0", 0, 0, &code,
                          nullptr)) ||
        FAILED(device->CreateVertexShader(code->GetBufferPointer(), code->GetBufferSize(), nullptr, &shader))) {
        std::fprintf(stderr, "a companion vertex shader does not compile\n");
        std::abort();
    }
    code->Release();
    return shader;
}

// The stages a fuzzed stage is linked with: the seeds of the other stages, which meet the seeds'
// interfaces, and vertex stages that feed the seed hull and geometry shaders.
struct Companions {
    ID3D11VertexShader* vertex = nullptr;
    ID3D11VertexShader* tessellationVertex = nullptr;
    ID3D11VertexShader* geometryVertex = nullptr;
    ID3D11HullShader* hull = nullptr;
    ID3D11DomainShader* domain = nullptr;
    ID3D11PixelShader* pixel = nullptr;
};

const Companions& companions() {
    static const Companions* const created = [] {
        ID3D11Device* device = fuzz::headlessDevice().device;
        auto* made = new Companions;
        const std::vector<std::uint8_t> vertex = seedBytes("vertex.cso"), hull = seedBytes("hull.cso"),
                                        domain = seedBytes("domain.cso"), pixel = seedBytes("pixel.cso");
        if (FAILED(device->CreateVertexShader(vertex.data(), vertex.size(), nullptr, &made->vertex)) ||
            FAILED(device->CreateHullShader(hull.data(), hull.size(), nullptr, &made->hull)) ||
            FAILED(device->CreateDomainShader(domain.data(), domain.size(), nullptr, &made->domain)) ||
            FAILED(device->CreatePixelShader(pixel.data(), pixel.size(), nullptr, &made->pixel))) {
            std::fprintf(stderr, "a seed shader does not load\n");
            std::abort();
        }
        made->tessellationVertex = compiledVertexShader(device, kTessellationVertexSource);
        made->geometryVertex = compiledVertexShader(device, kGeometryVertexSource);
        return made;
    }();
    return *created;
}

platform::d3d11::ProgramCache& programCache() {
    return static_cast<platform::d3d11::Device*>(fuzz::headlessDevice().device)->programCache();
}

DXGI_FORMAT formatOf(const platform::hlsl::SignatureElement& input) {
    static const DXGI_FORMAT formats[3][4] = {
        {DXGI_FORMAT_R32_FLOAT, DXGI_FORMAT_R32G32_FLOAT, DXGI_FORMAT_R32G32B32_FLOAT, DXGI_FORMAT_R32G32B32A32_FLOAT},
        {DXGI_FORMAT_R32_SINT, DXGI_FORMAT_R32G32_SINT, DXGI_FORMAT_R32G32B32_SINT, DXGI_FORMAT_R32G32B32A32_SINT},
        {DXGI_FORMAT_R32_UINT, DXGI_FORMAT_R32G32_UINT, DXGI_FORMAT_R32G32B32_UINT, DXGI_FORMAT_R32G32B32A32_UINT}};
    return formats[static_cast<int>(input.componentType)][input.componentCount - 1];
}

// An input layout made from the shader's own signature, and the seed vertex shader's layout,
// which the fuzzed signature may or may not match.
void createInputLayouts(ID3D11Device* device, const CompiledShader& shader, const std::uint8_t* data, std::size_t size) {
    std::vector<D3D11_INPUT_ELEMENT_DESC> elements;
    for (const platform::hlsl::SignatureElement& input : shader.reflection.inputs) {
        if (input.systemValue) continue;
        elements.push_back({input.semanticName.c_str(), input.semanticIndex, formatOf(input), 0,
                            D3D11_APPEND_ALIGNED_ELEMENT, D3D11_INPUT_PER_VERTEX_DATA, 0});
    }
    const D3D11_INPUT_ELEMENT_DESC seedLayout[] = {
        {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"NORMAL", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 20, D3D11_INPUT_PER_VERTEX_DATA, 0},
    };
    ID3D11InputLayout* layout = nullptr;
    if (SUCCEEDED(device->CreateInputLayout(elements.data(), UINT(elements.size()), data, size, &layout))) {
        layout->Release();
    }
    if (SUCCEEDED(device->CreateInputLayout(seedLayout, 3, data, size, &layout))) layout->Release();
}

template <typename Interface>
using CreateCall = HRESULT (STDMETHODCALLTYPE ID3D11Device::*)(const void*, SIZE_T, ID3D11ClassLinkage*, Interface**);

// Creates the shader as the stage it names and links it; releasing it drops every program
// linked with it, as a real program's shaders come and go.
template <typename Interface, typename Link>
void createAndLink(ID3D11Device* device, CreateCall<Interface> create, const std::uint8_t* data, std::size_t size,
                   Link link) {
    Interface* shader = nullptr;
    if ((device->*create)(data, size, nullptr, &shader) != S_OK || !shader) std::abort();
    link(shader);
    shader->Release();
}

// The calls that read a container's standard parts: reflection, with every description it
// hands out, the blob-part helpers and the listing. Whatever they accept they describe without
// reading outside what they were given.
void reflect(const std::uint8_t* data, std::size_t size) {
    void* object = nullptr;
    if (SUCCEEDED(D3DReflect(data, size, IID_ID3D11ShaderReflection, &object))) {
        auto* reflection = static_cast<ID3D11ShaderReflection*>(object);
        D3D11_SHADER_DESC desc{};
        reflection->GetDesc(&desc);
        for (UINT b = 0; b < desc.ConstantBuffers; ++b) {
            ID3D11ShaderReflectionConstantBuffer* buffer = reflection->GetConstantBufferByIndex(b);
            D3D11_SHADER_BUFFER_DESC bufferDesc{};
            buffer->GetDesc(&bufferDesc);
            for (UINT v = 0; v < bufferDesc.Variables; ++v) {
                ID3D11ShaderReflectionType* type = buffer->GetVariableByIndex(v)->GetType();
                D3D11_SHADER_TYPE_DESC typeDesc{};
                type->GetDesc(&typeDesc);
                for (UINT m = 0; m < typeDesc.Members; ++m) type->GetMemberTypeByIndex(m)->GetDesc(&typeDesc);
            }
        }
        D3D11_SHADER_INPUT_BIND_DESC binding{};
        for (UINT r = 0; r < desc.BoundResources; ++r) reflection->GetResourceBindingDesc(r, &binding);
        D3D11_SIGNATURE_PARAMETER_DESC parameter{};
        for (UINT i = 0; i < desc.InputParameters; ++i) reflection->GetInputParameterDesc(i, &parameter);
        for (UINT i = 0; i < desc.OutputParameters; ++i) reflection->GetOutputParameterDesc(i, &parameter);
        reflection->Release();
    }
    for (const D3D_BLOB_PART part : {D3D_BLOB_INPUT_SIGNATURE_BLOB, D3D_BLOB_ALL_SIGNATURE_BLOB, D3D_BLOB_DEBUG_INFO}) {
        ID3DBlob* blob = nullptr;
        if (SUCCEEDED(D3DGetBlobPart(data, size, part, 0, &blob))) blob->Release();
    }
    ID3DBlob* listing = nullptr;
    if (SUCCEEDED(D3DDisassemble(data, size, 0, nullptr, &listing))) listing->Release();
}

// The input with its checksum made to match, when it has a header and its first byte is odd.
std::vector<std::uint8_t> withMatchingChecksum(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    if (size >= platform::hlsl::dxbc::kHeaderSize && (data[0] & 1u) != 0) {
        bytes[0] = 'D';
        const platform::hlsl::dxbc::Checksum sum = platform::hlsl::dxbc::checksum(bytes.data(), bytes.size());
        std::memcpy(bytes.data() + platform::hlsl::dxbc::kChecksumOffset, sum.data(), sizeof sum);
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t inputSize) {
    const std::vector<std::uint8_t> bytes = withMatchingChecksum(input, inputSize);
    const std::uint8_t* data = bytes.data();
    const std::size_t size = bytes.size();
    ID3D11Device* device = fuzz::headlessDevice().device;
    reflect(data, size);
    const std::optional<CompiledShader> shader = platform::hlsl::readContainer(data, size);
    // The device reads through the same reader; a container of one stage is refused as another.
    const bool pixelStage = shader && shader->stage == ShaderStage::Pixel;
    ID3D11PixelShader* pixel = nullptr;
    ID3D11VertexShader* vertex = nullptr;
    if ((pixelStage ? device->CreateVertexShader(data, size, nullptr, &vertex)
                    : device->CreatePixelShader(data, size, nullptr, &pixel)) != E_INVALIDARG ||
        pixel || vertex) {
        std::abort();
    }
    if (!shader) return 0;

    // The layer's own containers survive a round trip; bytecode (dxbc_bytecode_fuzzer's inputs)
    // is written back as the layer's SPIR-V, whose reflection names its blocks differently.
    const std::optional<std::vector<platform::hlsl::dxbc::Part>> parts = platform::hlsl::dxbc::parse(data, size);
    if (parts && !platform::hlsl::holdsBytecode(*parts)) {
        const std::vector<std::uint8_t> rewritten = platform::hlsl::writeContainer(*shader);
        const std::optional<CompiledShader> reread = platform::hlsl::readContainer(rewritten.data(), rewritten.size());
        if (!reread || !(*reread == *shader)) std::abort();
    }

    const Companions& seeds = companions();
    platform::d3d11::ProgramCache& programs = programCache();
    switch (shader->stage) {
        case ShaderStage::Vertex:
            createInputLayouts(device, *shader, data, size);
            createAndLink(device, &ID3D11Device::CreateVertexShader, data, size, [&](ID3D11VertexShader* s) {
                programs.find(s, nullptr, nullptr, nullptr, seeds.pixel);
            });
            break;
        case ShaderStage::Hull:
            createAndLink(device, &ID3D11Device::CreateHullShader, data, size, [&](ID3D11HullShader* s) {
                programs.find(seeds.tessellationVertex, s, seeds.domain, nullptr, nullptr);
            });
            break;
        case ShaderStage::Domain:
            createAndLink(device, &ID3D11Device::CreateDomainShader, data, size, [&](ID3D11DomainShader* s) {
                programs.find(seeds.tessellationVertex, seeds.hull, s, nullptr, nullptr);
            });
            break;
        case ShaderStage::Geometry:
            createAndLink(device, &ID3D11Device::CreateGeometryShader, data, size, [&](ID3D11GeometryShader* s) {
                programs.find(seeds.geometryVertex, nullptr, nullptr, s, nullptr);
            });
            break;
        case ShaderStage::Pixel:
            createAndLink(device, &ID3D11Device::CreatePixelShader, data, size, [&](ID3D11PixelShader* s) {
                programs.find(seeds.vertex, nullptr, nullptr, nullptr, s);
            });
            break;
        case ShaderStage::Compute:
            createAndLink(device, &ID3D11Device::CreateComputeShader, data, size,
                          [&](ID3D11ComputeShader* s) { programs.find(s); });
            break;
    }
    return 0;
}
