// What the compiler records about compute shaders, unordered-access views and buffer inputs, and
// the shaders it refuses because GL could not run them as HLSL means them.
#include <gtest/gtest.h>

#include "compile_helpers.h"

namespace platform::hlsl {
namespace {

TEST(ComputeReflection, RecordsViewsInputsAndTheThreadGroup) {
    const CompileResult result = testing::compile(ShaderStage::Compute, R"(
        struct Particle { float4 position; float4 velocity; };
        StructuredBuffer<Particle> previous : register(t4);
        ByteAddressBuffer table : register(t1);
        Buffer<float4> typed : register(t2);
        RWStructuredBuffer<Particle> particles : register(u2);
        AppendStructuredBuffer<uint> alive : register(u5);
        RWTexture2D<float4> image : register(u0);
        [numthreads(16, 4, 2)]
        void main(uint3 id : SV_DispatchThreadID) {
            particles[id.x] = previous[id.x];
            alive.Append(table.Load(id.x * 4));
            image[id.xy] = typed[id.x];
        })");
    ASSERT_TRUE(result.shader) << result.messages;
    const ShaderReflection& r = result.shader->reflection;
    EXPECT_EQ(r.threadGroup, (ThreadGroupSize{16, 4, 2}));
    EXPECT_EQ(r.unorderedAccess,
              (std::vector<UnorderedAccessBinding>{{0, UnorderedAccessKind::Image, 0, false, 0, 0},
                                                   {2, UnorderedAccessKind::StorageBuffer, 32, false, 2, 0},
                                                   {5, UnorderedAccessKind::StorageBuffer, 4, true, 5, kCounterBindingBase + 5}}));
    EXPECT_EQ(r.storageBufferInputs,
              (std::vector<StorageBufferInput>{{1, 4, storageInputBinding(ShaderStage::Compute, 0)},
                                               {4, 32, storageInputBinding(ShaderStage::Compute, 1)}}));
    EXPECT_EQ(r.textureSamplerPairs, (std::vector<TextureSamplerPair>{
                                         {2, TextureSamplerPair::kNoSampler, textureUnit(ShaderStage::Compute, 0)}}));
    // A view the shader only writes has no format in GLSL: GL stores in the bound view's format.
    EXPECT_NE(result.shader->glsl.find("uniform writeonly image2D"), std::string::npos) << result.shader->glsl;
}

TEST(ComputeReflection, RefusesWhatGlCannotRunAsHlslMeansIt) {
    const struct {
        const char* what;
        ShaderStage stage;
        const char* source;
        const char* message;
    } cases[] = {
        {"an element GLSL pads", ShaderStage::Compute,
         "struct P { float4 a; float3 b; }; RWStructuredBuffer<P> p : register(u0);"
         "[numthreads(1, 1, 1)] void main(uint3 id : SV_DispatchThreadID) { p[id.x].b = 1; }",
         "28 bytes under HLSL packing but 32"},
        {"a member GLSL moves", ShaderStage::Compute,
         "struct P { float a; float3 b; }; StructuredBuffer<P> p : register(t0); RWByteAddressBuffer o : register(u0);"
         "[numthreads(1, 1, 1)] void main(uint3 id : SV_DispatchThreadID) { o.Store(0, asuint(p[id.x].b.y)); }",
         "member 'element.b' at byte 4 cannot be placed there"},
        {"a member GLSL would move", ShaderStage::Compute,
         "struct P { float a; float3 b; float4 c; }; StructuredBuffer<P> p : register(t0); RWByteAddressBuffer o : register(u0);"
         "[numthreads(1, 1, 1)] void main(uint3 id : SV_DispatchThreadID) { o.Store(0, asuint(p[id.x].c.y + p[id.x].b.x)); }",
         "member 'element.b' at byte 4 cannot be placed there"},
        {"a view past u7", ShaderStage::Compute,
         "RWByteAddressBuffer o : register(u8); [numthreads(1, 1, 1)] void main() { o.Store(0, 1); }", "u8"},
        {"a view in a vertex shader", ShaderStage::Vertex,
         "RWByteAddressBuffer o : register(u1); float4 main() : SV_Position { o.Store(0, 1); return 0; }",
         "pixel and compute shaders only"},
    };
    for (const auto& c : cases) {
        const CompileResult result = testing::compile(c.stage, c.source);
        EXPECT_FALSE(result.shader) << c.what;
        EXPECT_NE(result.messages.find(c.message), std::string::npos) << c.what << ": " << result.messages;
    }
}

}  // namespace
}  // namespace platform::hlsl
