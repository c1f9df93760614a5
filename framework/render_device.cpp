#include "render_device.h"

#include "aligned_allocation.h"
#include "release_and_null.h"
#include "target_descriptions.h"

using namespace DirectX;

namespace {
// The main depth-stencil state and its depth-disabled twin differ only in DepthEnable.
D3D11_DEPTH_STENCIL_DESC depthStencilDescription(BOOL depthEnable) {
    D3D11_DEPTH_STENCIL_DESC desc = {};
    desc.DepthEnable = depthEnable;
    desc.DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ALL;
    desc.DepthFunc = D3D11_COMPARISON_LESS;
    desc.StencilEnable = TRUE;
    desc.StencilReadMask = 0xFF;
    desc.StencilWriteMask = 0xFF;
    desc.FrontFace.StencilFailOp = D3D11_STENCIL_OP_KEEP;
    desc.FrontFace.StencilDepthFailOp = D3D11_STENCIL_OP_INCR;
    desc.FrontFace.StencilPassOp = D3D11_STENCIL_OP_KEEP;
    desc.FrontFace.StencilFunc = D3D11_COMPARISON_ALWAYS;
    desc.BackFace.StencilFailOp = D3D11_STENCIL_OP_KEEP;
    desc.BackFace.StencilDepthFailOp = D3D11_STENCIL_OP_DECR;
    desc.BackFace.StencilPassOp = D3D11_STENCIL_OP_KEEP;
    desc.BackFace.StencilFunc = D3D11_COMPARISON_ALWAYS;
    return desc;
}
}  // namespace

void* RenderDevice::operator new(std::size_t size) { return allocateAligned16(size); }
void RenderDevice::operator delete(void* memory) { freeAligned16(memory); }

RenderDevice::RenderDevice(int screenWidth, int screenHeight, bool vsync, HWND hwnd, bool fullscreen,
                           float screenDepth, float screenNear)
    : vsync(vsync), depthTestOn(true), wireframeOn(false), alphaBlendingOn(false) {
    DXGI_SWAP_CHAIN_DESC swapChainDesc = {};
    swapChainDesc.BufferCount = 1;
    swapChainDesc.BufferDesc.Width = screenWidth;
    swapChainDesc.BufferDesc.Height = screenHeight;
    swapChainDesc.BufferDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    swapChainDesc.BufferDesc.RefreshRate.Numerator = 0;
    swapChainDesc.BufferDesc.RefreshRate.Denominator = 0;
    swapChainDesc.BufferDesc.ScanlineOrdering = DXGI_MODE_SCANLINE_ORDER_UNSPECIFIED;
    swapChainDesc.BufferDesc.Scaling = DXGI_MODE_SCALING_UNSPECIFIED;
    swapChainDesc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    swapChainDesc.OutputWindow = hwnd;
    swapChainDesc.SampleDesc.Count = 1;
    swapChainDesc.SampleDesc.Quality = 0;
    swapChainDesc.Windowed = fullscreen ? FALSE : TRUE;
    swapChainDesc.SwapEffect = DXGI_SWAP_EFFECT_DISCARD;
    swapChainDesc.Flags = 0;

    D3D_FEATURE_LEVEL featureLevel = D3D_FEATURE_LEVEL_11_0;
    const HRESULT created = D3D11CreateDeviceAndSwapChain(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0,
                                                          &featureLevel, 1, D3D11_SDK_VERSION, &swapChainDesc,
                                                          &swapChain, &d3dDevice, nullptr, &d3dContext);
    if (FAILED(created)) {
        // The caller sees an invalid device and reports it; nothing else is created.
        releaseAndNull(d3dContext);
        releaseAndNull(d3dDevice);
        releaseAndNull(swapChain);
        return;
    }

    ID3D11Texture2D* backBufferPtr = nullptr;
    swapChain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&backBufferPtr));
    d3dDevice->CreateRenderTargetView(backBufferPtr, nullptr, &backBufferView);
    releaseAndNull(backBufferPtr);

    const D3D11_TEXTURE2D_DESC depthBufferDesc =
        targetTextureDescription(screenWidth, screenHeight, DXGI_FORMAT_D24_UNORM_S8_UINT, D3D11_BIND_DEPTH_STENCIL);
    d3dDevice->CreateTexture2D(&depthBufferDesc, nullptr, &depthBuffer);

    const D3D11_DEPTH_STENCIL_DESC depthStencilDesc = depthStencilDescription(TRUE);
    d3dDevice->CreateDepthStencilState(&depthStencilDesc, &depthEnabledState);
    d3dContext->OMSetDepthStencilState(depthEnabledState, 1);

    const D3D11_DEPTH_STENCIL_VIEW_DESC depthStencilViewDesc = depthStencilViewDescription();
    d3dDevice->CreateDepthStencilView(depthBuffer, &depthStencilViewDesc, &depthView);

    d3dContext->OMSetRenderTargets(1, &backBufferView, depthView);

    D3D11_RASTERIZER_DESC rasterDesc = {};
    rasterDesc.FillMode = D3D11_FILL_SOLID;
    rasterDesc.CullMode = D3D11_CULL_BACK;
    rasterDesc.FrontCounterClockwise = TRUE;
    rasterDesc.DepthBias = 0;
    rasterDesc.DepthBiasClamp = 0.0f;
    rasterDesc.SlopeScaledDepthBias = 0.0f;
    rasterDesc.DepthClipEnable = TRUE;
    rasterDesc.ScissorEnable = FALSE;
    rasterDesc.MultisampleEnable = FALSE;
    rasterDesc.AntialiasedLineEnable = FALSE;
    d3dDevice->CreateRasterizerState(&rasterDesc, &solidRasterState);
    d3dContext->RSSetState(solidRasterState);
    rasterDesc.FillMode = D3D11_FILL_WIREFRAME;
    d3dDevice->CreateRasterizerState(&rasterDesc, &wireframeRasterState);

    viewport = fullTargetViewport(screenWidth, screenHeight);
    d3dContext->RSSetViewports(1, &viewport);

    projection = targetPerspectiveProjection(screenWidth, screenHeight, screenNear, screenDepth);
    world = XMMatrixIdentity();
    ortho = targetOrthographicProjection(screenWidth, screenHeight, screenNear, screenDepth);

    const D3D11_DEPTH_STENCIL_DESC depthDisabledStencilDesc = depthStencilDescription(FALSE);
    d3dDevice->CreateDepthStencilState(&depthDisabledStencilDesc, &depthDisabledState);

    D3D11_BLEND_DESC blendStateDescription = {};
    blendStateDescription.AlphaToCoverageEnable = FALSE;
    blendStateDescription.IndependentBlendEnable = FALSE;
    D3D11_RENDER_TARGET_BLEND_DESC& target = blendStateDescription.RenderTarget[0];
    target.BlendEnable = TRUE;
    target.SrcBlend = D3D11_BLEND_ONE;
    target.DestBlend = D3D11_BLEND_INV_SRC_ALPHA;
    target.BlendOp = D3D11_BLEND_OP_ADD;
    target.SrcBlendAlpha = D3D11_BLEND_ONE;
    target.DestBlendAlpha = D3D11_BLEND_ZERO;
    target.BlendOpAlpha = D3D11_BLEND_OP_ADD;
    target.RenderTargetWriteMask = 0x0F;
    d3dDevice->CreateBlendState(&blendStateDescription, &alphaEnabledBlendState);
    target.BlendEnable = FALSE;
    d3dDevice->CreateBlendState(&blendStateDescription, &alphaDisabledBlendState);
}

RenderDevice::~RenderDevice() {
    // A swap chain must not be released while it is full-screen.
    if (swapChain) swapChain->SetFullscreenState(FALSE, nullptr);
    releaseAndNull(alphaEnabledBlendState);
    releaseAndNull(alphaDisabledBlendState);
    releaseAndNull(depthDisabledState);
    releaseAndNull(solidRasterState);
    releaseAndNull(wireframeRasterState);
    releaseAndNull(depthView);
    releaseAndNull(depthEnabledState);
    releaseAndNull(depthBuffer);
    releaseAndNull(backBufferView);
    releaseAndNull(d3dContext);
    releaseAndNull(d3dDevice);
    releaseAndNull(swapChain);
}

void RenderDevice::beginFrame(float red, float green, float blue, float alpha) {
    const float colour[4] = {red, green, blue, alpha};
    d3dContext->ClearRenderTargetView(backBufferView, colour);
    d3dContext->ClearDepthStencilView(depthView, D3D11_CLEAR_DEPTH, 1.0f, 0);
}

void RenderDevice::endFrame() { swapChain->Present(vsync ? 1 : 0, 0); }

void RenderDevice::setDepthTest(bool on) {
    depthTestOn = on;
    d3dContext->OMSetDepthStencilState(on ? depthEnabledState : depthDisabledState, 1);
}

void RenderDevice::setAlphaBlending(bool on) {
    alphaBlendingOn = on;
    const float blendFactor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    d3dContext->OMSetBlendState(on ? alphaEnabledBlendState : alphaDisabledBlendState, blendFactor, 0xFFFFFFFF);
}

void RenderDevice::setWireframe(bool on) {
    wireframeOn = on;
    d3dContext->RSSetState(on ? wireframeRasterState : solidRasterState);
}

void RenderDevice::bindBackBuffer() { d3dContext->OMSetRenderTargets(1, &backBufferView, depthView); }

void RenderDevice::resetViewport() { d3dContext->RSSetViewports(1, &viewport); }
