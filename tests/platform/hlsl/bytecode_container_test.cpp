// Containers of shader bytecode read as the runtime binds them: the reflection comes from the
// translated SPIR-V with RDEF's names, every interface variable carries the semantic of its
// register, a second read is served from the cache by the container's bytes, and bytecode of a
// version or program type that is not translated is refused before it reaches the translator.
#include <gtest/gtest.h>

#include <vector>

#include "../temporary_cache_home.h"
#include "dxbc_blob.h"
#include "hlsl/container.h"
#include "hlsl/semantic.h"
#include "hlsl/translation_cache.h"

namespace {

using namespace platform::hlsl;
using platform::DiskCache;
using platform::DiskCacheCounters;

const char* const kTintedTexture = R"(
ps_5_0
dcl_globalFlags refactoringAllowed
dcl_constantbuffer cb2[2], immediateIndexed
dcl_sampler s1, mode_default
dcl_resource_texture2d (float,float,float,float) t3
dcl_input_ps linear v1.xy
dcl_output o0.xyzw
dcl_temps 1
sample r0.xyzw, v1.xyxx, t3.xyzw, s1
mul o0.xyzw, r0.xyzw, cb2[1].xyzw
ret
)";

TEST(BytecodeContainer, ReflectsTheTranslatedShaderWithTheNamesOfItsResourceDefinitions) {
    TemporaryCacheHome cacheHome;
    cacheHome.turnCachesOff();
    const std::vector<std::uint8_t> blob = tpf_test::assembleBlob(kTintedTexture, {{{"v1", "COLOR", 2}}});
    std::string error;
    const std::optional<CompiledShader> shader = readContainer(blob.data(), blob.size(), &error);
    ASSERT_TRUE(shader) << error;
    EXPECT_EQ(shader->stage, ShaderStage::Pixel);
    const ShaderReflection& r = shader->reflection;
    ASSERT_EQ(r.constantBuffers.size(), 1u);
    EXPECT_EQ(r.constantBuffers[0].name, "cb2");
    EXPECT_EQ(r.constantBuffers[0].slot, 2u);
    EXPECT_EQ(r.constantBuffers[0].size, 32u);
    ASSERT_EQ(r.constantBuffers[0].members.size(), 1u);
    EXPECT_EQ(r.constantBuffers[0].members[0], (ConstantBufferMember{"cb2_values", 0, 32}));
    ASSERT_EQ(r.textureSamplerPairs.size(), 1u);
    EXPECT_EQ(r.textureSamplerPairs[0].textureSlot, 3u);
    EXPECT_EQ(r.textureSamplerPairs[0].samplerSlot, 1u);
    ASSERT_EQ(r.inputs.size(), 1u);
    EXPECT_EQ(r.inputs[0].semanticName, "COLOR");
    EXPECT_EQ(r.inputs[0].semanticIndex, 2u);
    EXPECT_EQ(r.inputs[0].componentCount, 2u);
    ASSERT_EQ(r.outputs.size(), 1u);
    EXPECT_EQ(r.outputs[0].semanticName, "SV_TARGET");
    EXPECT_EQ(r.outputs[0].location, 0u);
    // The varying names its semantic's location macro, as the front end's shaders do.
    EXPECT_NE(shader->glsl.find(locationMacro(VaryingDirection::Input, "COLOR", 2)), std::string::npos) << shader->glsl;
}

TEST(BytecodeContainer, ASecondReadOfTheSameBytesIsServedFromTheCache) {
    TemporaryCacheHome cacheHome;
    const std::vector<std::uint8_t> blob = tpf_test::assembleBlob(kTintedTexture);
    const DiskCacheCounters before = DiskCache::counters(kBytecodeTranslationCacheKind);
    const std::optional<CompiledShader> first = readContainer(blob.data(), blob.size());
    const std::optional<CompiledShader> second = readContainer(blob.data(), blob.size());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, *second);
    const DiskCacheCounters after = DiskCache::counters(kBytecodeTranslationCacheKind);
    EXPECT_EQ(after.stores - before.stores, 1u);
    EXPECT_EQ(after.hits - before.hits, 1u);
    EXPECT_EQ(cacheHome.entries(kBytecodeTranslationCacheKind).size(), 1u);
}

TEST(BytecodeContainer, RefusesVersionsAndProgramTypesThatAreNotTranslated) {
    TemporaryCacheHome cacheHome;
    cacheHome.turnCachesOff();
    tpf_test::Program program = tpf_test::assemble(kTintedTexture);
    struct Case {
        const char* what;
        std::uint32_t version;
    };
    const Case cases[] = {{"shader model 4.2", 0x00000042},
                          {"shader model 5.1", 0x00000051},
                          {"a compute shader of shader model 4", 0x00050040},
                          {"a hull shader of shader model 4.1", 0x00030041},
                          {"program type 6", 0x00060050}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program.tokens[0] = c.version;
        const std::vector<std::uint8_t> blob = tpf_test::containerOf(program);
        std::string error;
        EXPECT_FALSE(readContainer(blob.data(), blob.size(), &error));
        EXPECT_NE(error.find("version or program type"), std::string::npos) << error;
    }
}

// Three million temporary registers translate to a variable each: more SPIR-V than validation
// should be handed (it took gigabytes), refused as the translation ends.
TEST(BytecodeContainer, RefusesATranslationLargerThanAnyShaderFxcWrites) {
    TemporaryCacheHome cacheHome;
    cacheHome.turnCachesOff();
    const std::vector<std::uint8_t> blob = tpf_test::assembleBlob(R"(ps_5_0
dcl_output o0.xyzw
dcl_temps 3000000
mov o0.xyzw, l(0, 0, 0, 0)
ret
)");
    EXPECT_FALSE(readContainer(blob.data(), blob.size()));
}

}  // namespace
