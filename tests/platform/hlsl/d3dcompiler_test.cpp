#include <d3dcompiler.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../scratch_current_directory.h"
#include "common/com_object.h"
#include "hlsl/container.h"

namespace {

using platform::ComRef;

std::string blobText(ID3DBlob* blob) {
    return blob ? std::string(static_cast<const char*>(blob->GetBufferPointer()), blob->GetBufferSize()) : std::string();
}

// Dear ImGui's DX11 back-end holds its shaders as C string literals continued across lines
// with backslashes; this returns the literal assigned to `variable`.
std::string imguiShaderSource(const std::string& variable) {
    std::ifstream file("/usr/share/doc/libimgui-dev/examples/backends/imgui_impl_dx11.cpp");
    std::stringstream text;
    text << file.rdbuf();
    const std::string backEnd = text.str();
    const std::size_t declaration = backEnd.find("static const char* " + variable + " =");
    if (declaration == std::string::npos) return {};
    const std::size_t open = backEnd.find('"', declaration);
    const std::size_t close = backEnd.find("\";", open);
    std::string literal = backEnd.substr(open + 1, close - open - 1);
    for (std::size_t splice; (splice = literal.find("\\\n")) != std::string::npos;) literal.erase(splice, 2);
    return literal;
}

struct Compiled {
    HRESULT result;
    ComRef<ID3DBlob> code;
    ComRef<ID3DBlob> errors;
};

Compiled compile(const std::string& source, const char* target, const D3D_SHADER_MACRO* defines = nullptr,
                 ID3DInclude* include = nullptr) {
    ID3DBlob* code = reinterpret_cast<ID3DBlob*>(0x1);
    ID3DBlob* errors = reinterpret_cast<ID3DBlob*>(0x1);
    const HRESULT result =
        D3DCompile(source.data(), source.size(), "shader.hlsl", defines, include, "main", target, 0, 0, &code, &errors);
    return {result, ComRef<ID3DBlob>::adopt(code), ComRef<ID3DBlob>::adopt(errors)};
}

class D3DCompilerTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(platform::liveComObjectCount(), liveAtStart) << "blobs leaked"; }

    long liveAtStart = platform::liveComObjectCount();
};

TEST_F(D3DCompilerTest, CompilesDearImGuiBackEndShaders) {
    const struct {
        const char* variable;
        const char* target;
        platform::hlsl::ShaderStage stage;
    } cases[] = {{"vertexShader", "vs_4_0", platform::hlsl::ShaderStage::Vertex},
                 {"pixelShader", "ps_4_0", platform::hlsl::ShaderStage::Pixel}};
    for (const auto& c : cases) {
        const std::string source = imguiShaderSource(c.variable);
        ASSERT_FALSE(source.empty()) << c.variable;
        const Compiled compiled = compile(source, c.target);
        ASSERT_EQ(compiled.result, S_OK) << blobText(compiled.errors.get());
        ASSERT_TRUE(compiled.code);
        const auto shader = platform::hlsl::readContainer(compiled.code->GetBufferPointer(), compiled.code->GetBufferSize());
        ASSERT_TRUE(shader);
        EXPECT_EQ(shader->stage, c.stage);
    }
    const Compiled vertex = compile(imguiShaderSource("vertexShader"), "vs_4_0");
    const auto reflection = platform::hlsl::readContainer(vertex.code->GetBufferPointer(), vertex.code->GetBufferSize())->reflection;
    ASSERT_EQ(reflection.inputs.size(), 3u);
    EXPECT_EQ(reflection.inputs[1].semanticName, "COLOR");
    EXPECT_EQ(reflection.constantBuffers.at(0).size, 64u);
}

TEST_F(D3DCompilerTest, SyntaxErrorFailsWithAnErrorBlobNamingTheLine) {
    const Compiled compiled = compile("float4 main() : SV_Target\n{\n  return float4(1, 1, 1, 1)\n}\n", "ps_5_0");
    EXPECT_EQ(compiled.result, E_FAIL);
    EXPECT_FALSE(compiled.code);
    ASSERT_TRUE(compiled.errors);
    const std::string text = blobText(compiled.errors.get());
    EXPECT_EQ(text.back(), '\0');
    EXPECT_NE(text.find("shader.hlsl(4): error"), std::string::npos) << text;
}

TEST_F(D3DCompilerTest, RejectsBadArguments) {
    const char source[] = "float4 main() : SV_Target { return 1; }";
    ID3DBlob* code = nullptr;
    EXPECT_EQ(D3DCompile(nullptr, 4, nullptr, nullptr, nullptr, "main", "ps_5_0", 0, 0, &code, nullptr), E_INVALIDARG);
    EXPECT_EQ(D3DCompile(source, sizeof source, nullptr, nullptr, nullptr, "main", nullptr, 0, 0, &code, nullptr), E_INVALIDARG);
    EXPECT_EQ(D3DCompile(source, sizeof source, nullptr, nullptr, nullptr, "main", "ps_5_0", 0, 0, nullptr, nullptr),
              E_INVALIDARG);
    EXPECT_EQ(code, nullptr);

    const Compiled badTarget = compile(source, "ps_9_9");
    EXPECT_EQ(badTarget.result, E_FAIL);
    EXPECT_NE(blobText(badTarget.errors.get()).find("ps_9_9"), std::string::npos);
}

TEST_F(D3DCompilerTest, PassesDefinesAndIncludes) {
    class Header : public ID3DInclude {
    public:
        HRESULT STDMETHODCALLTYPE Open(D3D_INCLUDE_TYPE, LPCSTR name, LPCVOID, LPCVOID* data, UINT* bytes) override {
            if (std::string(name) != "scale.hlsli") return E_FAIL;
            *data = text;
            *bytes = static_cast<UINT>(std::strlen(text));
            ++opened;
            return S_OK;
        }
        HRESULT STDMETHODCALLTYPE Close(LPCVOID) override {
            ++closed;
            return S_OK;
        }
        const char text[32] = "static const float scale = 2;\n";
        int opened = 0;
        int closed = 0;
    } header;
    const std::string source = "#include \"scale.hlsli\"\nfloat4 main() : SV_Target { return COLOUR * scale; }\n";
    const D3D_SHADER_MACRO defines[] = {{"COLOUR", "float4(1, 0, 0, 1)"}, {nullptr, nullptr}};
    const Compiled included = compile(source, "ps_4_0", defines, &header);
    EXPECT_EQ(included.result, S_OK) << blobText(included.errors.get());
    EXPECT_EQ(header.opened, 1);
    EXPECT_EQ(header.closed, 1);
    EXPECT_EQ(compile(source, "ps_4_0", nullptr, &header).result, E_FAIL);
    EXPECT_EQ(compile(source, "ps_4_0", defines, nullptr).result, E_FAIL);
}

TEST_F(D3DCompilerTest, NestedIncludesNameTheirParentAndStayOpenUntilTheCompileEnds) {
    class Headers : public ID3DInclude {
    public:
        HRESULT STDMETHODCALLTYPE Open(D3D_INCLUDE_TYPE, LPCSTR name, LPCVOID parent, LPCVOID* data,
                                       UINT* bytes) override {
            const std::string file = name;
            const char* text = file == "outer.hlsli" ? outer : file == "inner.hlsli" ? inner : nullptr;
            if (!text) return E_FAIL;
            parents.push_back(parent);
            *data = text;
            *bytes = static_cast<UINT>(std::strlen(text));
            ++open;
            return S_OK;
        }
        HRESULT STDMETHODCALLTYPE Close(LPCVOID data) override {
            closedWhileOthersOpen += open > 1 && data == outer;
            --open;
            return S_OK;
        }
        const char outer[64] = "#include \"inner.hlsli\"\nstatic const float outerValue = 1;\n";
        const char inner[64] = "static const float innerValue = 1;\n";
        std::vector<LPCVOID> parents;
        int open = 0;
        int closedWhileOthersOpen = 0;
    } headers;
    const std::string source =
        "#include \"outer.hlsli\"\nfloat4 main() : SV_Target { return float4(outerValue, innerValue, 0, 1); }\n";
    const Compiled compiled = compile(source, "ps_5_0", nullptr, &headers);
    EXPECT_EQ(compiled.result, S_OK) << blobText(compiled.errors.get());
    ASSERT_EQ(headers.parents.size(), 2u);
    EXPECT_EQ(headers.parents[0], nullptr);
    EXPECT_EQ(headers.parents[1], static_cast<LPCVOID>(headers.outer));
    EXPECT_EQ(headers.open, 0);
    EXPECT_EQ(headers.closedWhileOthersOpen, 0) << "the outer file closed before the inner one";
}

class TemporaryFile {
public:
    TemporaryFile(const std::string& name, const std::string& contents)
        : path(::testing::TempDir() + name), widePath(path.begin(), path.end()) {
        std::ofstream(path, std::ios::binary) << contents;
    }
    ~TemporaryFile() { std::remove(path.c_str()); }

    std::string path;
    std::wstring widePath;
};

TEST_F(D3DCompilerTest, ReadFileToBlobReadsTheWholeFile) {
    const std::string contents("binary\0data\xff", 12);
    const TemporaryFile file("blob.bin", contents);
    ID3DBlob* blob = nullptr;
    ASSERT_EQ(D3DReadFileToBlob(file.widePath.c_str(), &blob), S_OK);
    EXPECT_EQ(blobText(blob), contents);
    blob->Release();

    blob = reinterpret_cast<ID3DBlob*>(0x1);
    EXPECT_EQ(D3DReadFileToBlob(L"no-such-directory/missing.cso", &blob), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(blob, nullptr);
    EXPECT_EQ(D3DReadFileToBlob(nullptr, &blob), E_INVALIDARG);
}

TEST_F(D3DCompilerTest, CompileFromFileNamesTheFileInErrors) {
    const TemporaryFile file("broken_ps.hlsl", "float4 main() : SV_Target {\n  return missing;\n}\n");
    ID3DBlob* code = nullptr;
    ID3DBlob* errors = nullptr;
    EXPECT_EQ(D3DCompileFromFile(file.widePath.c_str(), nullptr, nullptr, "main", "ps_5_0", 0, 0, &code, &errors), E_FAIL);
    ASSERT_NE(errors, nullptr);
    EXPECT_NE(blobText(errors).find(file.path + "(2): error"), std::string::npos) << blobText(errors);
    errors->Release();
    EXPECT_EQ(D3DCompileFromFile(L"missing_ps.hlsl", nullptr, nullptr, "main", "ps_5_0", 0, 0, &code, nullptr),
              HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
}

TEST_F(D3DCompilerTest, CompileFromFileTakesEveryProfileNamedEntryPointsIncludesAndDebugFlags) {
    const TemporaryFile header("lighting.fxh", "float4 tint(float4 c) { return c * 0.5; }\n");
    const TemporaryFile effect("effect.fx",
                               "#include \"lighting.fxh\"\n"
                               "float4 VS(float4 p : POSITION) : SV_POSITION { return p; }\n"
                               "float4 PS(float4 p : SV_POSITION) : SV_Target { return tint(float4(1, 1, 1, 1)); }\n");
    struct Case {
        const char* entry;
        const char* profile;
    };
    const Case cases[] = {{"VS", "vs_4_0"}, {"VS", "vs_4_1"}, {"VS", "vs_5_0"},
                          {"PS", "ps_4_0"}, {"PS", "ps_4_1"}, {"PS", "ps_5_0"}};
    for (const Case& c : cases) {
        for (UINT flags : {0u, UINT(D3DCOMPILE_DEBUG | D3DCOMPILE_SKIP_OPTIMIZATION)}) {
            SCOPED_TRACE(std::string(c.entry) + " " + c.profile + " flags " + std::to_string(flags));
            ID3DBlob* code = nullptr;
            ID3DBlob* errors = nullptr;
            EXPECT_EQ(D3DCompileFromFile(effect.widePath.c_str(), nullptr, D3D_COMPILE_STANDARD_FILE_INCLUDE, c.entry,
                                         c.profile, flags, 0, &code, &errors),
                      S_OK)
                << blobText(errors);
            ComRef<ID3DBlob>::adopt(code);
            ComRef<ID3DBlob>::adopt(errors);
        }
    }
}

TEST_F(D3DCompilerTest, CompileFromFileTakesWindowsPathsForTheFileAndItsIncludes) {
    const ScratchCurrentDirectory scratch;
    scratch.write("Shaders/Lighting.fxh", "float4 tint(float4 c) { return c * 0.5; }\n");
    scratch.write("Shaders/Effect.fx",
                  "#include \"..\\SHADERS\\lighting.FXH\"\n"
                  "float4 PS() : SV_Target { return tint(float4(1, 1, 1, 1)); }\n");
    ID3DBlob* code = nullptr;
    ID3DBlob* errors = nullptr;
    EXPECT_EQ(D3DCompileFromFile(L".\\shaders\\EFFECT.fx", nullptr, D3D_COMPILE_STANDARD_FILE_INCLUDE, "PS", "ps_4_0",
                                 0, 0, &code, &errors),
              S_OK)
        << blobText(errors);
    ComRef<ID3DBlob>::adopt(code);
    ComRef<ID3DBlob>::adopt(errors);
}

TEST_F(D3DCompilerTest, AnErrorInAnIncludedFileNamesThatFileAndItsLine) {
    const TemporaryFile header("broken.fxh", "float4 tint(float4 c) {\n  return c * undefinedScale;\n}\n");
    const TemporaryFile effect("uses_broken.fx",
                               "#include \"broken.fxh\"\n"
                               "float4 PS() : SV_Target { return tint(float4(1, 1, 1, 1)); }\n");
    ID3DBlob* code = nullptr;
    ID3DBlob* errors = nullptr;
    EXPECT_EQ(D3DCompileFromFile(effect.widePath.c_str(), nullptr, D3D_COMPILE_STANDARD_FILE_INCLUDE, "PS", "ps_4_0", 0,
                                 0, &code, &errors),
              E_FAIL);
    EXPECT_EQ(code, nullptr);
    ASSERT_NE(errors, nullptr);
    const std::string text = blobText(errors);
    errors->Release();
    EXPECT_NE(text.find("broken.fxh(2): error"), std::string::npos) << text;
}

TEST_F(D3DCompilerTest, CreateBlobAllocatesTheSizeAsked) {
    ID3DBlob* blob = nullptr;
    ASSERT_EQ(D3DCreateBlob(256, &blob), S_OK);
    EXPECT_EQ(blob->GetBufferSize(), 256u);
    EXPECT_NE(blob->GetBufferPointer(), nullptr);
    EXPECT_EQ(blob->Release(), 0u);
    EXPECT_EQ(D3DCreateBlob(16, nullptr), E_INVALIDARG);
}

}  // namespace
