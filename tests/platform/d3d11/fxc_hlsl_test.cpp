// HLSL that fxc accepts, drawn and dispatched through the device: the feature level 9 and cs_4_x
// profiles, effect-framework blocks in a file compiled for one entry point, a length that counts
// the source's terminating NUL, POSITION as a vertex shader's position, `unsigned int`, static
// arrays declared inside a cbuffer and array casts.
#include <d3dcompiler.h>

#include <cstring>
#include <string>

#include "d3d11_fixture.h"

namespace d3d11_test {
namespace {

// A pass-through vertex shader that writes its position to POSITION, as Shader Model 2 did.
constexpr const char* kLegacyPositionVertexShader = R"(
float4 main(float3 position : POSITION, float2 uv : TEXCOORD0) : POSITION { return float4(position, 1.0); }
)";

// Opaque green reads back as {0, 255, 0, 255}, the one colour the draw test accepts from each of
// its cases, so a new case must end in this colour too.
constexpr const char* kGreen = "float4 main() : SV_Target { return float4(0, 1, 0, 1); }\n";

// One row of the draw test. When vertexSource is empty, draw() never looks at vertexProfile or
// vertexFlags, so such rows can leave them null and zero.
struct Drawn {
    const char* name;
    std::string vertexSource;  // empty: the fixture's pass-through shader
    const char* vertexProfile;
    UINT vertexFlags;
    std::string pixelSource;
    const char* pixelProfile;
    // Applies to the pixel source only: draw() compiles the vertex source with its exact length.
    bool sourceLengthCountsNul;
};

// Adds two steps to the device fixture: compileWith() turns HLSL into bytecode, and draw() renders
// with that bytecode and returns one pixel.
class FxcHlslTest : public D3D11Test {
protected:
    // Compiles the entry point "main" and returns a copy of the bytecode. A failed compile is
    // recorded with the compiler's text but does not stop the test: the caller gets an empty
    // vector, and its own shader creation check then reports the row as well.
    std::vector<std::uint8_t> compileWith(const std::string& source, const char* profile, UINT flags, bool countNul) {
        ID3DBlob* code = nullptr;
        ID3DBlob* errors = nullptr;
        // c_str() guarantees a NUL right after the last character, so a length of size() + 1 still
        // lies inside the string's storage.
        const HRESULT result = D3DCompile(source.c_str(), source.size() + (countNul ? 1 : 0), "fxc.hlsl", nullptr,
                                          nullptr, "main", profile, flags, 0, &code, &errors);
        // Both blobs are adopted before anything is checked, so the early return below releases
        // them too.
        ComRef<ID3DBlob> codeRef = ComRef<ID3DBlob>::adopt(code);
        ComRef<ID3DBlob> errorRef = ComRef<ID3DBlob>::adopt(errors);
        // The compiler may leave the error blob null, so its text is read only when there is one.
        EXPECT_EQ(result, S_OK) << profile << ": " << (errors ? static_cast<const char*>(errors->GetBufferPointer()) : "");
        if (!code) return {};
        const auto* bytes = static_cast<const std::uint8_t*>(code->GetBufferPointer());
        // The bytes are copied out because the blob that owns them is released when this function
        // returns.
        return std::vector<std::uint8_t>(bytes, bytes + code->GetBufferSize());
    }

    // The colour at the centre of a 4x4 target the full-screen quad is drawn into.
    Rgba8 draw(const Drawn& drawn) {
        Target target = createTarget(4, 4);
        // With culling off, the winding of the quad's triangles cannot decide whether the centre
        // pixel is covered. DepthClipEnable is set by hand because the zeroed structure would turn
        // it off, unlike the default state.
        D3D11_RASTERIZER_DESC noCulling{};
        noCulling.FillMode = D3D11_FILL_SOLID;
        noCulling.CullMode = D3D11_CULL_NONE;
        noCulling.DepthClipEnable = TRUE;
        applyRasterizer(noCulling);
        const std::vector<std::uint8_t> pixelCode =
            compileWith(drawn.pixelSource, drawn.pixelProfile, 0, drawn.sourceLengthCountsNul);
        ID3D11PixelShader* pixel = nullptr;
        // EXPECT rather than ASSERT: draw() returns a value, and gtest's fatal assertions compile
        // only in functions that return void.
        EXPECT_EQ(device->CreatePixelShader(pixelCode.data(), pixelCode.size(), nullptr, &pixel), S_OK) << drawn.name;
        ComRef<ID3D11PixelShader> pixelRef = ComRef<ID3D11PixelShader>::adopt(pixel);
        const std::vector<Vertex> quad = fullScreenQuad();
        ComRef<ID3D11Buffer> vertices =
            createBuffer(D3D11_BIND_VERTEX_BUFFER, UINT(quad.size() * sizeof(Vertex)), quad.data());
        bindPassThrough(pixel, vertices.get());
        ComRef<ID3D11VertexShader> vertexRef;
        // This has to follow bindPassThrough(), whose vertex shader it replaces. The rest of that
        // pipeline stays bound, so a replacement shader must take the same POSITION and TEXCOORD0
        // inputs.
        if (!drawn.vertexSource.empty()) {
            const std::vector<std::uint8_t> vertexCode =
                compileWith(drawn.vertexSource, drawn.vertexProfile, drawn.vertexFlags, false);
            ID3D11VertexShader* vertex = nullptr;
            EXPECT_EQ(device->CreateVertexShader(vertexCode.data(), vertexCode.size(), nullptr, &vertex), S_OK)
                << drawn.name;
            vertexRef = ComRef<ID3D11VertexShader>::adopt(vertex);
            context->VSSetShader(vertex, nullptr, 0);
        }
        // White leaves a colour unchanged when multiplied: the cbuffer case computes (0, 1, 0, 1)
        // * (1, 1, 1, 1), which is still green. The buffer is bound for every case, and shaders
        // that declare no cbuffer ignore it. Its four floats make 16 bytes, the multiple of 16
        // that a constant buffer's size must be.
        const float tint[4] = {1, 1, 1, 1};
        ComRef<ID3D11Buffer> constants = createBuffer(D3D11_BIND_CONSTANT_BUFFER, sizeof(tint), tint);
        ID3D11Buffer* buffers[] = {constants.get()};
        context->PSSetConstantBuffers(0, 1, buffers);
        const float black[4] = {0, 0, 0, 1};
        // Black differs from the expected green, so a draw that produces nothing fails the
        // comparison instead of passing on old contents.
        context->ClearRenderTargetView(target.view.get(), black);
        context->Draw(UINT(quad.size()), 0);
        // Row 2, column 2 of a target four pixels wide: 2 * 4 + 2 = 10, one of the 16 pixels read
        // back.
        return readRgba8(target.texture.get())[2 * 4 + 2];
    }
};

// Each row reaches green through the construct it is named after. In the array cast, for example,
// the channels 0, 255, 0, 255 divided by 255.0 give 0, 1, 0, 1, so a cast that mixed up the order
// of the elements would show as another colour.
TEST_F(FxcHlslTest, ShadersFxcAcceptsDrawAsOnWindows) {
    const Drawn cases[] = {
        {"feature level 9 profiles", kLegacyPositionVertexShader, "vs_4_0_level_9_1", 0, kGreen, "ps_4_0_level_9_3",
         false},
        {"POSITION with backwards compatibility", kLegacyPositionVertexShader, "vs_5_0",
         D3DCOMPILE_ENABLE_BACKWARDS_COMPATIBILITY, kGreen, "ps_5_0", false},
        {"a length that counts the terminating NUL", "", nullptr, 0, kGreen, "ps_5_0", true},
        {"effect blocks beside the entry point", "", nullptr, 0, R"(
SamplerState linearSampler { Filter = MIN_MAG_MIP_LINEAR; AddressU = Wrap; AddressV = Wrap; };
BlendState NoBlending { AlphaToCoverageEnable = FALSE; BlendEnable[0] = FALSE; };
DepthStencilState NoDepth { DepthEnable = FALSE; DepthWriteMask = ZERO; };
RasterizerState Solid { FillMode = SOLID; CullMode = NONE; };
float4 VS(float4 p : POSITION) : SV_Position { return p; }
float4 main() : SV_Target { return float4(0, 1, 0, 1); }
technique11 Render {
    pass P0 {
        SetVertexShader(CompileShader(vs_5_0, VS()));
        SetGeometryShader(NULL);
        SetPixelShader(CompileShader(ps_5_0, main()));
        SetBlendState(NoBlending, float4(0, 0, 0, 0), 0xFFFFFFFF);
        SetDepthStencilState(NoDepth, 0);
        SetRasterizerState(Solid);
    }
}
technique10 Legacy { pass P0 { SetPixelShader(CompileShader(ps_4_0, main())); } }
)",
         "ps_5_0", false},
        {"unsigned int", "", nullptr, 0, R"(
float4 main() : SV_Target { unsigned int half = 1; unsigned   int
    whole = 2; return float4(0, half * whole / 2.0, 0, 1); }
)",
         "ps_5_0", false},
        {"a static array inside a cbuffer", "", nullptr, 0, R"(
cbuffer Tint : register(b0) {
    float4 tint;
    static const float4 colours[2] = { float4(0, 1, 0, 1),
                                       float4(1, 0, 0, 1) };
};
float4 main() : SV_Target { return colours[0] * tint; }
)",
         "ps_5_0", false},
        {"an array cast of a vector", "", nullptr, 0, R"(
float4 main() : SV_Target {
    uint channels[4] = (uint[4])uint4(0, 255, 0, 255);
    return float4(channels[0], channels[1], channels[2], channels[3]) / 255.0;
}
)",
         "ps_5_0", false},
    };
    // A failing row does not end the loop, so one run lists every construct that breaks, by name.
    for (const Drawn& drawn : cases) EXPECT_EQ(draw(drawn), (Rgba8{0, 255, 0, 255})) << drawn.name;
}

// Each thread stores its id in group memory, waits, then reads the slot of the thread at the
// mirrored index. Without the barrier a thread could read a slot its neighbour has not written
// yet. Threads write only at their own SV_GroupIndex, as the cs_4_x profiles demand of groupshared
// memory.
TEST_F(FxcHlslTest, ComputeShadersOfShaderModel4Dispatch) {
    const std::string source = R"(
RWStructuredBuffer<uint> result : register(u0);
groupshared uint reversed[64];
[numthreads(64, 1, 1)]
void main(uint3 id : SV_DispatchThreadID, uint index : SV_GroupIndex) {
    reversed[index] = id.x;
    GroupMemoryBarrierWithGroupSync();
    result[id.x] = reversed[63 - index] * 2;
}
)";
    for (const char* profile : {"cs_4_0", "cs_4_1"}) {
        const std::vector<std::uint8_t> code = compileWith(source, profile, 0, false);
        ID3D11ComputeShader* shader = nullptr;
        ASSERT_EQ(device->CreateComputeShader(code.data(), code.size(), nullptr, &shader), S_OK) << profile;
        ComRef<ID3D11ComputeShader> shaderRef = ComRef<ID3D11ComputeShader>::adopt(shader);
        D3D11_BUFFER_DESC desc{};
        // Two groups of 64 threads write one element each: 128 elements of 4 bytes, 512 bytes. The
        // size has to follow the Dispatch() and numthreads counts.
        desc.ByteWidth = 128 * sizeof(std::uint32_t);
        desc.Usage = D3D11_USAGE_DEFAULT;
        desc.BindFlags = D3D11_BIND_UNORDERED_ACCESS;
        desc.MiscFlags = D3D11_RESOURCE_MISC_BUFFER_STRUCTURED;
        desc.StructureByteStride = sizeof(std::uint32_t);
        ID3D11Buffer* buffer = nullptr;
        ASSERT_EQ(device->CreateBuffer(&desc, nullptr, &buffer), S_OK);
        ComRef<ID3D11Buffer> bufferRef = ComRef<ID3D11Buffer>::adopt(buffer);
        ID3D11UnorderedAccessView* view = nullptr;
        ASSERT_EQ(device->CreateUnorderedAccessView(buffer, nullptr, &view), S_OK);
        ComRef<ID3D11UnorderedAccessView> viewRef = ComRef<ID3D11UnorderedAccessView>::adopt(view);
        context->CSSetShader(shader, nullptr, 0);
        context->CSSetUnorderedAccessViews(0, 1, &view, nullptr);
        context->Dispatch(2, 1, 1);

        // The CPU cannot read the default-usage buffer directly, so the results go through a
        // staging twin. Reusing the description keeps the size equal, which CopyResource requires,
        // and the bind flags are cleared because a staging resource cannot have any.
        desc.Usage = D3D11_USAGE_STAGING;
        desc.BindFlags = 0;
        desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
        ID3D11Buffer* staging = nullptr;
        ASSERT_EQ(device->CreateBuffer(&desc, nullptr, &staging), S_OK);
        ComRef<ID3D11Buffer> stagingRef = ComRef<ID3D11Buffer>::adopt(staging);
        context->CopyResource(staging, buffer);
        D3D11_MAPPED_SUBRESOURCE mapped{};
        // Without the do-not-wait flag, Map blocks until the dispatch and the copy have finished,
        // so the words read below are final.
        ASSERT_EQ(context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped), S_OK);
        const auto* words = static_cast<const std::uint32_t*>(mapped.pData);
        for (std::uint32_t i = 0; i < 128; ++i) {
            const std::uint32_t group = i / 64;
            // Element 70 is index 6 of group 1. It reads slot 63 - 6 = 57, which holds id 64 + 57
            // = 121, and stores 242. Mixing up the two groups' memory would change the result by
            // 128.
            EXPECT_EQ(words[i], (group * 64 + 63 - i % 64) * 2) << profile << " element " << i;
        }
        context->Unmap(staging, 0);
    }
}

}  // namespace
}  // namespace d3d11_test
