// The Direct3D 11 device, its immediate context and the window's swap chain, with the back
// buffer, the main depth buffer, the pipeline states the scene switches between and the
// base matrices.
#pragma once

#include <d3d11.h>
#include <DirectXMath.h>

#include <cstddef>

class RenderDevice {
public:
    RenderDevice(int screenWidth, int screenHeight, bool vsync, HWND hwnd, bool fullscreen, float screenDepth,
                 float screenNear);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    // False when the device and swap chain could not be created; nothing else is usable then.
    bool isValid() const { return d3dDevice != nullptr; }

    ID3D11Device* device() const { return d3dDevice; }
    ID3D11DeviceContext* deviceContext() const { return d3dContext; }

    void beginFrame(float red, float green, float blue, float alpha);
    void endFrame();

    DirectX::XMMATRIX worldMatrix() const { return world; }
    DirectX::XMMATRIX projectionMatrix() const { return projection; }
    DirectX::XMMATRIX orthoMatrix() const { return ortho; }

    void setDepthTest(bool on);
    void setAlphaBlending(bool on);
    void setWireframe(bool on);
    void bindBackBuffer();
    void resetViewport();

    bool depthTestEnabled() const { return depthTestOn; }
    bool wireframeEnabled() const { return wireframeOn; }
    bool alphaBlendingEnabled() const { return alphaBlendingOn; }

private:
    bool vsync;
    bool depthTestOn;
    bool wireframeOn;
    bool alphaBlendingOn;
    IDXGISwapChain* swapChain = nullptr;
    ID3D11Device* d3dDevice = nullptr;
    ID3D11DeviceContext* d3dContext = nullptr;
    ID3D11RenderTargetView* backBufferView = nullptr;
    ID3D11Texture2D* depthBuffer = nullptr;
    ID3D11DepthStencilState* depthEnabledState = nullptr;
    ID3D11DepthStencilView* depthView = nullptr;
    ID3D11RasterizerState* solidRasterState = nullptr;
    ID3D11RasterizerState* wireframeRasterState = nullptr;
    DirectX::XMMATRIX projection;
    DirectX::XMMATRIX world;
    DirectX::XMMATRIX ortho;
    ID3D11DepthStencilState* depthDisabledState = nullptr;
    ID3D11BlendState* alphaEnabledBlendState = nullptr;
    ID3D11BlendState* alphaDisabledBlendState = nullptr;
    D3D11_VIEWPORT viewport;
};
