#include "render_target.h"

#include "aligned_allocation.h"
#include "release_and_null.h"
#include "target_descriptions.h"

void* RenderTarget::operator new(std::size_t size) { return allocateAligned16(size); }
void RenderTarget::operator delete(void* memory) { freeAligned16(memory); }

RenderTarget::RenderTarget(ID3D11Device* device, int width, int height, float screenNear, float screenDepth)
    : width(width), height(height) {
    const D3D11_TEXTURE2D_DESC textureDesc = targetTextureDescription(
        width, height, DXGI_FORMAT_R32G32B32A32_FLOAT, D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE);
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

    const D3D11_TEXTURE2D_DESC depthBufferDesc =
        targetTextureDescription(width, height, DXGI_FORMAT_D24_UNORM_S8_UINT, D3D11_BIND_DEPTH_STENCIL);
    device->CreateTexture2D(&depthBufferDesc, nullptr, &depthBuffer);

    const D3D11_DEPTH_STENCIL_VIEW_DESC depthStencilViewDesc = depthStencilViewDescription();
    device->CreateDepthStencilView(depthBuffer, &depthStencilViewDesc, &depthView);

    viewport = fullTargetViewport(width, height);
    projection = targetPerspectiveProjection(width, height, screenNear, screenDepth);
    ortho = targetOrthographicProjection(width, height, screenNear, screenDepth);
}

RenderTarget::~RenderTarget() {
    releaseAndNull(depthView);
    releaseAndNull(depthBuffer);
    releaseAndNull(colourResourceView);
    releaseAndNull(colourView);
    releaseAndNull(colourTexture);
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
