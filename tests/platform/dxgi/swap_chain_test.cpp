// CreateSwapChainForHwnd accepts the descriptions the runtime accepts and hands them back
// through GetDesc1, GetFullscreenDesc and GetDesc; ResizeBuffers gives the back buffer a new
// size once every reference to the old one is gone.
#include <cstring>
#include <functional>

#include "dxgi_fixture.h"

namespace dxgi_test {
namespace {

bool sameDescription(const DXGI_SWAP_CHAIN_DESC1& a, const DXGI_SWAP_CHAIN_DESC1& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

D3D11_TEXTURE2D_DESC backBufferDesc(IDXGISwapChain* swapChain) {
    ID3D11Texture2D* buffer = nullptr;
    D3D11_TEXTURE2D_DESC desc{};
    EXPECT_EQ(swapChain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&buffer)), S_OK);
    if (buffer) {
        buffer->GetDesc(&desc);
        buffer->Release();
    }
    return desc;
}

class SwapChainTest : public DxgiTest {
protected:
    void SetUp() override {
        DxgiTest::SetUp();
        createDevice();
    }
};

TEST_F(SwapChainTest, DescriptionsTheRuntimeRejectsFailWithInvalidCall) {
    struct Case {
        const char* name;
        std::function<void(DXGI_SWAP_CHAIN_DESC1&)> change;
    };
    const Case cases[] = {
        {"sRGB format with the flip model", [](auto& d) { d.Format = DXGI_FORMAT_R8G8B8A8_UNORM_SRGB; }},
        {"one buffer with the flip model", [](auto& d) { d.BufferCount = 1; }},
        {"seventeen buffers", [](auto& d) { d.BufferCount = 17; }},
        {"no buffers", [](auto& d) { d.BufferCount = 0; }},
        {"multisampled flip model", [](auto& d) { d.SampleDesc.Count = 4; }},
        {"a format the display cannot show", [](auto& d) { d.Format = DXGI_FORMAT_R32_FLOAT; }},
        {"unknown format", [](auto& d) { d.Format = DXGI_FORMAT_UNKNOWN; }},
        {"no scaling with the blit model",
         [](auto& d) {
             d.SwapEffect = DXGI_SWAP_EFFECT_DISCARD;
             d.Scaling = DXGI_SCALING_NONE;
         }},
        {"aspect-ratio stretch on a window", [](auto& d) { d.Scaling = DXGI_SCALING_ASPECT_RATIO_STRETCH; }},
        {"premultiplied alpha on a window", [](auto& d) { d.AlphaMode = DXGI_ALPHA_MODE_PREMULTIPLIED; }},
        {"straight alpha on a window", [](auto& d) { d.AlphaMode = DXGI_ALPHA_MODE_STRAIGHT; }},
        {"stereo while windowed stereo is off", [](auto& d) { d.Stereo = TRUE; }},
        {"unknown swap effect", [](auto& d) { d.SwapEffect = DXGI_SWAP_EFFECT(2); }},
        {"wider than a texture may be", [](auto& d) { d.Width = D3D11_REQ_TEXTURE2D_U_OR_V_DIMENSION + 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DXGI_SWAP_CHAIN_DESC1 desc = flipDescription();
        c.change(desc);
        ComRef<IDXGISwapChain1> swapChain;
        EXPECT_EQ(createSwapChain(desc, &swapChain), DXGI_ERROR_INVALID_CALL);
    }

    const DXGI_SWAP_CHAIN_DESC1 valid = flipDescription();
    IDXGISwapChain1* swapChain = reinterpret_cast<IDXGISwapChain1*>(1);
    EXPECT_EQ(factory->CreateSwapChainForHwnd(device.get(), nullptr, &valid, nullptr, nullptr, &swapChain),
              DXGI_ERROR_INVALID_CALL);
    EXPECT_EQ(swapChain, nullptr);
    EXPECT_EQ(factory->CreateSwapChainForHwnd(nullptr, window, &valid, nullptr, nullptr, &swapChain),
              DXGI_ERROR_INVALID_CALL);
    EXPECT_EQ(factory->CreateSwapChainForHwnd(device.get(), window, nullptr, nullptr, nullptr, &swapChain),
              DXGI_ERROR_INVALID_CALL);
    EXPECT_EQ(factory->CreateSwapChainForHwnd(context.get(), window, &valid, nullptr, nullptr, &swapChain),
              DXGI_ERROR_INVALID_CALL);
    EXPECT_EQ(factory->CreateSwapChainForHwnd(device.get(), window, &valid, nullptr, nullptr, nullptr),
              DXGI_ERROR_INVALID_CALL);
}

TEST_F(SwapChainTest, AcceptedDescriptionsComeBackThroughGetDesc1) {
    struct Case {
        const char* name;
        std::function<void(DXGI_SWAP_CHAIN_DESC1&)> change;
    };
    const Case cases[] = {
        {"flip discard", [](auto&) {}},
        {"flip sequential, no scaling, sixteen float buffers",
         [](auto& d) {
             d.SwapEffect = DXGI_SWAP_EFFECT_FLIP_SEQUENTIAL;
             d.Scaling = DXGI_SCALING_NONE;
             d.Format = DXGI_FORMAT_R16G16B16A16_FLOAT;
             d.BufferCount = 16;
         }},
        {"blit discard, one sRGB buffer",
         [](auto& d) {
             d.SwapEffect = DXGI_SWAP_EFFECT_DISCARD;
             d.Format = DXGI_FORMAT_B8G8R8A8_UNORM_SRGB;
             d.BufferCount = 1;
         }},
        {"alpha ignored, shader input",
         [](auto& d) {
             d.AlphaMode = DXGI_ALPHA_MODE_IGNORE;
             d.BufferUsage |= DXGI_USAGE_SHADER_INPUT;
             d.Format = DXGI_FORMAT_R10G10B10A2_UNORM;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DXGI_SWAP_CHAIN_DESC1 desc = flipDescription();
        c.change(desc);
        ComRef<IDXGISwapChain1> swapChain;
        ASSERT_EQ(createSwapChain(desc, &swapChain), S_OK);
        DXGI_SWAP_CHAIN_DESC1 returned{};
        ASSERT_EQ(swapChain->GetDesc1(&returned), S_OK);
        EXPECT_TRUE(sameDescription(returned, desc));
        const D3D11_TEXTURE2D_DESC buffer = backBufferDesc(swapChain.get());
        EXPECT_EQ(buffer.Width, desc.Width);
        EXPECT_EQ(buffer.Height, desc.Height);
        EXPECT_EQ(buffer.Format, desc.Format);
        HWND hwnd = nullptr;
        EXPECT_EQ(swapChain->GetHwnd(&hwnd), S_OK);
        EXPECT_EQ(hwnd, window);
    }
}

TEST_F(SwapChainTest, ZeroSizeTakesTheClientAreaAndTheLegacyDescriptionJoinsBothParts) {
    DXGI_SWAP_CHAIN_DESC1 desc = flipDescription(0, 0);
    DXGI_SWAP_CHAIN_FULLSCREEN_DESC fullscreen{};
    fullscreen.RefreshRate = DXGI_RATIONAL{60, 1};
    fullscreen.ScanlineOrdering = DXGI_MODE_SCANLINE_ORDER_PROGRESSIVE;
    fullscreen.Windowed = TRUE;
    ComRef<IDXGISwapChain1> swapChain;
    ASSERT_EQ(createSwapChain(desc, &swapChain, &fullscreen), S_OK);

    DXGI_SWAP_CHAIN_DESC1 returned{};
    ASSERT_EQ(swapChain->GetDesc1(&returned), S_OK);
    EXPECT_EQ(returned.Width, UINT(kClientWidth));
    EXPECT_EQ(returned.Height, UINT(kClientHeight));

    DXGI_SWAP_CHAIN_FULLSCREEN_DESC returnedFullscreen{};
    ASSERT_EQ(swapChain->GetFullscreenDesc(&returnedFullscreen), S_OK);
    EXPECT_EQ(std::memcmp(&returnedFullscreen, &fullscreen, sizeof fullscreen), 0);

    DXGI_SWAP_CHAIN_DESC legacy{};
    ASSERT_EQ(swapChain->GetDesc(&legacy), S_OK);
    EXPECT_EQ(legacy.BufferDesc.Width, UINT(kClientWidth));
    EXPECT_EQ(legacy.BufferDesc.RefreshRate.Numerator, 60u);
    EXPECT_EQ(legacy.BufferDesc.ScanlineOrdering, DXGI_MODE_SCANLINE_ORDER_PROGRESSIVE);
    EXPECT_EQ(legacy.OutputWindow, window);
    EXPECT_EQ(legacy.Windowed, TRUE);
    EXPECT_EQ(legacy.SwapEffect, DXGI_SWAP_EFFECT_FLIP_DISCARD);
    EXPECT_EQ(legacy.BufferCount, 2u);

    BOOL fullscreenState = TRUE;
    EXPECT_EQ(swapChain->GetFullscreenState(&fullscreenState, nullptr), S_OK);
    EXPECT_EQ(fullscreenState, FALSE);
}

TEST_F(SwapChainTest, ResizeBuffersNeedsTheOldBufferReleasedAndKeepsWhatItIsNotGiven) {
    ComRef<IDXGISwapChain1> swapChain;
    ASSERT_EQ(createSwapChain(flipDescription(64, 48), &swapChain), S_OK);

    ID3D11Texture2D* buffer = nullptr;
    ASSERT_EQ(swapChain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&buffer)), S_OK);
    ID3D11RenderTargetView* view = nullptr;
    ASSERT_EQ(device->CreateRenderTargetView(buffer, nullptr, &view), S_OK);
    buffer->Release();
    EXPECT_EQ(swapChain->ResizeBuffers(0, 32, 24, DXGI_FORMAT_UNKNOWN, 0), DXGI_ERROR_INVALID_CALL)
        << "a view still holds the back buffer";
    view->Release();

    ASSERT_EQ(swapChain->ResizeBuffers(0, 32, 24, DXGI_FORMAT_UNKNOWN, 0), S_OK);
    D3D11_TEXTURE2D_DESC resized = backBufferDesc(swapChain.get());
    EXPECT_EQ(resized.Width, 32u);
    EXPECT_EQ(resized.Height, 24u);
    EXPECT_EQ(resized.Format, DXGI_FORMAT_R8G8B8A8_UNORM);
    DXGI_SWAP_CHAIN_DESC1 desc{};
    swapChain->GetDesc1(&desc);
    EXPECT_EQ(desc.BufferCount, 2u);

    // Zero takes the client area; a new format and count replace the old ones.
    ASSERT_EQ(swapChain->ResizeBuffers(3, 0, 0, DXGI_FORMAT_B8G8R8A8_UNORM, 0), S_OK);
    resized = backBufferDesc(swapChain.get());
    EXPECT_EQ(resized.Width, UINT(kClientWidth));
    EXPECT_EQ(resized.Height, UINT(kClientHeight));
    EXPECT_EQ(resized.Format, DXGI_FORMAT_B8G8R8A8_UNORM);
    swapChain->GetDesc1(&desc);
    EXPECT_EQ(desc.BufferCount, 3u);

    EXPECT_EQ(swapChain->ResizeBuffers(1, 32, 24, DXGI_FORMAT_UNKNOWN, 0), DXGI_ERROR_INVALID_CALL)
        << "the flip model needs two buffers";
    EXPECT_EQ(swapChain->ResizeBuffers(0, 32, 24, DXGI_FORMAT_B8G8R8A8_UNORM_SRGB, 0), DXGI_ERROR_INVALID_CALL);
    resized = backBufferDesc(swapChain.get());
    EXPECT_EQ(resized.Width, UINT(kClientWidth)) << "a refused resize keeps the buffer";
}

TEST_F(SwapChainTest, AResizedBackBufferIsDrawnAtItsNewSize) {
    ComRef<IDXGISwapChain1> swapChain;
    ASSERT_EQ(createSwapChain(flipDescription(16, 16), &swapChain), S_OK);
    ASSERT_EQ(swapChain->ResizeBuffers(0, 40, 30, DXGI_FORMAT_UNKNOWN, 0), S_OK);

    ID3D11Texture2D* buffer = nullptr;
    ASSERT_EQ(swapChain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&buffer)), S_OK);
    const ComRef<ID3D11Texture2D> backBuffer = adopt(buffer);
    ID3D11RenderTargetView* view = nullptr;
    ASSERT_EQ(device->CreateRenderTargetView(buffer, nullptr, &view), S_OK);
    const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    context->ClearRenderTargetView(view, green);
    view->Release();

    D3D11_TEXTURE2D_DESC stagingDesc = backBufferDesc(swapChain.get());
    stagingDesc.Usage = D3D11_USAGE_STAGING;
    stagingDesc.BindFlags = 0;
    stagingDesc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    ID3D11Texture2D* staging = nullptr;
    ASSERT_EQ(device->CreateTexture2D(&stagingDesc, nullptr, &staging), S_OK);
    const ComRef<ID3D11Texture2D> stagingRef = adopt(staging);
    context->CopyResource(staging, buffer);
    D3D11_MAPPED_SUBRESOURCE mapped{};
    ASSERT_EQ(context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped), S_OK);
    const auto* lastRow = static_cast<const unsigned char*>(mapped.pData) + 29 * mapped.RowPitch;
    const unsigned char* lastPixel = lastRow + 39 * 4;
    EXPECT_EQ(lastPixel[0], 0);
    EXPECT_EQ(lastPixel[1], 255);
    EXPECT_EQ(lastPixel[3], 255);
    context->Unmap(staging, 0);
    EXPECT_EQ(swapChain->Present(0, 0), S_OK);
    UINT presents = 0;
    EXPECT_EQ(swapChain->GetLastPresentCount(&presents), S_OK);
    EXPECT_EQ(presents, 1u);
}

TEST_F(SwapChainTest, BuffersForUnorderedAccessAreWrittenThroughAView) {
    DXGI_SWAP_CHAIN_DESC1 description = flipDescription(8, 8);
    description.BufferUsage |= DXGI_USAGE_UNORDERED_ACCESS;
    ComRef<IDXGISwapChain1> swapChain;
    ASSERT_EQ(createSwapChain(description, &swapChain), S_OK);
    EXPECT_TRUE(backBufferDesc(swapChain.get()).BindFlags & D3D11_BIND_UNORDERED_ACCESS);

    ID3D11Texture2D* buffer = nullptr;
    ASSERT_EQ(swapChain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&buffer)), S_OK);
    const ComRef<ID3D11Texture2D> backBuffer = adopt(buffer);
    ID3D11UnorderedAccessView* view = nullptr;
    ASSERT_EQ(device->CreateUnorderedAccessView(buffer, nullptr, &view), S_OK);
    const float blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    context->ClearUnorderedAccessViewFloat(view, blue);
    view->Release();

    D3D11_TEXTURE2D_DESC stagingDesc = backBufferDesc(swapChain.get());
    stagingDesc.Usage = D3D11_USAGE_STAGING;
    stagingDesc.BindFlags = 0;
    stagingDesc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    ID3D11Texture2D* staging = nullptr;
    ASSERT_EQ(device->CreateTexture2D(&stagingDesc, nullptr, &staging), S_OK);
    const ComRef<ID3D11Texture2D> stagingRef = adopt(staging);
    context->CopyResource(staging, buffer);
    D3D11_MAPPED_SUBRESOURCE mapped{};
    ASSERT_EQ(context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped), S_OK);
    const auto* pixel = static_cast<const unsigned char*>(mapped.pData) + 7 * mapped.RowPitch + 7 * 4;
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[2], 255);
    context->Unmap(staging, 0);
    EXPECT_EQ(swapChain->Present(0, 0), S_OK);

    // A format without typed unordered access cannot be such a buffer.
    description.Format = DXGI_FORMAT_R8G8B8A8_UNORM_SRGB;
    description.SwapEffect = DXGI_SWAP_EFFECT_DISCARD;
    description.BufferCount = 1;
    ComRef<IDXGISwapChain1> srgb;
    EXPECT_EQ(createSwapChain(description, &srgb), DXGI_ERROR_INVALID_CALL);
}

TEST_F(SwapChainTest, AFlipModelBufferIsRenderedThroughAnSrgbViewOfItsLinearFormatOnly) {
    ComRef<IDXGISwapChain1> swapChain;
    ASSERT_EQ(createSwapChain(flipDescription(8, 8), &swapChain), S_OK);
    ID3D11Texture2D* buffer = nullptr;
    ASSERT_EQ(swapChain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&buffer)), S_OK);
    const ComRef<ID3D11Texture2D> backBuffer = adopt(buffer);
    D3D11_RENDER_TARGET_VIEW_DESC viewDesc{};
    viewDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM_SRGB;
    viewDesc.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2D;
    ID3D11RenderTargetView* view = nullptr;
    ASSERT_EQ(device->CreateRenderTargetView(buffer, &viewDesc, &view), S_OK);
    const ComRef<ID3D11RenderTargetView> srgbView = adopt(view);
    // Other members of the family stay refused: the buffer's format is typed.
    viewDesc.Format = DXGI_FORMAT_R8G8B8A8_UINT;
    ID3D11RenderTargetView* integerView = nullptr;
    EXPECT_EQ(device->CreateRenderTargetView(buffer, &viewDesc, &integerView), E_INVALIDARG);
    EXPECT_EQ(integerView, nullptr);

    const float half[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    context->ClearRenderTargetView(srgbView.get(), half);
    D3D11_TEXTURE2D_DESC stagingDesc = backBufferDesc(swapChain.get());
    stagingDesc.Usage = D3D11_USAGE_STAGING;
    stagingDesc.BindFlags = 0;
    stagingDesc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    ID3D11Texture2D* staging = nullptr;
    ASSERT_EQ(device->CreateTexture2D(&stagingDesc, nullptr, &staging), S_OK);
    const ComRef<ID3D11Texture2D> stagingRef = adopt(staging);
    context->CopyResource(staging, buffer);
    D3D11_MAPPED_SUBRESOURCE mapped{};
    ASSERT_EQ(context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped), S_OK);
    // 0.5 linear is stored encoded: 187.5 of 255, within the conversion's tolerance of 187 or 188.
    EXPECT_NEAR(static_cast<const unsigned char*>(mapped.pData)[0], 188, 1);
    context->Unmap(staging, 0);
}

// Once its window is destroyed, a swap chain's calls that would reach the window fail and touch
// nothing of it; the device goes on rendering off screen.
TEST_F(SwapChainTest, CallsAfterTheWindowIsDestroyedFailAndTheDeviceRendersOn) {
    ComRef<IDXGISwapChain1> swapChain;
    ASSERT_EQ(createSwapChain(flipDescription(16, 16), &swapChain), S_OK);
    ASSERT_EQ(swapChain->Present(0, 0), S_OK) << "the device's context now draws to the window";
    ASSERT_TRUE(DestroyWindow(window));
    window = nullptr;

    EXPECT_EQ(swapChain->Present(0, 0), DXGI_ERROR_INVALID_CALL);
    EXPECT_EQ(swapChain->Present(0, DXGI_PRESENT_TEST), DXGI_ERROR_INVALID_CALL);
    EXPECT_EQ(swapChain->ResizeBuffers(0, 0, 0, DXGI_FORMAT_UNKNOWN, 0), DXGI_ERROR_INVALID_CALL);
    EXPECT_EQ(swapChain->SetFullscreenState(TRUE, nullptr), DXGI_ERROR_INVALID_CALL);
    DXGI_MODE_DESC target{};
    target.Width = 32;
    target.Height = 32;
    EXPECT_EQ(swapChain->ResizeTarget(&target), DXGI_ERROR_INVALID_CALL);
    IDXGIOutput* output = nullptr;
    EXPECT_EQ(swapChain->GetContainingOutput(&output), DXGI_ERROR_INVALID_CALL);
    EXPECT_EQ(output, nullptr);
    BOOL fullscreen = TRUE;
    EXPECT_EQ(swapChain->GetFullscreenState(&fullscreen, nullptr), S_OK);
    EXPECT_FALSE(fullscreen);

    ID3D11Texture2D* buffer = nullptr;
    ASSERT_EQ(swapChain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&buffer)), S_OK);
    const ComRef<ID3D11Texture2D> backBuffer = adopt(buffer);
    ID3D11RenderTargetView* view = nullptr;
    ASSERT_EQ(device->CreateRenderTargetView(buffer, nullptr, &view), S_OK);
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    context->ClearRenderTargetView(view, red);
    view->Release();
    D3D11_TEXTURE2D_DESC stagingDesc = backBufferDesc(swapChain.get());
    stagingDesc.Usage = D3D11_USAGE_STAGING;
    stagingDesc.BindFlags = 0;
    stagingDesc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    ID3D11Texture2D* staging = nullptr;
    ASSERT_EQ(device->CreateTexture2D(&stagingDesc, nullptr, &staging), S_OK);
    const ComRef<ID3D11Texture2D> stagingRef = adopt(staging);
    context->CopyResource(staging, buffer);
    D3D11_MAPPED_SUBRESOURCE mapped{};
    ASSERT_EQ(context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped), S_OK);
    EXPECT_EQ(static_cast<const unsigned char*>(mapped.pData)[0], 255);
    EXPECT_EQ(static_cast<const unsigned char*>(mapped.pData)[1], 0);
    context->Unmap(staging, 0);
}

TEST_F(SwapChainTest, PresentRefusesFlagsItDoesNotKnow) {
    ComRef<IDXGISwapChain1> swapChain;
    ASSERT_EQ(createSwapChain(flipDescription(16, 16), &swapChain), S_OK);
    for (UINT flags : {0xFFFFFFFFu, 0x80u, 0x400u, 0x80000001u}) {
        EXPECT_EQ(swapChain->Present(0, flags), DXGI_ERROR_INVALID_CALL) << std::hex << flags;
        EXPECT_EQ(swapChain->Present1(0, flags, nullptr), DXGI_ERROR_INVALID_CALL) << std::hex << flags;
    }
    UINT presents = 1;
    EXPECT_EQ(swapChain->GetLastPresentCount(&presents), S_OK);
    EXPECT_EQ(presents, 0u) << "nothing was presented";
    EXPECT_EQ(swapChain->Present(0, DXGI_PRESENT_TEST), S_OK);
}

UINT lastPresentCount(IDXGISwapChain* swapChain) {
    UINT count = 0;
    EXPECT_EQ(swapChain->GetLastPresentCount(&count), S_OK);
    return count;
}

// The offscreen driver's swaps never wait, so the swap chain keeps the refresh itself: a present
// that would have to wait for a vertical blank is refused under DO_NOT_WAIT and presents nothing,
// as a TEST present never presents; interval 0 never waits.
TEST_F(SwapChainTest, DoNotWaitRefusesAPresentThatWouldWaitForAVerticalBlank) {
    ComRef<IDXGISwapChain1> swapChain;
    ASSERT_EQ(createSwapChain(flipDescription(16, 16), &swapChain), S_OK);
    EXPECT_EQ(swapChain->Present(0, DXGI_PRESENT_DO_NOT_WAIT), S_OK);
    EXPECT_EQ(swapChain->Present(0, DXGI_PRESENT_DO_NOT_WAIT), S_OK);
    EXPECT_EQ(lastPresentCount(swapChain.get()), 2u);
    EXPECT_EQ(swapChain->Present(1, DXGI_PRESENT_TEST), S_OK);
    EXPECT_EQ(lastPresentCount(swapChain.get()), 2u);

    // The next present of interval 4 is due four refreshes after the last one; a machine too
    // busy to ask within them gets another try.
    bool refused = false;
    for (int attempt = 0; attempt < 10 && !refused; ++attempt) {
        ASSERT_EQ(swapChain->Present(4, 0), S_OK);
        const UINT presented = lastPresentCount(swapChain.get());
        const HRESULT hr = swapChain->Present(4, DXGI_PRESENT_DO_NOT_WAIT);
        refused = hr == DXGI_ERROR_WAS_STILL_DRAWING;
        if (refused) EXPECT_EQ(lastPresentCount(swapChain.get()), presented);
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(swapChain->Present(0, DXGI_PRESENT_DO_NOT_WAIT), S_OK);
}

}  // namespace
}  // namespace dxgi_test
