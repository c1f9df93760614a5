// Multisampled textures and arrays: the sample counts CheckMultisampleQualityLevels reports are
// the ones creation accepts, samples are read one by one through Texture2DMS.Load, and
// ResolveSubresource averages the samples of each pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "resource_fixture.h"

namespace d3d11_test {
namespace {

// Checks multisampled textures from creation to presentation. The fixture finds the sample counts
// on offer, describes textures with them and draws a red edge that covers exactly half the samples
// of one pixel. The tests render that edge, then either resolve it and look for the average or
// load the samples singly and count the red ones. Others cover descriptions that must be refused,
// arrays whose slices are cleared and resolved separately, and a swap chain with a multisampled
// back buffer. That last test replaces the fixture's device and context with its own, and the
// shared helpers then work on those.
class MultisampleTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        applyRasterizer({D3D11_FILL_SOLID, D3D11_CULL_NONE, TRUE, 0, 0, 0, TRUE, FALSE, TRUE, FALSE});
    }

    // The counts among 2, 4 and 8 the device offers for the format.
    std::vector<UINT> offeredCounts(DXGI_FORMAT format) {
        std::vector<UINT> counts;
        for (UINT count : {2u, 4u, 8u}) {
            // Zero levels means the count is not supported, so a call that fails without writing
            // also leaves the count out. The check is an EXPECT because gtest's ASSERT macros
            // cannot be used in a function that returns a value.
            UINT levels = 0;
            EXPECT_EQ(device->CheckMultisampleQualityLevels(format, count, &levels), S_OK);
            if (levels > 0) counts.push_back(count);
        }
        return counts;
    }

    D3D11_TEXTURE2D_DESC multisampledDesc(UINT width, UINT height, UINT count, UINT slices = 1) const {
        // Both bind flags are needed: the tests draw into the texture and also read its samples
        // through a shader resource view.
        D3D11_TEXTURE2D_DESC desc =
            textureDesc(width, height, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE);
        desc.SampleDesc.Count = count;
        desc.ArraySize = slices;
        return desc;
    }

    // Red over the left 1.5 pixels of a 4x1 target: pixel 1 is cut through its centre, so the
    // samples of each of Direct3D's standard patterns fall half on each side.
    void drawHalfCoveringEdge() {
        // The edge at x = -0.25 lands on (-0.25 + 1) / 2 * 4 = 1.5 pixels only with a viewport 4
        // wide, so callers set that viewport and bind their target first. Pixel 0 is wholly
        // covered, pixels 2 and 3 not at all.
        const std::vector<Vertex> quad = {{-1, -1, 0.5f, 0, 1},    {-0.25f, -1, 0.5f, 1, 1}, {-1, 1, 0.5f, 0, 0},
                                          {-1, 1, 0.5f, 0, 0},     {-0.25f, -1, 0.5f, 1, 1}, {-0.25f, 1, 0.5f, 1, 0}};
        drawTriangles(pixelShaderReturning("", "float4(1, 0, 0, 1)").get(), quad);
    }
};

TEST_F(MultisampleTest, QualityLevelsReportWhatCreationAccepts) {
    // Starts at a value neither query below should give, so that a call which writes nothing is
    // noticed.
    UINT levels = 7;
    EXPECT_EQ(device->CheckMultisampleQualityLevels(DXGI_FORMAT_R8G8B8A8_UNORM, 1, &levels), S_OK);
    EXPECT_EQ(levels, 1u);
    // A block-compressed format cannot be multisampled, yet asking about it is no error: the call
    // succeeds and reports zero levels.
    EXPECT_EQ(device->CheckMultisampleQualityLevels(DXGI_FORMAT_BC1_UNORM, 4, &levels), S_OK);
    EXPECT_EQ(levels, 0u);
    EXPECT_EQ(device->CheckMultisampleQualityLevels(DXGI_FORMAT_R8G8B8A8_UNORM, 4, nullptr), E_INVALIDARG);

    for (DXGI_FORMAT format : {DXGI_FORMAT_R8G8B8A8_UNORM, DXGI_FORMAT_R16G16B16A16_FLOAT, DXGI_FORMAT_D32_FLOAT}) {
        // Walks every count from 2 to 8, including ones such as 3 that are not powers of two, so
        // the report and creation are compared for refused counts as well.
        for (UINT count = 2; count <= 8; ++count) {
            ASSERT_EQ(device->CheckMultisampleQualityLevels(format, count, &levels), S_OK);
            D3D11_TEXTURE2D_DESC desc = textureDesc(4, 4, format,
                                                    format == DXGI_FORMAT_D32_FLOAT ? D3D11_BIND_DEPTH_STENCIL
                                                                                    : D3D11_BIND_RENDER_TARGET);
            desc.SampleDesc.Count = count;
            // With a null output pointer CreateTexture2D only validates the description: S_FALSE
            // means it would have been accepted, and no texture is made.
            const HRESULT expected = levels > 0 ? S_FALSE : E_INVALIDARG;
            EXPECT_EQ(device->CreateTexture2D(&desc, nullptr, nullptr), expected) << format << " x" << count;
            // Quality levels are numbered below the count reported.
            desc.SampleDesc.Quality = levels;
            // If one level is reported, only quality 0 exists and quality 1 is refused. If none
            // is, the quality stays 0 and the count itself is the reason for the refusal.
            EXPECT_EQ(device->CreateTexture2D(&desc, nullptr, nullptr), E_INVALIDARG) << format << " x" << count;
        }
    }
    // Feature level 11_0 offers four samples of every colour target format but RGBA32.
    const std::vector<UINT> counts = offeredCounts(DXGI_FORMAT_R8G8B8A8_UNORM);
    EXPECT_NE(std::find(counts.begin(), counts.end(), 4u), counts.end());
}

TEST_F(MultisampleTest, MultisampledTexturesRefuseWhatTheyCannotHold) {
    // A plain 4x4 texture with four samples, a count the test above requires for this format. Each
    // case makes one kind of change to it, so the refusal can be put down to that change.
    const D3D11_TEXTURE2D_DESC good = multisampledDesc(4, 4, 4);
    struct Case {
        const char* name;
        // The lambdas below capture nothing, which is what lets them convert to this plain
        // function pointer.
        void (*change)(D3D11_TEXTURE2D_DESC&);
    };
    const Case cases[] = {
        {"a mip chain", [](D3D11_TEXTURE2D_DESC& d) { d.MipLevels = 2; }},
        {"no samples", [](D3D11_TEXTURE2D_DESC& d) { d.SampleDesc.Count = 0; }},
        {"a cube", [](D3D11_TEXTURE2D_DESC& d) { d.ArraySize = 6; d.MiscFlags = D3D11_RESOURCE_MISC_TEXTURECUBE; }},
        {"CPU access", [](D3D11_TEXTURE2D_DESC& d) { d.Usage = D3D11_USAGE_STAGING; d.BindFlags = 0; d.CPUAccessFlags = D3D11_CPU_ACCESS_READ; }},
        {"thirty-three samples", [](D3D11_TEXTURE2D_DESC& d) { d.SampleDesc.Count = 33; }},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so the changes do not add up.
        D3D11_TEXTURE2D_DESC desc = good;
        c.change(desc);
        EXPECT_EQ(device->CreateTexture2D(&desc, nullptr, nullptr), E_INVALIDARG) << c.name;
    }
    std::vector<std::uint8_t> texels(64);
    // The data would suit a single-sampled 4x4 texture, 4 rows of 16 bytes making 64, so its size
    // and pitch give no cause for refusal.
    const D3D11_SUBRESOURCE_DATA data{texels.data(), 16, 0};
    ID3D11Texture2D* texture = nullptr;
    EXPECT_EQ(device->CreateTexture2D(&good, &data, &texture), E_INVALIDARG) << "initial data";
}

TEST_F(MultisampleTest, ResolveAveragesTheSamplesOfEachPixel) {
    const std::vector<UINT> counts = offeredCounts(DXGI_FORMAT_R8G8B8A8_UNORM);
    // With no counts the loop would pass without having checked anything.
    ASSERT_FALSE(counts.empty());
    for (UINT count : counts) {
        ComRef<ID3D11Texture2D> samples = createTexture(multisampledDesc(4, 1, count));
        ComRef<ID3D11RenderTargetView> view = createRenderTargetView(samples.get());
        D3D11_RENDER_TARGET_VIEW_DESC viewDesc{};
        view->GetDesc(&viewDesc);
        // The view was made without a description, so its dimension has to follow from the
        // texture's sample count.
        EXPECT_EQ(viewDesc.ViewDimension, D3D11_RTV_DIMENSION_TEXTURE2DMS);
        // Alpha is cleared to 0 as well, so the resolve has to average alpha along with red.
        const float black[4] = {0, 0, 0, 0};
        context->ClearRenderTargetView(view.get(), black);
        ID3D11RenderTargetView* views[] = {view.get()};
        context->OMSetRenderTargets(1, views, nullptr);
        setViewport(4, 1);
        drawHalfCoveringEdge();
        context->OMSetRenderTargets(0, nullptr, nullptr);

        // The resolve needs a single-sampled destination of the same size; being only copied from
        // afterwards, it needs no bind flags.
        ComRef<ID3D11Texture2D> resolved = createTexture(textureDesc(4, 1, DXGI_FORMAT_R8G8B8A8_UNORM, 0));
        context->ResolveSubresource(resolved.get(), 0, samples.get(), 0, DXGI_FORMAT_R8G8B8A8_UNORM);
        const std::vector<Rgba8> pixels = readRgba8(resolved.get(), 0);
        EXPECT_EQ(pixels[0], (Rgba8{255, 0, 0, 255})) << count << " samples";
        // Half the samples red and opaque, half cleared: (255 + 0) / 2, either way of rounding.
        EXPECT_LE(std::abs(int(pixels[1].r) - 128), 1) << count << " samples";
        EXPECT_LE(std::abs(int(pixels[1].a) - 128), 1) << count << " samples";
        // Pixel 2 begins at x = 2, right of the edge at 1.5, so all its samples still hold the
        // clear colour.
        EXPECT_EQ(pixels[2], (Rgba8{0, 0, 0, 0})) << count << " samples";
        EXPECT_EQ(pixels[3], (Rgba8{0, 0, 0, 0})) << count << " samples";
    }
}

TEST_F(MultisampleTest, Texture2DMSLoadReadsEachSample) {
    for (UINT count : offeredCounts(DXGI_FORMAT_R8G8B8A8_UNORM)) {
        ComRef<ID3D11Texture2D> samples = createTexture(multisampledDesc(4, 1, count));
        ComRef<ID3D11RenderTargetView> view = createRenderTargetView(samples.get());
        const float black[4] = {0, 0, 0, 0};
        context->ClearRenderTargetView(view.get(), black);
        ID3D11RenderTargetView* views[] = {view.get()};
        context->OMSetRenderTargets(1, views, nullptr);
        setViewport(4, 1);
        drawHalfCoveringEdge();

        // Pixel s of the read-back row holds sample s of texel 1 in red and of texel 0 in green.
        ComRef<ID3D11ShaderResourceView> source = createShaderResourceView(samples.get());
        // One pixel per sample: the target is as wide as the sample count, and a single draw reads
        // them all.
        Target target = createTarget(count, 1);
        ID3D11ShaderResourceView* sources[] = {source.get()};
        context->PSSetShaderResources(0, 1, sources);
        // SV_Position.x is the pixel centre, s + 0.5, and the cast to int cuts it down to the
        // sample index s.
        drawTriangles(pixelShaderReturning("Texture2DMS<float4> samples : register(t0);",
                                           "float4(samples.Load(int2(1, 0), int(position.x)).r,"
                                           " samples.Load(int2(0, 0), int(position.x)).r, 0, 1)")
                          .get(),
                      fullScreenQuad());
        const std::vector<Rgba8> pixels = readRgba8(target.texture.get());
        UINT covered = 0;
        for (UINT sample = 0; sample < count; ++sample) {
            EXPECT_EQ(pixels[sample].g, 255) << "sample " << sample << " of " << count;
            // A single sample is either red or cleared. A value in between would mean that the
            // load returned an average.
            EXPECT_TRUE(pixels[sample].r == 0 || pixels[sample].r == 255);
            covered += pixels[sample].r == 255;
        }
        // Which samples are red depends on the pattern, so only their number is checked: 1 of 2, 2
        // of 4 or 4 of 8.
        EXPECT_EQ(covered, count / 2) << count << " samples";
    }
}

TEST_F(MultisampleTest, EachSliceOfAMultisampledArrayIsItsOwnTargetAndResolvesAlone) {
    const std::vector<UINT> counts = offeredCounts(DXGI_FORMAT_R8G8B8A8_UNORM);
    ASSERT_FALSE(counts.empty());
    ComRef<ID3D11Texture2D> samples = createTexture(multisampledDesc(2, 2, counts[0], 3));
    for (UINT slice = 0; slice < 3; ++slice) {
        D3D11_RENDER_TARGET_VIEW_DESC desc{};
        desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
        desc.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2DMSARRAY;
        // First slice and slice count: the view covers this one slice, so the clear must leave the
        // other two alone.
        desc.Texture2DMSArray = {slice, 1};
        ID3D11RenderTargetView* view = nullptr;
        ASSERT_EQ(device->CreateRenderTargetView(samples.get(), &desc, &view), S_OK);
        const Rgba8 colour = colourOf(slice);
        // Dividing by 255 lets the UNORM target store the same bytes again, so the resolved slices
        // can be compared with colourOf exactly.
        const float rgba[4] = {colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1};
        context->ClearRenderTargetView(view, rgba);
        view->Release();
    }
    D3D11_TEXTURE2D_DESC arrayDesc = textureDesc(2, 2, DXGI_FORMAT_R8G8B8A8_UNORM, 0);
    arrayDesc.ArraySize = 2;
    ComRef<ID3D11Texture2D> resolved = createTexture(arrayDesc);
    // With one mip level the subresource index is the slice. Source slice 2 goes to destination
    // slice 1, so mixing up the two indices, or ignoring them, would give a wrong colour below.
    context->ResolveSubresource(resolved.get(), 1, samples.get(), 2, DXGI_FORMAT_R8G8B8A8_UNORM);
    context->ResolveSubresource(resolved.get(), 0, samples.get(), 0, DXGI_FORMAT_R8G8B8A8_UNORM);
    EXPECT_EQ(readRgba8(resolved.get(), 0), std::vector<Rgba8>(4, colourOf(0)));
    EXPECT_EQ(readRgba8(resolved.get(), 1), std::vector<Rgba8>(4, colourOf(2)));

    // Views of the wrong kind are refused.
    D3D11_SHADER_RESOURCE_VIEW_DESC single{};
    single.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    single.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2DARRAY;
    // Level 0 and slices 0 to 2 all exist, which leaves the single-sampled dimension as the only
    // thing wrong.
    single.Texture2DArray = {0, 1, 0, 3};
    EXPECT_EQ(device->CreateShaderResourceView(samples.get(), &single, nullptr), E_INVALIDARG);
    single.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2DMSARRAY;
    // Slices 1 and 2 are the last two of three. The next range, two slices from 2, would need a
    // slice 3 and is refused.
    single.Texture2DMSArray = {1, 2};
    EXPECT_EQ(device->CreateShaderResourceView(samples.get(), &single, nullptr), S_FALSE);
    single.Texture2DMSArray = {2, 2};
    EXPECT_EQ(device->CreateShaderResourceView(samples.get(), &single, nullptr), E_INVALIDARG);
}

TEST_F(MultisampleTest, AMultisampledSwapChainRendersIntoSamplesAndPresents) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"MultisampledSwapChain";
    ASSERT_NE(RegisterClassExW(&windowClass), 0);
    HWND window = CreateWindowExW(0, L"MultisampledSwapChain", L"", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);

    // The device is made with the swap chain, so its GL context is the window's.
    DXGI_SWAP_CHAIN_DESC desc{};
    desc.BufferDesc.Width = 4;
    desc.BufferDesc.Height = 1;
    desc.BufferDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    desc.SampleDesc.Count = 4;
    desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    desc.BufferCount = 1;
    desc.OutputWindow = window;
    desc.Windowed = TRUE;
    const D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_11_0;
    IDXGISwapChain* swapChain = nullptr;
    ID3D11Device* windowDevice = nullptr;
    ID3D11DeviceContext* windowContext = nullptr;
    // The fixture's own context and device are let go first; the new pair then takes their place
    // in the members that the helpers use.
    context.reset();
    device.reset();
    ASSERT_EQ(D3D11CreateDeviceAndSwapChain(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, &level, 1,
                                            D3D11_SDK_VERSION, &desc, &swapChain, &windowDevice, nullptr,
                                            &windowContext),
              S_OK);
    device = ComRef<ID3D11Device>::adopt(windowDevice);
    context = ComRef<ID3D11DeviceContext>::adopt(windowContext);
    ComRef<IDXGISwapChain> swapChainRef = ComRef<IDXGISwapChain>::adopt(swapChain);
    // The rasterizer state from SetUp belonged to the old context, and the new one starts with the
    // defaults.
    applyRasterizer({D3D11_FILL_SOLID, D3D11_CULL_NONE, TRUE, 0, 0, 0, TRUE, FALSE, TRUE, FALSE});

    ID3D11Texture2D* backBuffer = nullptr;
    ASSERT_EQ(swapChain->GetBuffer(0, IID_PPV_ARGS(&backBuffer)), S_OK);
    ComRef<ID3D11Texture2D> backBufferRef = ComRef<ID3D11Texture2D>::adopt(backBuffer);
    D3D11_TEXTURE2D_DESC bufferDesc{};
    backBuffer->GetDesc(&bufferDesc);
    EXPECT_EQ(bufferDesc.SampleDesc.Count, 4u);

    ComRef<ID3D11RenderTargetView> view = createRenderTargetView(backBuffer);
    const float black[4] = {0, 0, 0, 0};
    context->ClearRenderTargetView(view.get(), black);
    ID3D11RenderTargetView* views[] = {view.get()};
    context->OMSetRenderTargets(1, views, nullptr);
    setViewport(4, 1);
    drawHalfCoveringEdge();
    context->OMSetRenderTargets(0, nullptr, nullptr);
    ComRef<ID3D11Texture2D> resolved = createTexture(textureDesc(4, 1, DXGI_FORMAT_R8G8B8A8_UNORM, 0));
    // The back buffer is read before Present, because the discard effect leaves its contents
    // undefined afterwards.
    context->ResolveSubresource(resolved.get(), 0, backBuffer, 0, DXGI_FORMAT_R8G8B8A8_UNORM);
    const std::vector<Rgba8> pixels = readRgba8(resolved.get(), 0);
    EXPECT_EQ(pixels[0], (Rgba8{255, 0, 0, 255}));
    EXPECT_LE(std::abs(int(pixels[1].r) - 128), 1);
    EXPECT_EQ(swapChain->Present(0, 0), S_OK);

    // Sample counts the device does not offer are refused with the swap chain's code.
    IDXGIDevice* dxgiDevice = nullptr;
    // Climbs from the device to its adapter and on to the factory, so that the second swap chain
    // is asked of the factory this device came from.
    ASSERT_EQ(device->QueryInterface(IID_PPV_ARGS(&dxgiDevice)), S_OK);
    IDXGIAdapter* adapter = nullptr;
    EXPECT_EQ(dxgiDevice->GetParent(IID_PPV_ARGS(&adapter)), S_OK);
    IDXGIFactory* factory = nullptr;
    EXPECT_EQ(adapter->GetParent(IID_PPV_ARGS(&factory)), S_OK);
    desc.SampleDesc.Count = 3;
    // A non-null marker that is never dereferenced; it shows that the failing call itself sets the
    // output to null.
    IDXGISwapChain* refused = reinterpret_cast<IDXGISwapChain*>(1);
    EXPECT_EQ(factory->CreateSwapChain(device.get(), &desc, &refused), DXGI_ERROR_INVALID_CALL);
    EXPECT_EQ(refused, nullptr);
    factory->Release();
    adapter->Release();
    dxgiDevice->Release();

    // The references to the back buffer and then the swap chain go before the window they present
    // to. The class comes last, since it cannot be unregistered while a window of it exists.
    view.reset();
    backBufferRef.reset();
    swapChainRef.reset();
    DestroyWindow(window);
    UnregisterClassW(L"MultisampledSwapChain", windowClass.hInstance);
}

}  // namespace
}  // namespace d3d11_test
