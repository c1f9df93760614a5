#include "shadow_map_target.h"

#include "release_and_null.h"
#include "target_descriptions.h"

ShadowMapTarget::ShadowMapTarget(ID3D11Device* device, int width, int height) {
    // Typeless storage so that one texture has both a depth view and a shader view.
    const D3D11_TEXTURE2D_DESC texDesc = targetTextureDescription(
        width, height, DXGI_FORMAT_R24G8_TYPELESS, D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_SHADER_RESOURCE);
    device->CreateTexture2D(&texDesc, nullptr, &depthTexture);

    const D3D11_DEPTH_STENCIL_VIEW_DESC dsvDesc = depthStencilViewDescription();
    device->CreateDepthStencilView(depthTexture, &dsvDesc, &depthView);

    D3D11_SHADER_RESOURCE_VIEW_DESC srvDesc = {};
    srvDesc.Format = DXGI_FORMAT_R24_UNORM_X8_TYPELESS;
    srvDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
    srvDesc.Texture2D.MostDetailedMip = 0;
    srvDesc.Texture2D.MipLevels = texDesc.MipLevels;
    device->CreateShaderResourceView(depthTexture, &srvDesc, &depthResourceView);

    viewport = fullTargetViewport(width, height);
}

ShadowMapTarget::~ShadowMapTarget() {
    releaseAndNull(depthView);
    releaseAndNull(depthResourceView);
    releaseAndNull(depthTexture);
}

void ShadowMapTarget::bindAsTarget(ID3D11DeviceContext* context) {
    context->RSSetViewports(1, &viewport);
    context->OMSetRenderTargets(1, noColourTarget, depthView);
    // The maps use no stencil; clearing it with the depth writes whole texels rather than merging
    // the new depth into each one, which a software rasteriser does texel by texel.
    context->ClearDepthStencilView(depthView, D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 1.0f, 0);
}
