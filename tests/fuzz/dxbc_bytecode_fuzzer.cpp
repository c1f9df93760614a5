// Feeds arbitrary DXBC containers of shader bytecode (SHDR/SHEX parts beside their signatures) to
// the creation calls of a headless device: the stage the version token names, and another stage,
// which must refuse it. What is created is made an input layout of its own signature and linked
// with seed shaders of the stages around it, so the GLSL of the translation reaches the driver's
// compiler. The translator runs in the front-end process: a crash or a hang there must end as
// E_INVALIDARG here, never as anything else. libFuzzer's mutations break the checksum; the target
// computes it again, so the mutated parts and tokens are what is judged. At exit the target says
// how many inputs ended the translator's process.
#include <d3d11/device/device.h>
#include <d3d11/gl/program_cache.h>
#include <hlsl/bytecode_container.h>
#include <hlsl/container.h>
#include <hlsl/dxbc_container.h>
#include <hlsl/vertex_inputs.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "headless_device.h"

namespace {

using platform::hlsl::ShaderStage;

std::vector<std::uint8_t> seedBytes(const char* name) {
    const std::string path = std::string(ENGINE_FUZZ_SEEDS "/dxbc_bytecode/") + name;
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        std::fprintf(stderr, "missing seed shader %s\n", path.c_str());
        std::abort();
    }
    return bytes;
}

// Seed bytecode of the stages a fuzzed stage is linked with.
struct Companions {
    ID3D11VertexShader* vertex = nullptr;          // position and TEXCOORD0 out
    ID3D11PixelShader* pixel = nullptr;            // TEXCOORD0 in
    ID3D11VertexShader* positionVertex = nullptr;  // POSITION out, for geometry and hull shaders
    ID3D11HullShader* hull = nullptr;              // a triangle patch of POSITION control points
    ID3D11DomainShader* domain = nullptr;
};

const Companions& companions() {
    static const Companions* const created = [] {
        ID3D11Device* device = fuzz::headlessDevice().device;
        auto* made = new Companions;
        const std::vector<std::uint8_t> vertex = seedBytes("pass_through_vs.dxbc"), pixel = seedBytes("coordinate_ps.dxbc"),
                                        positionVertex = seedBytes("position_vs.dxbc"),
                                        hull = seedBytes("factor_four_hs.dxbc"), domain = seedBytes("interpolating_ds.dxbc");
        if (FAILED(device->CreateVertexShader(vertex.data(), vertex.size(), nullptr, &made->vertex)) ||
            FAILED(device->CreatePixelShader(pixel.data(), pixel.size(), nullptr, &made->pixel)) ||
            FAILED(device->CreateVertexShader(positionVertex.data(), positionVertex.size(), nullptr,
                                              &made->positionVertex)) ||
            FAILED(device->CreateHullShader(hull.data(), hull.size(), nullptr, &made->hull)) ||
            FAILED(device->CreateDomainShader(domain.data(), domain.size(), nullptr, &made->domain))) {
            std::fprintf(stderr, "a seed shader does not load\n");
            std::abort();
        }
        return made;
    }();
    return *created;
}

platform::d3d11::ProgramCache& programCache() {
    return static_cast<platform::d3d11::Device*>(fuzz::headlessDevice().device)->programCache();
}

std::atomic<unsigned long> inputs{0}, translatorEnded{0};

void reportTranslatorEnds() {
    std::fprintf(stderr, "dxbc_bytecode_fuzzer: %lu of %lu inputs ended the translator's process\n",
                 translatorEnded.load(), inputs.load());
}

// Counts the inputs whose translation ended the front-end process (a crash, a limit, a hang).
void noteTranslation(const std::uint8_t* data, std::size_t size) {
    static const bool registered = std::atexit(reportTranslatorEnds) == 0;
    (void)registered;
    ++inputs;
    std::string error;
    if (!platform::hlsl::readContainer(data, size, &error) && error.find("the HLSL front end") != std::string::npos) {
        ++translatorEnded;
    }
}

// An input layout of the signature's own elements, as a program builds one from its shader.
void createInputLayout(ID3D11Device* device, const std::uint8_t* data, std::size_t size) {
    const std::optional<std::vector<platform::hlsl::VertexInput>> vertexInputs =
        platform::hlsl::readVertexInputs(data, size);
    if (!vertexInputs) return;
    std::vector<D3D11_INPUT_ELEMENT_DESC> elements;
    static constexpr DXGI_FORMAT kFormats[] = {DXGI_FORMAT_R32G32B32A32_FLOAT, DXGI_FORMAT_R32G32B32A32_SINT,
                                               DXGI_FORMAT_R32G32B32A32_UINT};
    for (const platform::hlsl::VertexInput& input : *vertexInputs) {
        elements.push_back({input.semanticName.c_str(), input.semanticIndex,
                            kFormats[static_cast<int>(input.componentType)], 0, D3D11_APPEND_ALIGNED_ELEMENT,
                            D3D11_INPUT_PER_VERTEX_DATA, 0});
    }
    ID3D11InputLayout* layout = nullptr;
    if (SUCCEEDED(device->CreateInputLayout(elements.data(), UINT(elements.size()), data, size, &layout))) {
        layout->Release();
    }
}

template <typename Interface>
using CreateCall = HRESULT (STDMETHODCALLTYPE ID3D11Device::*)(const void*, SIZE_T, ID3D11ClassLinkage*, Interface**);

// Creates the shader as its own stage; whatever is refused is refused with E_INVALIDARG and a
// null shader. What is created is linked, then released with every program linked with it.
template <typename Interface, typename Link>
void createAndLink(ID3D11Device* device, CreateCall<Interface> create, const std::uint8_t* data, std::size_t size,
                   Link link) {
    Interface* shader = nullptr;
    const HRESULT created = (device->*create)(data, size, nullptr, &shader);
    if (created == E_INVALIDARG && !shader) return;
    if (created != S_OK || !shader) std::abort();
    link(shader);
    shader->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    std::vector<std::uint8_t> bytes(input, input + size);
    if (size >= platform::hlsl::dxbc::kHeaderSize) {
        const platform::hlsl::dxbc::Checksum sum = platform::hlsl::dxbc::checksum(bytes.data(), bytes.size());
        std::memcpy(bytes.data() + platform::hlsl::dxbc::kChecksumOffset, sum.data(), sizeof sum);
    }
    const std::uint8_t* data = bytes.data();
    ID3D11Device* device = fuzz::headlessDevice().device;
    const Companions& seeds = companions();
    noteTranslation(data, size);

    const std::optional<std::vector<platform::hlsl::dxbc::Part>> parts = platform::hlsl::dxbc::parse(data, size);
    const std::optional<ShaderStage> stage = parts ? platform::hlsl::bytecodeStage(*parts) : std::nullopt;
    // Bytecode of one stage is refused as another.
    ID3D11PixelShader* pixel = nullptr;
    ID3D11ComputeShader* compute = nullptr;
    if ((stage == ShaderStage::Pixel ? device->CreateComputeShader(data, size, nullptr, &compute)
                                     : device->CreatePixelShader(data, size, nullptr, &pixel)) != E_INVALIDARG ||
        pixel || compute) {
        std::abort();
    }
    if (!stage) return 0;
    platform::d3d11::ProgramCache& programs = programCache();
    switch (*stage) {
        case ShaderStage::Vertex:
            createInputLayout(device, data, size);
            createAndLink(device, &ID3D11Device::CreateVertexShader, data, size, [&](ID3D11VertexShader* s) {
                programs.find(s, nullptr, nullptr, nullptr, seeds.pixel);
            });
            break;
        case ShaderStage::Hull:
            createAndLink(device, &ID3D11Device::CreateHullShader, data, size, [&](ID3D11HullShader* s) {
                programs.find(seeds.positionVertex, s, seeds.domain, nullptr, nullptr);
            });
            break;
        case ShaderStage::Domain:
            createAndLink(device, &ID3D11Device::CreateDomainShader, data, size, [&](ID3D11DomainShader* s) {
                programs.find(seeds.positionVertex, seeds.hull, s, nullptr, nullptr);
            });
            break;
        case ShaderStage::Geometry:
            createAndLink(device, &ID3D11Device::CreateGeometryShader, data, size, [&](ID3D11GeometryShader* s) {
                programs.find(seeds.positionVertex, nullptr, nullptr, s, nullptr);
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
