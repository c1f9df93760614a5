// Unordered-access views written by compute and pixel shaders: typed textures, structured and
// raw buffers, append/consume counters, clears, and the binding rules D3D keeps between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "compute_fixture.h"

namespace d3d11_test {
namespace {

using Words = std::vector<std::uint32_t>;

class UnorderedAccessTest : public ComputeTest {
protected:
    ComRef<ID3D11Texture2D> uavTexture(UINT width, UINT height, DXGI_FORMAT format) {
        return createTexture(textureDesc(width, height, format, D3D11_BIND_UNORDERED_ACCESS | D3D11_BIND_SHADER_RESOURCE));
    }
};

TEST_F(UnorderedAccessTest, ComputeShaderWritesAnRgba8TextureThroughAFloat4View) {
    const char* source = R"(
        RWTexture2D<float4> image : register(u0);
        [numthreads(2, 2, 1)]
        void main(uint3 id : SV_DispatchThreadID) { image[id.xy] = float4(id.x / 3.0, id.y / 3.0, 1.0, 0.0); })";
    ComRef<ID3D11Texture2D> texture = uavTexture(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM);
    ComRef<ID3D11UnorderedAccessView> view = createUav(texture.get(), nullptr);
    dispatch(computeShader(source).get(), {view.get()}, 2, 2);
    std::vector<Rgba8> expected;
    for (std::uint8_t y = 0; y < 4; ++y) {
        for (std::uint8_t x = 0; x < 4; ++x) expected.push_back({std::uint8_t(x * 85), std::uint8_t(y * 85), 255, 0});
    }
    EXPECT_EQ(readRgba8(texture.get()), expected);
}

TEST_F(UnorderedAccessTest, ImageAtomicsCountEveryThreadThatHitsATexel) {
    // 64 threads add into the 4 texels of a 2x2 R32_UINT texture: thread i hits texel i % 4 and
    // adds i, so texel t holds the sum of t, t + 4, ... t + 60.
    const char* source = R"(
        RWTexture2D<uint> sums : register(u0);
        [numthreads(64, 1, 1)]
        void main(uint index : SV_GroupIndex) {
            InterlockedAdd(sums[uint2(index % 2, (index / 2) % 2)], index);
        })";
    ComRef<ID3D11Texture2D> texture = uavTexture(2, 2, DXGI_FORMAT_R32_UINT);
    ComRef<ID3D11UnorderedAccessView> view = createUav(texture.get(), nullptr);
    const UINT zero[4] = {};
    context->ClearUnorderedAccessViewUint(view.get(), zero);
    dispatch(computeShader(source).get(), {view.get()}, 1);
    const std::vector<std::uint8_t> bytes = readBytes(texture.get(), 4);
    Words texels(4);
    std::memcpy(texels.data(), bytes.data(), 16);
    Words expected(4, 0);
    for (std::uint32_t i = 0; i < 64; ++i) expected[i % 4] += i;
    EXPECT_EQ(texels, expected);
}

TEST_F(UnorderedAccessTest, AppendAndConsumeMoveTheHiddenCounter) {
    const char* append = R"(
        AppendStructuredBuffer<uint> found : register(u0);
        [numthreads(64, 1, 1)]
        void main(uint index : SV_GroupIndex) { if (index % 3 == 0) found.Append(index); })";
    const char* consume = R"(
        ConsumeStructuredBuffer<uint> found : register(u0);
        RWByteAddressBuffer taken : register(u1);
        [numthreads(5, 1, 1)]
        void main(uint index : SV_GroupIndex) { taken.InterlockedAdd(0, found.Consume()); })";
    ComRef<ID3D11Buffer> items = createBufferOf(64 * 4, D3D11_BIND_UNORDERED_ACCESS, D3D11_RESOURCE_MISC_BUFFER_STRUCTURED, 4);
    const D3D11_UNORDERED_ACCESS_VIEW_DESC appendDesc = bufferUavDesc(DXGI_FORMAT_UNKNOWN, 0, 64, D3D11_BUFFER_UAV_FLAG_APPEND);
    ComRef<ID3D11UnorderedAccessView> itemsView = createUav(items.get(), &appendDesc);
    const Words zero(4, 0);
    ComRef<ID3D11Buffer> taken = createBufferOf(16, D3D11_BIND_UNORDERED_ACCESS,
                                                D3D11_RESOURCE_MISC_BUFFER_ALLOW_RAW_VIEWS, 0, zero.data());
    const D3D11_UNORDERED_ACCESS_VIEW_DESC rawDesc = bufferUavDesc(DXGI_FORMAT_R32_TYPELESS, 0, 4, D3D11_BUFFER_UAV_FLAG_RAW);
    ComRef<ID3D11UnorderedAccessView> takenView = createUav(taken.get(), &rawDesc);
    ComRef<ID3D11Buffer> counts = createBufferOf(16, D3D11_BIND_SHADER_RESOURCE);

    // 0, 3, ... 63 are appended after the 10 items the initial count says are there.
    const UINT ten = 10;
    dispatch(computeShader(append).get(), {itemsView.get()}, 1, 1, 1, &ten);
    context->CopyStructureCount(counts.get(), 4, itemsView.get());
    EXPECT_EQ(readWords(counts.get())[1], 32u);
    const Words stored = readWords(items.get());
    Words appended(stored.begin() + 10, stored.begin() + 32);
    std::sort(appended.begin(), appended.end());
    for (std::uint32_t i = 0; i < 22; ++i) EXPECT_EQ(appended[i], i * 3);

    // Five consumers take the last five; -1 keeps the counter where the appends left it.
    const UINT keep[2] = {UINT(-1), UINT(-1)};
    std::uint32_t expectedTaken = 0;
    for (std::uint32_t i = 27; i < 32; ++i) expectedTaken += stored[i];
    dispatch(computeShader(consume).get(), {itemsView.get(), takenView.get()}, 1, 1, 1, keep);
    context->CopyStructureCount(counts.get(), 8, itemsView.get());
    const Words afterConsume = readWords(counts.get());
    EXPECT_EQ(afterConsume[1], 32u);
    EXPECT_EQ(afterConsume[2], 27u);
    EXPECT_EQ(readWords(taken.get())[0], expectedTaken);
}

TEST_F(UnorderedAccessTest, PixelShaderWritesThroughViewsNumberedAfterTheRenderTargets) {
    // One render target in slot 0; the pixel shader counts its pixels in u1 and marks each one
    // in u2 with its coordinates.
    const char* source = R"(
        RWByteAddressBuffer count : register(u1);
        RWTexture2D<uint> marks : register(u2);
        float4 main(float4 position : SV_Position) : SV_Target {
            uint2 pixel = uint2(position.xy);
            count.InterlockedAdd(0, 1);
            marks[pixel] = pixel.x * 10 + pixel.y + 1;
            return float4(1, 0, 0, 1);
        })";
    Target target = createTarget(4, 2);
    const Words zero(4, 0);
    ComRef<ID3D11Buffer> count = createBufferOf(16, D3D11_BIND_UNORDERED_ACCESS,
                                                D3D11_RESOURCE_MISC_BUFFER_ALLOW_RAW_VIEWS, 0, zero.data());
    const D3D11_UNORDERED_ACCESS_VIEW_DESC rawDesc = bufferUavDesc(DXGI_FORMAT_R32_TYPELESS, 0, 4, D3D11_BUFFER_UAV_FLAG_RAW);
    ComRef<ID3D11UnorderedAccessView> countView = createUav(count.get(), &rawDesc);
    ComRef<ID3D11Texture2D> marks = uavTexture(4, 2, DXGI_FORMAT_R32_UINT);
    ComRef<ID3D11UnorderedAccessView> marksView = createUav(marks.get(), nullptr);

    ID3D11RenderTargetView* targets[] = {target.view.get()};
    ID3D11UnorderedAccessView* views[] = {countView.get(), marksView.get()};
    context->OMSetRenderTargetsAndUnorderedAccessViews(1, targets, nullptr, 1, 2, views, nullptr);
    ID3D11UnorderedAccessView* bound[3] = {};
    context->OMGetRenderTargetsAndUnorderedAccessViews(0, nullptr, nullptr, 0, 3, bound);
    EXPECT_EQ(bound[0], nullptr);
    EXPECT_EQ(bound[1], countView.get());
    EXPECT_EQ(bound[2], marksView.get());
    for (ID3D11UnorderedAccessView* view : bound) {
        if (view) view->Release();
    }
    drawTriangles(pixelShader(source).get(), fullScreenQuad());

    EXPECT_EQ(readWords(count.get())[0], 8u);
    const std::vector<std::uint8_t> bytes = readBytes(marks.get(), 4);
    Words texels(8);
    std::memcpy(texels.data(), bytes.data(), 32);
    EXPECT_EQ(texels, (Words{1, 11, 21, 31, 2, 12, 22, 32}));
    EXPECT_EQ(readRgba8(target.texture.get()), std::vector<Rgba8>(8, Rgba8{255, 0, 0, 255}));
}

TEST_F(UnorderedAccessTest, PixelShaderWritesThroughViewsAloneOverTheViewport) {
    // No render target: the viewport alone says which pixels run.
    const char* source = R"(
        RWByteAddressBuffer count : register(u0);
        void main(float4 position : SV_Position) { count.InterlockedAdd(0, 1); })";
    const Words zero(4, 0);
    ComRef<ID3D11Buffer> count = createBufferOf(16, D3D11_BIND_UNORDERED_ACCESS,
                                                D3D11_RESOURCE_MISC_BUFFER_ALLOW_RAW_VIEWS, 0, zero.data());
    const D3D11_UNORDERED_ACCESS_VIEW_DESC rawDesc = bufferUavDesc(DXGI_FORMAT_R32_TYPELESS, 0, 4, D3D11_BUFFER_UAV_FLAG_RAW);
    ComRef<ID3D11UnorderedAccessView> countView = createUav(count.get(), &rawDesc);
    ID3D11UnorderedAccessView* views[] = {countView.get()};
    context->OMSetRenderTargetsAndUnorderedAccessViews(0, nullptr, nullptr, 0, 1, views, nullptr);
    setViewport(5, 3);
    drawTriangles(pixelShader(source).get(), fullScreenQuad());
    EXPECT_EQ(readWords(count.get())[0], 15u);
    setViewport(7, 2);
    drawTriangles(pixelShader(source).get(), fullScreenQuad());
    EXPECT_EQ(readWords(count.get())[0], 15u + 14u);
}

TEST_F(UnorderedAccessTest, ClearsWriteEachFormatAsDirect3DDefines) {
    struct Case {
        const char* name;
        DXGI_FORMAT format;
        bool floatClear;
        UINT uintValues[4];
        FLOAT floatValues[4];
        Words expectedWord;  // the first 32-bit word of texel (0, 0)
    };
    const Case cases[] = {
        // Uint clears take the low bits of each value, whatever the format's type.
        {"RGBA8 UNORM, uint", DXGI_FORMAT_R8G8B8A8_UNORM, false, {1, 2, 3, 260}, {}, {0x04030201}},
        {"R32 UINT, uint", DXGI_FORMAT_R32_UINT, false, {0xDEADBEEF, 0, 0, 0}, {}, {0xDEADBEEF}},
        {"RG16 FLOAT, uint bits", DXGI_FORMAT_R16G16_FLOAT, false, {0x3C00, 0x1C000, 0, 0}, {}, {0xC0003C00}},
        {"RGB10A2 UNORM, uint", DXGI_FORMAT_R10G10B10A2_UNORM, false, {1023, 0, 1, 3}, {}, {0xC01003FF}},
        // Float clears convert to the format.
        {"RGBA8 UNORM, float", DXGI_FORMAT_R8G8B8A8_UNORM, true, {}, {1.0f, 0.0f, 0.2f, 1.0f}, {0xFF3300FF}},
        {"RG16 FLOAT, float", DXGI_FORMAT_R16G16_FLOAT, true, {}, {1.0f, -2.0f, 0, 0}, {0xC0003C00}},
        {"R32 FLOAT, float", DXGI_FORMAT_R32_FLOAT, true, {}, {0.5f, 0, 0, 0}, {0x3F000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComRef<ID3D11Texture2D> texture = uavTexture(2, 2, c.format);
        ComRef<ID3D11UnorderedAccessView> view = createUav(texture.get(), nullptr);
        if (c.floatClear) {
            context->ClearUnorderedAccessViewFloat(view.get(), c.floatValues);
        } else {
            context->ClearUnorderedAccessViewUint(view.get(), c.uintValues);
        }
        const std::vector<std::uint8_t> bytes = readBytes(texture.get(), 4);
        for (std::size_t texel = 0; texel < 4; ++texel) {
            std::uint32_t word = 0;
            std::memcpy(&word, bytes.data() + texel * 4, 4);
            EXPECT_EQ(word, c.expectedWord[0]) << "texel " << texel;
        }
    }
}

TEST_F(UnorderedAccessTest, BufferClearsFillTheViewedElementsOnly) {
    const Words ones(8, 1);
    ComRef<ID3D11Buffer> raw = createBufferOf(32, D3D11_BIND_UNORDERED_ACCESS,
                                              D3D11_RESOURCE_MISC_BUFFER_ALLOW_RAW_VIEWS, 0, ones.data());
    const D3D11_UNORDERED_ACCESS_VIEW_DESC rawDesc = bufferUavDesc(DXGI_FORMAT_R32_TYPELESS, 4, 4, D3D11_BUFFER_UAV_FLAG_RAW);
    ComRef<ID3D11UnorderedAccessView> rawView = createUav(raw.get(), &rawDesc);
    const UINT values[4] = {7, 8, 9, 10};
    context->ClearUnorderedAccessViewUint(rawView.get(), values);
    EXPECT_EQ(readWords(raw.get()), (Words{1, 1, 1, 1, 7, 7, 7, 7}));

    ComRef<ID3D11Buffer> typed = createBufferOf(32, D3D11_BIND_UNORDERED_ACCESS, 0, 0, ones.data());
    const D3D11_UNORDERED_ACCESS_VIEW_DESC typedDesc = bufferUavDesc(DXGI_FORMAT_R32G32_FLOAT, 2, 2);
    ComRef<ID3D11UnorderedAccessView> typedView = createUav(typed.get(), &typedDesc);
    const FLOAT floats[4] = {0.5f, 2.0f, 3.0f, 4.0f};
    context->ClearUnorderedAccessViewFloat(typedView.get(), floats);
    EXPECT_EQ(readWords(typed.get()), (Words{1, 1, 1, 1, 0x3F000000, 0x40000000, 0x3F000000, 0x40000000}));
    // A float clear of a raw view is invalid and reaches nothing.
    const FLOAT zeros[4] = {};
    context->ClearUnorderedAccessViewFloat(rawView.get(), zeros);
    EXPECT_EQ(readWords(raw.get()), (Words{1, 1, 1, 1, 7, 7, 7, 7}));
}

TEST_F(UnorderedAccessTest, AResourceIsNeverBoundForReadingAndUnorderedAccessAtOnce) {
    ComRef<ID3D11Buffer> buffer = createBufferOf(64, D3D11_BIND_UNORDERED_ACCESS | D3D11_BIND_SHADER_RESOURCE,
                                                 D3D11_RESOURCE_MISC_BUFFER_STRUCTURED, 16);
    ComRef<ID3D11ShaderResourceView> input = createShaderResourceView(buffer.get());
    ComRef<ID3D11UnorderedAccessView> output = createUav(buffer.get(), nullptr);
    ID3D11ShaderResourceView* inputs[] = {input.get()};
    context->VSSetShaderResources(2, 1, inputs);
    context->CSSetShaderResources(0, 1, inputs);
    ID3D11UnorderedAccessView* outputs[] = {output.get()};
    context->CSSetUnorderedAccessViews(3, 1, outputs, nullptr);
    // Binding for unordered access unbinds the resource from every stage's inputs ...
    ID3D11ShaderResourceView* bound = input.get();
    context->VSGetShaderResources(2, 1, &bound);
    EXPECT_EQ(bound, nullptr);
    context->CSGetShaderResources(0, 1, &bound);
    EXPECT_EQ(bound, nullptr);
    // ... and an input of a resource bound for unordered access is bound as null.
    context->PSSetShaderResources(0, 1, inputs);
    context->PSGetShaderResources(0, 1, &bound);
    EXPECT_EQ(bound, nullptr);
    // The pixel stage's views take it from the compute stage's.
    context->OMSetRenderTargetsAndUnorderedAccessViews(0, nullptr, nullptr, 0, 1, outputs, nullptr);
    ID3D11UnorderedAccessView* computeView = output.get();
    context->CSGetUnorderedAccessViews(3, 1, &computeView);
    EXPECT_EQ(computeView, nullptr);
    // KEEP leaves the pixel stage's views as they are.
    context->OMSetRenderTargetsAndUnorderedAccessViews(D3D11_KEEP_RENDER_TARGETS_AND_DEPTH_STENCIL, nullptr, nullptr, 0,
                                                       D3D11_KEEP_UNORDERED_ACCESS_VIEWS, nullptr, nullptr);
    ID3D11UnorderedAccessView* pixelView = nullptr;
    context->OMGetRenderTargetsAndUnorderedAccessViews(0, nullptr, nullptr, 0, 1, &pixelView);
    EXPECT_EQ(pixelView, output.get());
    if (pixelView) pixelView->Release();
    // Render targets and the pixel stage's views are bound together: OMSetRenderTargets binds
    // targets and no views, so the resource may be read again.
    context->OMSetRenderTargets(0, nullptr, nullptr);
    pixelView = output.get();
    context->OMGetRenderTargetsAndUnorderedAccessViews(0, nullptr, nullptr, 0, 1, &pixelView);
    EXPECT_EQ(pixelView, nullptr);
    context->CSSetShaderResources(0, 1, inputs);
    context->CSGetShaderResources(0, 1, &bound);
    EXPECT_EQ(bound, input.get());
    if (bound) bound->Release();
}

}  // namespace
}  // namespace d3d11_test
