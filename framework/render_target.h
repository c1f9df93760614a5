// An off-screen colour target (four floats per pixel) with its own depth buffer, viewport and
// matrices, drawn into by one pass and sampled by the next.
#pragma once

#include <d3d11.h>
#include <DirectXMath.h>

#include <cstddef>

class RenderTarget {
public:
    RenderTarget(ID3D11Device* device, int width, int height, float screenNear, float screenDepth);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    void bindAsTarget(ID3D11DeviceContext* context);
    void clearTarget(ID3D11DeviceContext* context, float red, float green, float blue, float alpha);

    ID3D11ShaderResourceView* shaderResource() const { return colourResourceView; }
    DirectX::XMMATRIX projectionMatrix() const { return projection; }
    DirectX::XMMATRIX orthoMatrix() const { return ortho; }
    int textureWidth() const { return width; }
    int textureHeight() const { return height; }

private:
    int width;
    int height;
    ID3D11Texture2D* colourTexture = nullptr;
    ID3D11RenderTargetView* colourView = nullptr;
    ID3D11ShaderResourceView* colourResourceView = nullptr;
    ID3D11Texture2D* depthBuffer = nullptr;
    ID3D11DepthStencilView* depthView = nullptr;
    D3D11_VIEWPORT viewport;
    DirectX::XMMATRIX projection;
    DirectX::XMMATRIX ortho;
};
