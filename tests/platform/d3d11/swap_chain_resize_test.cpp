// ResizeBuffers in a WM_SIZE handler: the program releases its views of the back buffer and
// resizes, though its last render target is still bound to the immediate context.
#include <d3d11.h>
#include <gtest/gtest.h>

namespace d3d11_test {
namespace {

// Runs a real window and a two-buffer swap chain through ResizeBuffers, once with the back
// buffer's view released by the program and once with it still held. bindBackBuffer creates and
// binds a view and hands its reference to the test, which decides when to release it.
// backBufferDesc then tells whether the buffers changed size. The helpers drop their temporary
// texture references, since an outstanding one would itself block a resize.
class SwapChainResizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.lpszClassName = L"ResizeTest";
        ASSERT_NE(RegisterClassExW(&windowClass), 0);
        // The 300 by 200 size covers the whole window with its frame, so the client area is
        // smaller.
        window = CreateWindowExW(0, L"ResizeTest", L"", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        // Width and height stay zero, which lets the swap chain take its size from the window.
        DXGI_SWAP_CHAIN_DESC desc{};
        desc.BufferCount = 2;
        desc.BufferDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
        desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
        desc.SampleDesc.Count = 1;
        desc.OutputWindow = window;
        desc.Windowed = TRUE;
        const D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_11_0;
        ASSERT_EQ(D3D11CreateDeviceAndSwapChain(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, &level, 1,
                                                D3D11_SDK_VERSION, &desc, &swapChain, &device, nullptr, &context),
                  S_OK);
    }

    void TearDown() override {
        // The null checks matter because a failed ASSERT in SetUp returns early and TearDown still
        // runs. The swap chain goes before its window, and the window before its class, because a
        // class cannot be unregistered while a window of it exists.
        if (context) context->Release();
        if (swapChain) swapChain->Release();
        if (device) device->Release();
        DestroyWindow(window);
        UnregisterClassW(L"ResizeTest", nullptr);
    }

    ID3D11RenderTargetView* bindBackBuffer() {
        ID3D11Texture2D* backBuffer = nullptr;
        EXPECT_EQ(swapChain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&backBuffer)), S_OK);
        ID3D11RenderTargetView* view = nullptr;
        EXPECT_EQ(device->CreateRenderTargetView(backBuffer, nullptr, &view), S_OK);
        // The view keeps the texture alive on its own, so this reference can go at once.
        backBuffer->Release();
        context->OMSetRenderTargets(1, &view, nullptr);
        return view;
    }

    D3D11_TEXTURE2D_DESC backBufferDesc() {
        ID3D11Texture2D* backBuffer = nullptr;
        swapChain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&backBuffer));
        D3D11_TEXTURE2D_DESC desc{};
        backBuffer->GetDesc(&desc);
        backBuffer->Release();
        return desc;
    }

    HWND window = nullptr;
    IDXGISwapChain* swapChain = nullptr;
    ID3D11Device* device = nullptr;
    ID3D11DeviceContext* context = nullptr;
};

TEST_F(SwapChainResizeTest, ABoundButReleasedTargetDoesNotBlockResizing) {
    const D3D11_TEXTURE2D_DESC initial = backBufferDesc();
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(initial.Width, static_cast<UINT>(client.right)) << "a zero width takes the client area's";

    // Releasing the returned reference leaves the context's binding as what still holds the view.
    bindBackBuffer()->Release();
    // A buffer count of 0 and an unknown format keep the present count and format, so the size
    // alone changes.
    ASSERT_EQ(swapChain->ResizeBuffers(0, 200, 100, DXGI_FORMAT_UNKNOWN, 0), S_OK);
    const D3D11_TEXTURE2D_DESC resized = backBufferDesc();
    EXPECT_EQ(resized.Width, 200u);
    EXPECT_EQ(resized.Height, 100u);
    // A non-null marker makes sure that the null seen below was written by the call.
    ID3D11RenderTargetView* bound = reinterpret_cast<ID3D11RenderTargetView*>(1);
    context->OMGetRenderTargets(1, &bound, nullptr);
    EXPECT_EQ(bound, nullptr) << "the old back buffer's view is no longer bound";
}

TEST_F(SwapChainResizeTest, AViewTheProgramStillHoldsBlocksResizing) {
    ID3D11RenderTargetView* view = bindBackBuffer();
    EXPECT_EQ(swapChain->ResizeBuffers(0, 200, 100, DXGI_FORMAT_UNKNOWN, 0), DXGI_ERROR_INVALID_CALL);
    // The refused resize must leave the old width: 300 less 16 for the frame is 284, not the
    // requested 200.
    EXPECT_EQ(backBufferDesc().Width, static_cast<UINT>(300 - 16));
    view->Release();
}

}  // namespace
}  // namespace d3d11_test
