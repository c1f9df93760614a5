#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "compile_helpers.h"
#include "hlsl/container.h"

namespace platform::hlsl {
namespace {

CompiledShader everyFieldFilled() {
    CompiledShader shader;
    shader.stage = ShaderStage::Hull;
    shader.glsl = "#version 450\nvoid main() {}\n";
    SignatureElement position{"POSITION", 0, 3, ComponentType::Float, 0, 1, false, false};
    SignatureElement factor{"SV_TESSFACTOR", 0, 1, ComponentType::Float, 0, 1, true, true};
    SignatureElement id{"BLENDINDICES", 2, 4, ComponentType::Uint, 5, 4, false, true};
    shader.reflection.inputs = {position, id};
    shader.reflection.outputs = {position, factor};
    shader.reflection.constantBuffers = {{"Matrices", 2, 192, {{"world", 0, 64}, {"view", 64, 64}, {"projection", 128, 64}}},
                                         {"Empty", 13, 0, {}}};
    shader.reflection.textureSamplerPairs = {{0, 1, textureUnit(ShaderStage::Hull, 0)},
                                             {4, TextureSamplerPair::kNoSampler, textureUnit(ShaderStage::Hull, 1)}};
    shader.reflection.tessellation = {TessellationDomain::Triangle, TessellationPartitioning::FractionalOdd,
                                      TessellationOutputTopology::TriangleCw, 3};
    return shader;
}

TEST(Container, RoundTripsEveryField) {
    const CompiledShader shader = everyFieldFilled();
    const std::vector<std::uint8_t> bytes = writeContainer(shader);
    const std::optional<CompiledShader> read = readContainer(bytes.data(), bytes.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, shader);
}

TEST(Container, RoundTripsACompiledShader) {
    const CompileResult result = testing::compile(
        ShaderStage::Pixel, testing::pixelShaderUsing("Texture2D t; SamplerState s; cbuffer C { float4 c; };", "t.Sample(s, c.xy)"));
    ASSERT_TRUE(result.shader) << result.messages;
    const std::vector<std::uint8_t> bytes = writeContainer(*result.shader);
    const std::optional<CompiledShader> read = readContainer(bytes.data(), bytes.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, *result.shader);
}

TEST(Container, RejectsEveryTruncationAndTrailingBytes) {
    std::vector<std::uint8_t> bytes = writeContainer(everyFieldFilled());
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_FALSE(readContainer(bytes.data(), size)) << "truncated to " << size;
    }
    bytes.push_back(0);
    EXPECT_FALSE(readContainer(bytes.data(), bytes.size()));
    EXPECT_FALSE(readContainer(nullptr, 64));
}

void overwriteU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    std::memcpy(bytes.data() + offset, &value, 4);  // little-endian host
}

TEST(Container, RejectsCorruptFields) {
    const CompiledShader shader = everyFieldFilled();
    const std::size_t afterGlsl = 16 + 4 + shader.glsl.size();
    const std::size_t firstElementName = afterGlsl + 4;
    const std::size_t firstComponentCount = firstElementName + 4 + 8 + 4;
    const struct {
        const char* what;
        std::size_t offset;
        std::uint32_t value;
    } cases[] = {
        {"magic", 0, 0x12345678},
        {"version", 4, kContainerVersion + 1},
        {"stage", 8, kShaderStageCount},
        {"total size", 12, 12},
        {"GLSL length past the end", 16, 0xFFFFFFF0u},
        {"GLSL empty", 16, 0},
        {"signature count", afterGlsl, 0xFFFFFFFFu},
        {"semantic name length", firstElementName, 0x7FFFFFFFu},
        {"component count", firstComponentCount, 5},
        {"component type", firstComponentCount + 4, 3},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = writeContainer(shader);
        overwriteU32(bytes, c.offset, c.value);
        EXPECT_FALSE(readContainer(bytes.data(), bytes.size())) << c.what;
    }
}

TEST(Container, RejectsReflectionThatContradictsItself) {
    const struct {
        const char* what;
        void (*corrupt)(CompiledShader&);
    } cases[] = {
        {"cbuffer slot past b13", [](CompiledShader& s) { s.reflection.constantBuffers[0].slot = 14; }},
        {"cbuffer size not whole registers", [](CompiledShader& s) { s.reflection.constantBuffers[0].size = 100; }},
        {"member beyond the buffer", [](CompiledShader& s) { s.reflection.constantBuffers[0].members[2].offset = 180; }},
        {"texture unit of another stage", [](CompiledShader& s) { s.reflection.textureSamplerPairs[0].textureUnit = 0; }},
        {"sampler slot past s15", [](CompiledShader& s) { s.reflection.textureSamplerPairs[0].samplerSlot = 16; }},
        {"unknown partitioning", [](CompiledShader& s) {
             s.reflection.tessellation.partitioning = static_cast<TessellationPartitioning>(9);
         }},
        {"tessellation modes on a domain shader", [](CompiledShader& s) {
             s.stage = ShaderStage::Domain;
             for (TextureSamplerPair& pair : s.reflection.textureSamplerPairs) pair.textureUnit += kTextureUnitsPerStage;
         }},
    };
    for (const auto& c : cases) {
        CompiledShader shader = everyFieldFilled();
        c.corrupt(shader);
        const std::vector<std::uint8_t> bytes = writeContainer(shader);
        EXPECT_FALSE(readContainer(bytes.data(), bytes.size())) << c.what;
    }
}

CompiledShader computeFieldsFilled() {
    CompiledShader shader;
    shader.stage = ShaderStage::Compute;
    shader.glsl = "#version 450\nvoid main() {}\n";
    shader.reflection.textureSamplerPairs = {{2, TextureSamplerPair::kNoSampler, textureUnit(ShaderStage::Compute, 0)}};
    shader.reflection.unorderedAccess = {{0, UnorderedAccessKind::Image, 0, false, 0, 0},
                                         {3, UnorderedAccessKind::StorageBuffer, 16, true, 3, kCounterBindingBase + 3},
                                         {7, UnorderedAccessKind::StorageBuffer, 4, false, 7, 0}};
    shader.reflection.storageBufferInputs = {{1, 32, storageInputBinding(ShaderStage::Compute, 0)},
                                             {9, 4, storageInputBinding(ShaderStage::Compute, 1)}};
    shader.reflection.threadGroup = {64, 2, 1};
    return shader;
}

TEST(Container, RoundTripsComputeReflectionAndRejectsItsTruncations) {
    const CompiledShader shader = computeFieldsFilled();
    const std::vector<std::uint8_t> bytes = writeContainer(shader);
    const std::optional<CompiledShader> read = readContainer(bytes.data(), bytes.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, shader);
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_FALSE(readContainer(bytes.data(), size)) << "truncated to " << size;
    }
}

TEST(Container, RejectsUnorderedAccessAndThreadGroupsThatContradictThemselves) {
    using Corrupt = std::function<void(CompiledShader&)>;
    const struct {
        const char* what;
        Corrupt corrupt;
    } cases[] = {
        {"view slot past u7", [](CompiledShader& s) { s.reflection.unorderedAccess[2].slot = s.reflection.unorderedAccess[2].binding = 8; }},
        {"view slots out of order", [](CompiledShader& s) { std::swap(s.reflection.unorderedAccess[0], s.reflection.unorderedAccess[1]); }},
        {"binding other than the slot", [](CompiledShader& s) { s.reflection.unorderedAccess[1].binding = 4; }},
        {"unknown view kind", [](CompiledShader& s) { s.reflection.unorderedAccess[0].kind = static_cast<UnorderedAccessKind>(2); }},
        {"image with a stride", [](CompiledShader& s) { s.reflection.unorderedAccess[0].stride = 4; }},
        {"image with a counter", [](CompiledShader& s) {
             s.reflection.unorderedAccess[0].counter = true;
             s.reflection.unorderedAccess[0].counterBinding = kCounterBindingBase;
         }},
        {"storage buffer without a stride", [](CompiledShader& s) { s.reflection.unorderedAccess[2].stride = 0; }},
        {"stride not whole words", [](CompiledShader& s) { s.reflection.unorderedAccess[1].stride = 18; }},
        {"stride past 2048 bytes", [](CompiledShader& s) { s.reflection.unorderedAccess[1].stride = 2052; }},
        {"counter on another binding", [](CompiledShader& s) { s.reflection.unorderedAccess[1].counterBinding = 3; }},
        {"counter binding without a counter", [](CompiledShader& s) { s.reflection.unorderedAccess[2].counterBinding = 15; }},
        {"input binding of another stage", [](CompiledShader& s) {
             s.reflection.storageBufferInputs[0].binding = storageInputBinding(ShaderStage::Vertex, 0);
         }},
        {"input slot past t127", [](CompiledShader& s) { s.reflection.storageBufferInputs[1].textureSlot = 128; }},
        {"input without a stride", [](CompiledShader& s) { s.reflection.storageBufferInputs[1].stride = 0; }},
        {"nine inputs", [](CompiledShader& s) {
             s.reflection.storageBufferInputs.clear();
             for (std::uint32_t i = 0; i < 9; ++i) s.reflection.storageBufferInputs.push_back({i, 4, storageInputBinding(ShaderStage::Compute, i)});
         }},
        {"empty thread group", [](CompiledShader& s) { s.reflection.threadGroup = {0, 1, 1}; }},
        {"1025 threads on x", [](CompiledShader& s) { s.reflection.threadGroup = {1025, 1, 1}; }},
        {"65 threads on z", [](CompiledShader& s) { s.reflection.threadGroup = {1, 1, 65}; }},
        {"1028 threads a group", [](CompiledShader& s) { s.reflection.threadGroup = {514, 2, 1}; }},
        {"thread group on a pixel shader", [](CompiledShader& s) {
             s.stage = ShaderStage::Pixel;
             s.reflection.textureSamplerPairs[0].textureUnit = textureUnit(ShaderStage::Pixel, 0);
             s.reflection.storageBufferInputs.clear();
         }},
        {"views on a vertex shader", [](CompiledShader& s) {
             s.stage = ShaderStage::Vertex;
             s.reflection.threadGroup = {};
             s.reflection.textureSamplerPairs[0].textureUnit = textureUnit(ShaderStage::Vertex, 0);
             s.reflection.storageBufferInputs.clear();
         }},
    };
    for (const auto& c : cases) {
        CompiledShader shader = computeFieldsFilled();
        c.corrupt(shader);
        const std::vector<std::uint8_t> bytes = writeContainer(shader);
        EXPECT_FALSE(readContainer(bytes.data(), bytes.size())) << c.what;
    }
}

// What the driver's compiler is given comes from the container: text the shader compiler cannot
// have written never gets that far.
TEST(Container, RejectsTextTheShaderCompilerNeverWrites) {
    const auto withGlsl = [](std::string glsl) { return [glsl](CompiledShader& s) { s.glsl = glsl; }; };
    const auto withSemantic = [](std::string name) { return [name](CompiledShader& s) { s.reflection.inputs[0].semanticName = name; }; };
    const std::string version = "#version 450\n";
    const struct {
        const char* what;
        std::function<void(CompiledShader&)> corrupt;
    } cases[] = {
        {"NUL inside the GLSL", withGlsl(version + std::string("void main() {}\0 junk", 20))},
        {"no version line", withGlsl("void main() {}\n")},
        {"another version", withGlsl("#version 330\nvoid main() {}\n")},
        {"version line not first", withGlsl("\n#version 450\nvoid main() {}\n")},
        {"version line without its line break", withGlsl("#version 450")},
        {"byte beyond ASCII", withGlsl(version + "void main() {} // \xc3\xa9\n")},
        {"control character", withGlsl(version + "void main() {\x1b}\n")},
        {"one byte past 1 MiB", withGlsl(version + std::string((1u << 20) - version.size() + 1, ' '))},
        {"line break in a semantic name", withSemantic("POSITION\n#define main x")},
        {"lower-case semantic name", withSemantic("position")},
        {"semantic name starting with a digit", withSemantic("1POSITION")},
        {"space in a semantic name", withSemantic("POSITION X")},
    };
    for (const auto& c : cases) {
        CompiledShader shader = everyFieldFilled();
        c.corrupt(shader);
        const std::vector<std::uint8_t> bytes = writeContainer(shader);
        EXPECT_FALSE(readContainer(bytes.data(), bytes.size())) << c.what;
    }
    CompiledShader longest = everyFieldFilled();
    longest.glsl = version + std::string((1u << 20) - version.size(), '\n');
    const std::vector<std::uint8_t> bytes = writeContainer(longest);
    EXPECT_TRUE(readContainer(bytes.data(), bytes.size())) << "exactly 1 MiB of GLSL";
}

}  // namespace
}  // namespace platform::hlsl
