// D3DReflect of the renderer's shaders and the examples' effect files answers what their HLSL
// declares, for the blobs fxc (the build's tool) writes and for D3DCompileFromFile's alike.
#include <d3dcompiler.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/com_object.h"

namespace {

using platform::ComRef;
using Bytes = std::vector<std::uint8_t>;

struct Variable {
    const char* name;
    UINT offset, size;
};

struct Buffer {
    const char* name;
    UINT slot, size;
    std::vector<Variable> variables;
};

struct Binding {
    const char* name;
    D3D_SHADER_INPUT_TYPE type;
    UINT bindPoint;
};

struct Reflected {
    const char* source;  // under the source tree
    const char* entryPoint;
    const char* profile;
    std::vector<Buffer> buffers;
    std::vector<Binding> bindings;
    std::vector<const char*> inputs;   // semantic and index, "TEXCOORD1"
    std::vector<const char*> outputs;
};

const std::vector<Variable> kMatrices = {{"worldMatrix", 0, 64}, {"viewMatrix", 64, 64}, {"projectionMatrix", 128, 64}};

const Reflected kShaders[] = {
    {"shaders/Basic_vs.hlsl", "main", "vs_5_0",
     {{"MatrixBuffer", 0, 192, kMatrices}, {"CameraBuffer", 1, 16, {{"cameraPosition", 0, 12}}}},
     {{"MatrixBuffer", D3D_SIT_CBUFFER, 0}, {"CameraBuffer", D3D_SIT_CBUFFER, 1}},
     {"POSITION0", "TEXCOORD0", "NORMAL0"},
     {"SV_POSITION0", "TEXCOORD0", "NORMAL0", "TEXCOORD1", "TEXCOORD2"}},
    {"shaders/Tree_gs.hlsl", "main", "gs_5_0",
     {{"MatrixBuffer", 0, 192, kMatrices}, {"CameraBuffer", 1, 16, {{"cameraPosition", 0, 12}}}},
     {{"MatrixBuffer", D3D_SIT_CBUFFER, 0}, {"CameraBuffer", D3D_SIT_CBUFFER, 1}},
     {"POSITION0"},
     {"SV_POSITION0", "TEXCOORD0", "NORMAL0", "TEXCOORD1", "TEXCOORD2"}},
    {"shaders/SphereTesselation_hs.hlsl", "main", "hs_5_0",
     {{"TessellationBuffer", 0, 32, {{"distanceValues", 0, 8}, {"tessellationValues", 8, 8}, {"cameraPosition", 16, 12}}},
      {"HullWaveBuffer", 1, 16, {{"waveTime", 0, 4}, {"waveAmplitude", 4, 4}, {"waveFrequency", 8, 4}, {"depthPass", 12, 4}}},
      {"HullMatrixBuffer", 2, 192, kMatrices}},
     {{"TessellationBuffer", D3D_SIT_CBUFFER, 0}, {"HullWaveBuffer", D3D_SIT_CBUFFER, 1},
      {"HullMatrixBuffer", D3D_SIT_CBUFFER, 2}},
     {"POSITION0", "TEXCOORD0", "NORMAL0", "TEXCOORD1"},
     {"POSITION0", "TEXCOORD0"}},
    {"examples/textured_cube/textured_cube.fx", "VS", "vs_4_0",
     {{"Scene", 0, 224, {{"World", 0, 64}, {"View", 64, 64}, {"Projection", 128, 64}, {"LightDirection", 192, 16},
                         {"LightColour", 208, 16}}}},
     {{"Scene", D3D_SIT_CBUFFER, 0}},
     {"POSITION0", "NORMAL0", "TEXCOORD0"},
     {"SV_POSITION0", "NORMAL0", "TEXCOORD0"}},
    {"examples/textured_cube/textured_cube.fx", "PS", "ps_4_0",
     {{"Scene", 0, 224, {{"World", 0, 64}, {"View", 64, 64}, {"Projection", 128, 64}, {"LightDirection", 192, 16},
                         {"LightColour", 208, 16}}}},
     {{"samLinear", D3D_SIT_SAMPLER, 0}, {"txDiffuse", D3D_SIT_TEXTURE, 0}, {"Scene", D3D_SIT_CBUFFER, 0}},
     {"SV_POSITION0", "NORMAL0", "TEXCOORD0"},
     {"SV_TARGET0"}},
    {"examples/skybox/skybox.fx", "VS", "vs_4_0",
     {{"Camera", 0, 128, {{"ViewRotation", 0, 64}, {"Projection", 64, 64}}}},
     {{"Camera", D3D_SIT_CBUFFER, 0}},
     {"POSITION0"},
     {"SV_POSITION0", "TEXCOORD0"}},
    {"examples/spinning_cubes/spinning_cubes.fx", "VS", "vs_4_0",
     {{"Transforms", 0, 192, {{"World", 0, 64}, {"View", 64, 64}, {"Projection", 128, 64}}}},
     {{"Transforms", D3D_SIT_CBUFFER, 0}},
     {"POSITION0", "COLOR0"},
     {"SV_POSITION0", "COLOR0"}},
    {"examples/particles/particles.fx", "CS", "cs_5_0",
     {{"Frame", 0, 16, {{"Aspect", 0, 4}, {"Size", 4, 4}, {"TimeStep", 8, 4}, {"Gravity", 12, 4}}},
      {"Moving", 0, 32, {{"$Element", 0, 32}}}},
     {{"Moving", D3D_SIT_UAV_RWSTRUCTURED, 0}, {"Frame", D3D_SIT_CBUFFER, 0}},
     {},
     {}},
};

std::string sourcePath(const char* relative) {
    const char* root = std::getenv("ENGINE_SOURCE_DIR");
    return std::string(root ? root : ".") + "/" + relative;
}

Bytes compiledByD3DCompile(const Reflected& shader) {
    const std::string path = sourcePath(shader.source);
    const std::wstring widePath(path.begin(), path.end());
    ID3DBlob* code = nullptr;
    ID3DBlob* errors = nullptr;
    const HRESULT result = D3DCompileFromFile(widePath.c_str(), nullptr, D3D_COMPILE_STANDARD_FILE_INCLUDE,
                                              shader.entryPoint, shader.profile, 0, 0, &code, &errors);
    const auto codeRef = ComRef<ID3DBlob>::adopt(code), errorRef = ComRef<ID3DBlob>::adopt(errors);
    EXPECT_EQ(result, S_OK) << (errors ? static_cast<const char*>(errors->GetBufferPointer()) : "");
    if (!code) return {};
    const auto* bytes = static_cast<const std::uint8_t*>(code->GetBufferPointer());
    return {bytes, bytes + code->GetBufferSize()};
}

Bytes compiledByFxc(const Reflected& shader) {
    const std::string output = ::testing::TempDir() + "reflected_" + shader.entryPoint + "_" + shader.profile + ".cso";
    const std::string command = std::string(ENGINE_FXC) + " /nologo /T " + shader.profile + " /E " + shader.entryPoint +
                                " /Fo " + output + " " + sourcePath(shader.source);
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream file(output, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::remove(output.c_str());
    return bytes;
}

void expectDeclared(const Reflected& expected, const Bytes& blob, const char* by) {
    const std::string what = std::string(expected.source) + " " + expected.entryPoint + " by " + by;
    void* object = nullptr;
    ASSERT_EQ(D3DReflect(blob.data(), blob.size(), IID_ID3D11ShaderReflection, &object), S_OK) << what;
    const auto reflection = ComRef<ID3D11ShaderReflection>::adopt(static_cast<ID3D11ShaderReflection*>(object));
    D3D11_SHADER_DESC desc{};
    ASSERT_EQ(reflection->GetDesc(&desc), S_OK);
    ASSERT_EQ(desc.ConstantBuffers, expected.buffers.size()) << what;
    for (const Buffer& buffer : expected.buffers) {
        ID3D11ShaderReflectionConstantBuffer* reflected = reflection->GetConstantBufferByName(buffer.name);
        D3D11_SHADER_BUFFER_DESC b{};
        ASSERT_EQ(reflected->GetDesc(&b), S_OK) << what << " " << buffer.name;
        EXPECT_EQ(b.Size, buffer.size) << what << " " << buffer.name;
        ASSERT_EQ(b.Variables, buffer.variables.size()) << what << " " << buffer.name;
        for (UINT i = 0; i < b.Variables; ++i) {
            D3D11_SHADER_VARIABLE_DESC v{};
            ASSERT_EQ(reflected->GetVariableByIndex(i)->GetDesc(&v), S_OK);
            EXPECT_STREQ(v.Name, buffer.variables[i].name) << what;
            EXPECT_EQ(v.StartOffset, buffer.variables[i].offset) << what << " " << v.Name;
            EXPECT_EQ(v.Size, buffer.variables[i].size) << what << " " << v.Name;
        }
        D3D11_SHADER_INPUT_BIND_DESC binding{};
        ASSERT_EQ(reflection->GetResourceBindingDescByName(buffer.name, &binding), S_OK) << what;
        EXPECT_EQ(binding.BindPoint, buffer.slot) << what << " " << buffer.name;
    }
    ASSERT_EQ(desc.BoundResources, expected.bindings.size()) << what;
    for (UINT i = 0; i < desc.BoundResources; ++i) {
        D3D11_SHADER_INPUT_BIND_DESC binding{};
        ASSERT_EQ(reflection->GetResourceBindingDesc(i, &binding), S_OK);
        EXPECT_STREQ(binding.Name, expected.bindings[i].name) << what;
        EXPECT_EQ(binding.Type, expected.bindings[i].type) << what << " " << binding.Name;
        EXPECT_EQ(binding.BindPoint, expected.bindings[i].bindPoint) << what << " " << binding.Name;
    }
    const auto expectSignature = [&](UINT count, const std::vector<const char*>& semantics, bool inputs) {
        ASSERT_EQ(count, semantics.size()) << what << (inputs ? " inputs" : " outputs");
        for (UINT i = 0; i < count; ++i) {
            D3D11_SIGNATURE_PARAMETER_DESC p{};
            ASSERT_EQ(inputs ? reflection->GetInputParameterDesc(i, &p) : reflection->GetOutputParameterDesc(i, &p), S_OK);
            EXPECT_EQ(std::string(p.SemanticName) + std::to_string(p.SemanticIndex), semantics[i]) << what;
            EXPECT_EQ(p.Register, i) << what << " " << semantics[i];
        }
    };
    expectSignature(desc.InputParameters, expected.inputs, true);
    expectSignature(desc.OutputParameters, expected.outputs, false);
}

TEST(ShaderReflectionTable, AnswersWhatTheHlslDeclaresForD3DCompileAndFxcAlike) {
    for (const Reflected& shader : kShaders) {
        const Bytes fromFxc = compiledByFxc(shader);
        const Bytes fromD3DCompile = compiledByD3DCompile(shader);
        expectDeclared(shader, fromFxc, "fxc");
        expectDeclared(shader, fromD3DCompile, "D3DCompileFromFile");
    }
}

}  // namespace
