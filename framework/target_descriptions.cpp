#include "target_descriptions.h"

using namespace DirectX;

D3D11_TEXTURE2D_DESC targetTextureDescription(int width, int height, DXGI_FORMAT format, UINT bindFlags) {
    D3D11_TEXTURE2D_DESC description = {};
    description.Width = width;
    description.Height = height;
    description.MipLevels = 1;
    description.ArraySize = 1;
    description.Format = format;
    description.SampleDesc.Count = 1;
    description.SampleDesc.Quality = 0;
    description.Usage = D3D11_USAGE_DEFAULT;
    description.BindFlags = bindFlags;
    description.CPUAccessFlags = 0;
    description.MiscFlags = 0;
    return description;
}

D3D11_DEPTH_STENCIL_VIEW_DESC depthStencilViewDescription() {
    D3D11_DEPTH_STENCIL_VIEW_DESC description = {};
    description.Format = DXGI_FORMAT_D24_UNORM_S8_UINT;
    description.ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2D;
    description.Flags = 0;
    description.Texture2D.MipSlice = 0;
    return description;
}

D3D11_VIEWPORT fullTargetViewport(int width, int height) {
    D3D11_VIEWPORT viewport = {};
    viewport.TopLeftX = 0.0f;
    viewport.TopLeftY = 0.0f;
    viewport.Width = static_cast<float>(width);
    viewport.Height = static_cast<float>(height);
    viewport.MinDepth = 0.0f;
    viewport.MaxDepth = 1.0f;
    return viewport;
}

XMMATRIX targetPerspectiveProjection(int width, int height, float screenNear, float screenDepth) {
    const float fieldOfView = 3.141592654f / 4.0f;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    return XMMatrixPerspectiveFovLH(fieldOfView, aspect, screenNear, screenDepth);
}

XMMATRIX targetOrthographicProjection(int width, int height, float screenNear, float screenDepth) {
    return XMMatrixOrthographicLH(static_cast<float>(width), static_cast<float>(height), screenNear, screenDepth);
}
