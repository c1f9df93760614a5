// The cache of SPIR-V translated to GLSL behind every container read: a second read of the same
// words is served from it with the same GLSL and reflection as a fresh translation, for every
// stage and every kind of binding; damaged entries are ignored and replaced; words that fail
// validation are never stored; and it can be turned off.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../temporary_cache_home.h"
#include "common/disk_cache.h"
#include "compile_helpers.h"
#include "hlsl/container.h"
#include "hlsl/dxbc_container.h"
#include "hlsl/translation_cache.h"

namespace platform::hlsl {
namespace {

constexpr const char* kVertexShader = R"(
cbuffer Transform : register(b1) { matrix world; float4 tint; };
struct VertexInput { float3 position : POSITION; float2 tex : TEXCOORD0; uint id : SV_VertexID; };
struct PixelInput { float4 position : SV_POSITION; float2 tex : TEXCOORD0; nointerpolation uint id : INDEX; };
PixelInput main(VertexInput input) {
    PixelInput output;
    output.position = mul(float4(input.position, 1.0), world) * tint;
    output.tex = input.tex;
    output.id = input.id;
    return output;
})";

constexpr const char* kHullShader = R"(
cbuffer TessellationBuffer : register(b0) { float4 factors; };
struct ControlPoint { float3 position : POSITION; };
struct PatchFactors { float edges[3] : SV_TessFactor; float inside : SV_InsideTessFactor; };
PatchFactors patchFactors(InputPatch<ControlPoint, 3> patch) {
    PatchFactors output;
    output.edges[0] = factors.x; output.edges[1] = factors.y; output.edges[2] = factors.z; output.inside = factors.w;
    return output;
}
[domain("tri")] [partitioning("fractional_odd")] [outputtopology("triangle_cw")] [outputcontrolpoints(3)]
[patchconstantfunc("patchFactors")]
ControlPoint main(InputPatch<ControlPoint, 3> patch, uint id : SV_OutputControlPointID) { return patch[id]; })";

constexpr const char* kGeometryShader = R"(
struct Point { float4 position : POSITION; };
struct Corner { float4 position : SV_POSITION; float2 tex : TEXCOORD0; };
[maxvertexcount(4)]
void main(point Point input[1], inout TriangleStream<Corner> stream) {
    for (int i = 0; i < 4; ++i) {
        Corner corner;
        corner.tex = float2(i % 2, i / 2);
        corner.position = input[0].position + float4(corner.tex, 0.0, 0.0);
        stream.Append(corner);
    }
})";

constexpr const char* kPixelShader = R"(
Texture2D colour : register(t2);
Texture2D<float> depth : register(t5);
SamplerState linearSampler : register(s1);
float4 main(float4 position : SV_POSITION, float2 tex : TEXCOORD0) : SV_TARGET1 {
    return colour.Sample(linearSampler, tex) * depth.Load(int3(position.xy, 0));
})";

constexpr const char* kComputeShader = R"(
struct Particle { float3 position; float age; };
StructuredBuffer<Particle> particles : register(t1);
RWStructuredBuffer<Particle> moved : register(u1);
AppendStructuredBuffer<uint> expired : register(u2);
RWTexture2D<float4> heat : register(u0);
[numthreads(64, 2, 1)]
void main(uint3 id : SV_DispatchThreadID) {
    Particle p = particles[id.x];
    p.position += float3(0.0, 0.1, 0.0);
    moved[id.x] = p;
    if (p.age > 1.0) expired.Append(id.x);
    heat[id.xy] = float4(p.position, 1.0);
})";

struct Stage {
    ShaderStage stage;
    const char* source;
};
constexpr Stage kStages[] = {{ShaderStage::Vertex, kVertexShader},     {ShaderStage::Hull, kHullShader},
                             {ShaderStage::Geometry, kGeometryShader}, {ShaderStage::Pixel, kPixelShader},
                             {ShaderStage::Compute, kComputeShader}};

std::vector<std::uint8_t> containerOf(ShaderStage stage, const char* source) {
    const CompileResult result = testing::compile(stage, source);
    EXPECT_TRUE(result.shader) << result.messages;
    return result.shader ? writeContainer(*result.shader) : std::vector<std::uint8_t>{};
}

std::optional<CompiledShader> read(const std::vector<std::uint8_t>& container) {
    return readContainer(container.data(), container.size());
}

class TranslationCacheTest : public ::testing::Test {
protected:
    // How the counters moved since the last call.
    DiskCacheCounters moved() {
        const DiskCacheCounters now = DiskCache::counters(kTranslationCacheKind);
        const DiskCacheCounters delta{now.hits - last.hits, now.misses - last.misses, now.rejected - last.rejected,
                                      now.stores - last.stores};
        last = now;
        return delta;
    }
    // The translation made without any cache.
    CompiledShader fresh(const std::vector<std::uint8_t>& container) {
        cacheHome.turnCachesOff();
        std::optional<CompiledShader> shader = read(container);
        unsetenv("D3D11_GL_SHADER_CACHE");
        moved();
        return shader.value_or(CompiledShader{});
    }

    TemporaryCacheHome cacheHome;
    DiskCacheCounters last = DiskCache::counters(kTranslationCacheKind);
};

TEST_F(TranslationCacheTest, ASecondReadOfEveryStageIsServedFromTheCacheAsTranslated) {
    for (const Stage& stage : kStages) {
        SCOPED_TRACE(stageAbbreviation(stage.stage));
        const std::vector<std::uint8_t> container = containerOf(stage.stage, stage.source);
        const CompiledShader expected = fresh(container);
        ASSERT_FALSE(expected.glsl.empty());

        const std::optional<CompiledShader> first = read(container);
        DiskCacheCounters delta = moved();
        EXPECT_EQ(delta.misses, 1u);
        EXPECT_EQ(delta.stores, 1u);
        const std::optional<CompiledShader> second = read(container);
        delta = moved();
        EXPECT_EQ(delta.hits, 1u);
        EXPECT_EQ(delta.stores, 0u);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(*first, expected);
        EXPECT_EQ(*second, expected);
    }
    EXPECT_EQ(cacheHome.entries(kTranslationCacheKind).size(), std::size(kStages));
}

TEST_F(TranslationCacheTest, DamagedEntriesAreIgnoredAndReplaced) {
    const std::vector<std::uint8_t> container = containerOf(ShaderStage::Compute, kComputeShader);
    const CompiledShader expected = fresh(container);
    ASSERT_TRUE(read(container));
    const std::vector<std::string> entries = cacheHome.entries(kTranslationCacheKind);
    ASSERT_EQ(entries.size(), 1u);
    const std::vector<std::uint32_t>& words = expected.spirv;
    const DiskCache cache = DiskCache::open(kTranslationCacheKind).value();
    const CacheBytes key = translationKey(words, ShaderStage::Compute);
    const CacheBytes sound = cache.load(key).value();

    const struct {
        const char* name;
        CacheBytes payload;  // stored under the right key: a sound entry whose payload is not
        bool truncateFile;   // or an entry file cut short
    } damages[] = {
        {"an empty payload", {}, false},
        {"a payload cut short", CacheBytes(sound.begin(), sound.begin() + std::ptrdiff_t(sound.size() / 2)), false},
        {"a payload with bytes after it", [&] { CacheBytes longer = sound; longer.push_back(0); return longer; }(), false},
        {"a list count past the payload", [&] { CacheBytes huge = sound; huge[0] = 0xFF; huge[7] = 0x7F; return huge; }(), false},
        {"an entry file cut short", sound, true},
    };
    moved();
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        cache.store(key, damage.payload);
        if (damage.truncateFile) std::filesystem::resize_file(cache.entryPath(key), 40);
        moved();
        const std::optional<CompiledShader> shader = read(container);
        const DiskCacheCounters delta = moved();
        ASSERT_TRUE(shader);
        EXPECT_EQ(*shader, expected);
        EXPECT_EQ(delta.rejected, 1u);
        EXPECT_EQ(delta.stores, 1u);
        EXPECT_EQ(cache.load(key), sound);
    }
}

TEST_F(TranslationCacheTest, WordsThatFailValidationAreNotStoredAndCachingCanBeTurnedOff) {
    const std::vector<std::uint8_t> container = containerOf(ShaderStage::Pixel, kPixelShader);
    // The same container with the module's magic number broken (the SPIR-V part's words follow
    // its version and stage), which fails validation.
    const std::vector<dxbc::Part> parsed = dxbc::parse(container.data(), container.size()).value();
    std::vector<dxbc::OwnedPart> parts;
    for (const dxbc::Part& part : parsed) {
        parts.push_back({part.fourCc, std::vector<std::uint8_t>(part.data, part.data + part.size)});
        if (part.fourCc == dxbc::fourCc("SPRV")) parts.back().bytes.at(8) ^= 0xFF;
    }
    const std::vector<std::uint8_t> invalid = dxbc::build(parts);
    EXPECT_FALSE(read(invalid));
    EXPECT_EQ(moved().stores, 0u);
    EXPECT_TRUE(cacheHome.entries(kTranslationCacheKind).empty());

    cacheHome.turnCachesOff();
    EXPECT_TRUE(read(container));
    EXPECT_TRUE(read(container));
    const DiskCacheCounters delta = moved();
    EXPECT_EQ(delta.hits + delta.misses + delta.stores, 0u);
    EXPECT_TRUE(cacheHome.entries(kTranslationCacheKind).empty());
}

}  // namespace
}  // namespace platform::hlsl
