#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "compile_helpers.h"
#include "hlsl/container.h"
#include "hlsl/dxbc_container.h"

namespace platform::hlsl {
namespace {

constexpr std::uint32_t kSpirvPart = dxbc::fourCc("SPRV");

CompiledShader compiled(ShaderStage stage, const std::string& source) {
    const CompileResult result = testing::compile(stage, source);
    EXPECT_TRUE(result.shader) << result.messages;
    return result.shader.value_or(CompiledShader{});
}

CompiledShader texturedPixelShader() {
    return compiled(ShaderStage::Pixel,
                    testing::pixelShaderUsing("Texture2D t : register(t3); SamplerState s : register(s1);"
                                              "cbuffer C : register(b2) { float4 c; };",
                                              "t.Sample(s, c.xy)"));
}

std::vector<dxbc::OwnedPart> ownedParts(const std::vector<std::uint8_t>& container) {
    std::vector<dxbc::OwnedPart> parts;
    const std::vector<dxbc::Part> parsed = dxbc::parse(container.data(), container.size()).value();
    for (const dxbc::Part& part : parsed) {
        parts.push_back({part.fourCc, std::vector<std::uint8_t>(part.data, part.data + part.size)});
    }
    return parts;
}

// The container with its SPIR-V part's words changed, and the checksum made to match again.
std::vector<std::uint8_t> withSpirv(const std::vector<std::uint8_t>& container,
                                    const std::function<void(std::vector<std::uint32_t>&)>& change) {
    std::vector<dxbc::OwnedPart> parts = ownedParts(container);
    for (dxbc::OwnedPart& part : parts) {
        if (part.fourCc != kSpirvPart) continue;
        std::vector<std::uint32_t> words((part.bytes.size() - 8) / 4);
        std::memcpy(words.data(), part.bytes.data() + 8, words.size() * 4);
        change(words);
        part.bytes.resize(8 + words.size() * 4);
        std::memcpy(part.bytes.data() + 8, words.data(), words.size() * 4);
    }
    return dxbc::build(parts);
}

// Calls `visit` with the position of each instruction of the opcode.
void forEachInstruction(std::vector<std::uint32_t>& words, std::uint32_t opcode,
                        const std::function<void(std::size_t)>& visit) {
    for (std::size_t at = 5; at < words.size() && (words[at] >> 16) != 0; at += words[at] >> 16) {
        if ((words[at] & 0xFFFF) == opcode) visit(at);
    }
}

constexpr std::uint32_t kOpDecorate = 71;
constexpr std::uint32_t kOpDecorateString = 5632;
constexpr std::uint32_t kDecorationBinding = 33;
constexpr std::uint32_t kDecorationUserSemantic = 5635;

TEST(Container, RoundTripsTheShaderOfEveryStage) {
    const std::pair<ShaderStage, const char*> shaders[] = {
        {ShaderStage::Vertex, "float4 main(float3 p : POSITION, uint id : SV_VertexID) : SV_Position { return float4(p, id); }"},
        {ShaderStage::Geometry, R"(
struct V { float4 p : SV_Position; };
[maxvertexcount(3)] void main(point V input[1], inout TriangleStream<V> output) {
    for (int i = 0; i < 3; ++i) { V v = input[0]; v.p.x += i; output.Append(v); }
})"},
        {ShaderStage::Compute, R"(
RWStructuredBuffer<uint> counts : register(u2); StructuredBuffer<float4> values : register(t1);
[numthreads(8, 4, 1)] void main(uint3 id : SV_DispatchThreadID) { counts[id.x] = uint(values[id.y].x); })"},
    };
    for (const auto& [stage, source] : shaders) {
        const CompiledShader shader = compiled(stage, source);
        const std::vector<std::uint8_t> bytes = writeContainer(shader);
        const std::optional<CompiledShader> read = readContainer(bytes.data(), bytes.size());
        ASSERT_TRUE(read) << stageAbbreviation(stage);
        EXPECT_EQ(*read, shader) << stageAbbreviation(stage);
    }
    const CompiledShader pixel = texturedPixelShader();
    const std::vector<std::uint8_t> bytes = writeContainer(pixel);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), 4), "DXBC");
    const std::optional<CompiledShader> read = readContainer(bytes.data(), bytes.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, pixel);
    EXPECT_EQ(read->reflection.constantBuffers.at(0).slot, 2u);
    EXPECT_EQ(read->reflection.textureSamplerPairs.at(0).textureSlot, 3u);
    EXPECT_EQ(read->reflection.textureSamplerPairs.at(0).samplerSlot, 1u);
}

TEST(Container, RejectsEveryTruncationAndTrailingBytes) {
    std::vector<std::uint8_t> bytes = writeContainer(texturedPixelShader());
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

std::size_t spirvPartOffset(const std::vector<std::uint8_t>& bytes) {
    const auto parts = dxbc::parse(bytes.data(), bytes.size()).value();
    return std::size_t(dxbc::find(parts, kSpirvPart)->data - bytes.data());
}

TEST(Container, RejectsCorruptHeadersAndParts) {
    const std::vector<std::uint8_t> original = writeContainer(texturedPixelShader());
    const std::size_t spirv = spirvPartOffset(original);
    const struct {
        const char* what;
        std::size_t offset;
        std::uint32_t value;
    } cases[] = {
        {"magic", 0, 0x12345678},
        {"checksum", 8, 0},
        {"container version", 20, 2},
        {"total size", 24, 12},
        {"part count past the offsets", 28, 0x40000000},
        {"part offset past the end", 32, 0xFFFFFFF0u},
        {"part offset inside the header", 32, 4},
        {"part size past the end", spirv - 4, 0x7FFFFFFFu},
        {"SPIR-V part version", spirv, kSpirvPartVersion + 1},
        {"stage past compute", spirv + 4, kShaderStageCount},
        {"SPIR-V magic", spirv + 8, 0x12345678},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = original;
        overwriteU32(bytes, c.offset, c.value);
        if (c.offset >= dxbc::kChecksummedFrom) {
            // Unless the checksum is the point, it matches again, so the field itself is judged.
            const dxbc::Checksum sum = dxbc::checksum(bytes.data(), bytes.size());
            std::memcpy(bytes.data() + dxbc::kChecksumOffset, sum.data(), sizeof sum);
        }
        EXPECT_FALSE(readContainer(bytes.data(), bytes.size())) << c.what;
    }
}

TEST(Container, ChecksumCoversEveryByteAfterIt) {
    const std::vector<std::uint8_t> original = writeContainer(texturedPixelShader());
    for (std::size_t at = dxbc::kChecksummedFrom; at < original.size(); at += 61) {
        std::vector<std::uint8_t> bytes = original;
        bytes[at] ^= 0x20;
        EXPECT_FALSE(dxbc::parse(bytes.data(), bytes.size())) << "byte " << at;
    }
    EXPECT_TRUE(dxbc::parse(original.data(), original.size()));
}

// A container is the only way code reaches the driver: SPIR-V that does not validate, or that
// names registers and semantics the runtime cannot bind, is refused even with a right checksum.
TEST(Container, RejectsHostileSpirv) {
    const std::vector<std::uint8_t> pixel = writeContainer(texturedPixelShader());
    const std::vector<std::uint8_t> vertex = writeContainer(
        compiled(ShaderStage::Vertex, "float4 main(float2 uv : TEXCOORD0) : SV_Position { return uv.xyxy; }"));
    const auto rebind = [](std::uint32_t from, std::uint32_t to) {
        return [from, to](std::vector<std::uint32_t>& words) {
            forEachInstruction(words, kOpDecorate, [&](std::size_t at) {
                if (words[at + 2] == kDecorationBinding && words[at + 3] == from) words[at + 3] = to;
            });
        };
    };
    const auto renameSemantic = [](char first) {
        return [first](std::vector<std::uint32_t>& words) {
            forEachInstruction(words, kOpDecorateString, [&](std::size_t at) {
                if (words[at + 2] == kDecorationUserSemantic) reinterpret_cast<char*>(&words[at + 3])[0] = first;
            });
        };
    };
    const struct {
        const char* what;
        const std::vector<std::uint8_t>* container;
        std::function<void(std::vector<std::uint32_t>&)> change;
    } cases[] = {
        {"no words", &pixel, [](std::vector<std::uint32_t>& w) { w.clear(); }},
        {"header only", &pixel, [](std::vector<std::uint32_t>& w) { w.resize(5); }},
        {"instruction running past the end", &pixel, [](std::vector<std::uint32_t>& w) { w[5] |= 0xFFFF0000u; }},
        {"half the module", &pixel, [](std::vector<std::uint32_t>& w) { w.resize(w.size() / 2); }},
        {"constant buffer past b13", &pixel, rebind(2, 14)},
        {"texture past t127", &pixel, rebind(1003, 1200)},
        {"line break in a semantic", &vertex, renameSemantic('\n')},
        {"semantic starting with a digit", &vertex, renameSemantic('1')},
        {"space in a semantic", &vertex, renameSemantic(' ')},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> bytes = withSpirv(*c.container, c.change);
        std::string error;
        EXPECT_FALSE(readContainer(bytes.data(), bytes.size(), &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(Container, RejectsSpirvOfAnotherStageThanItsPartNames) {
    std::vector<std::uint8_t> bytes = writeContainer(texturedPixelShader());
    overwriteU32(bytes, spirvPartOffset(bytes) + 4, static_cast<std::uint32_t>(ShaderStage::Vertex));
    const dxbc::Checksum sum = dxbc::checksum(bytes.data(), bytes.size());
    std::memcpy(bytes.data() + dxbc::kChecksumOffset, sum.data(), sizeof sum);
    EXPECT_FALSE(readContainer(bytes.data(), bytes.size()));
}

}  // namespace
}  // namespace platform::hlsl
