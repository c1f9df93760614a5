#include "render_target.h"

#include "aligned_allocation.h"

using namespace DirectX;

void* RenderTarget::operator new(std::size_t size) { return allocateAligned16(size); }
void RenderTarget::operator delete(void* memory) { freeAligned16(memory); }

RenderTarget::RenderTarget(ID3D11Device* device, int width, int height, float screenNear, float screenDepth)
    : width(width), height(height) {
    D3D11_TEXTURE2D_DESC textureDesc = {};
    textureDesc.Width = width;
    textureDesc.Height = height;
    textureDesc.MipLevels = 1;
    textureDesc.ArraySize = 1;
    textureDesc.Format = DXGI_FORMAT_R32G32B32A32_FLOAT;
    textureDesc.SampleDesc.Count = 1;
    textureDesc.SampleDesc.Quality = 0;
    textureDesc.Usage = D3D11_USAGE_DEFAULT;
    textureDesc.BindFlags = D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE;
    textureDesc.CPUAccessFlags = 0;
    textureDesc.MiscFlags = 0;
    device->CreateTexture2D(&textureDesc, nullptr, &colourTexture);

    D3D11_RENDER_TARGET_VIEW_DESC renderTargetViewDesc = {};
    renderTargetViewDesc.Format = textureDesc.Format;
    renderTargetViewDesc.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2D;
    renderTargetViewDesc.Texture2D.MipSlice = 0;
    device->CreateRenderTargetView(colourTexture, &renderTargetViewDesc, &colourView);

    D3D11_SHADER_RESOURCE_VIEW_DESC shaderResourceViewDesc = {};
    shaderResourceViewDesc.Format = textureDesc.Format;
    shaderResourceViewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
    shaderResourceViewDesc.Texture2D.MostDetailedMip = 0;
    shaderResourceViewDesc.Texture2D.MipLevels = 1;
    device->CreateShaderResourceView(colourTexture, &shaderResourceViewDesc, &colourResourceView);

    D3D11_TEXTURE2D_DESC depthBufferDesc = {};
    depthBufferDesc.Width = width;
    depthBufferDesc.Height = height;
    depthBufferDesc.MipLevels = 1;
    depthBufferDesc.ArraySize = 1;
    depthBufferDesc.Format = DXGI_FORMAT_D24_UNORM_S8_UINT;
    depthBufferDesc.SampleDesc.Count = 1;
    depthBufferDesc.SampleDesc.Quality = 0;
    depthBufferDesc.Usage = D3D11_USAGE_DEFAULT;
    depthBufferDesc.BindFlags = D3D11_BIND_DEPTH_STENCIL;
    depthBufferDesc.CPUAccessFlags = 0;
    depthBufferDesc.MiscFlags = 0;
    device->CreateTexture2D(&depthBufferDesc, nullptr, &depthBuffer);

    D3D11_DEPTH_STENCIL_VIEW_DESC depthStencilViewDesc = {};
    depthStencilViewDesc.Format = DXGI_FORMAT_D24_UNORM_S8_UINT;
    depthStencilViewDesc.ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2D;
    depthStencilViewDesc.Texture2D.MipSlice = 0;
    device->CreateDepthStencilView(depthBuffer, &depthStencilViewDesc, &depthView);

    viewport.TopLeftX = 0.0f;
    viewport.TopLeftY = 0.0f;
    viewport.Width = static_cast<float>(width);
    viewport.Height = static_cast<float>(height);
    viewport.MinDepth = 0.0f;
    viewport.MaxDepth = 1.0f;

    const float fieldOfView = 3.141592654f / 4.0f;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    projection = XMMatrixPerspectiveFovLH(fieldOfView, aspect, screenNear, screenDepth);
    ortho = XMMatrixOrthographicLH(static_cast<float>(width), static_cast<float>(height), screenNear, screenDepth);
}

RenderTarget::~RenderTarget() {
    ID3D11DeviceChild* owned[] = {depthView, depthBuffer, colourResourceView, colourView, colourTexture};
    for (ID3D11DeviceChild* object : owned) {
        if (object) object->Release();
    }
}

void RenderTarget::bindAsTarget(ID3D11DeviceContext* context) {
    context->OMSetRenderTargets(1, &colourView, depthView);
    context->RSSetViewports(1, &viewport);
}

void RenderTarget::clearTarget(ID3D11DeviceContext* context, float red, float green, float blue, float alpha) {
    const float colour[4] = {red, green, blue, alpha};
    context->ClearRenderTargetView(colourView, colour);
    context->ClearDepthStencilView(depthView, D3D11_CLEAR_DEPTH, 1.0f, 0);
}
