#include "d3d11/swap_chain.h"

#include <SDL.h>

#include <new>

#include "d3d11/context.h"
#include "d3d11/device.h"
#include "d3d11/first_present_notice.h"
#include "d3d11/gl_context.h"
#include "d3d11/texture.h"
#include "win32/window_registry.h"

namespace platform::d3d11 {
namespace {

bool isBackBufferFormat(DXGI_FORMAT format) {
    switch (format) {
    case DXGI_FORMAT_R8G8B8A8_UNORM:
    case DXGI_FORMAT_R8G8B8A8_UNORM_SRGB:
    case DXGI_FORMAT_B8G8R8A8_UNORM:
    case DXGI_FORMAT_B8G8R8A8_UNORM_SRGB:
    case DXGI_FORMAT_R16G16B16A16_FLOAT:
    case DXGI_FORMAT_R10G10B10A2_UNORM:
        return true;
    default:
        return false;
    }
}

bool validDescription(const DXGI_SWAP_CHAIN_DESC& desc) {
    // Sample counts and qualities are checked by the creation of the back buffer.
    return desc.BufferCount >= 1 && desc.BufferCount <= 16 && desc.SampleDesc.Count >= 1 &&
           isBackBufferFormat(desc.BufferDesc.Format) &&
           desc.BufferDesc.Width <= D3D11_REQ_TEXTURE2D_U_OR_V_DIMENSION &&
           desc.BufferDesc.Height <= D3D11_REQ_TEXTURE2D_U_OR_V_DIMENSION;
}

// The immediate context's bindings are not references the program must release, as on
// Windows: views of the back buffer still bound as render targets are unbound from it.
void unbindTargetsOf(ImmediateContext& context, ID3D11Resource* backBuffer) {
    ID3D11RenderTargetView* views[D3D11_SIMULTANEOUS_RENDER_TARGET_COUNT] = {};
    ID3D11DepthStencilView* depth = nullptr;
    context.OMGetRenderTargets(D3D11_SIMULTANEOUS_RENDER_TARGET_COUNT, views, &depth);
    bool unbound = false;
    for (ID3D11RenderTargetView*& view : views) {
        if (view == nullptr) continue;
        ID3D11Resource* resource = nullptr;
        view->GetResource(&resource);
        if (resource == backBuffer) {
            view->Release();
            view = nullptr;
            unbound = true;
        }
        resource->Release();
    }
    if (unbound) context.OMSetRenderTargets(D3D11_SIMULTANEOUS_RENDER_TARGET_COUNT, views, depth);
    for (ID3D11RenderTargetView* view : views) {
        if (view) view->Release();
    }
    if (depth) depth->Release();
}

}  // namespace

HRESULT SwapChain::create(IDXGIFactory* factory, IUnknown* device, const DXGI_SWAP_CHAIN_DESC* desc,
                          IDXGISwapChain** swapChain) {
    if (swapChain) *swapChain = nullptr;
    if (!device || !desc || !swapChain || !validDescription(*desc)) return DXGI_ERROR_INVALID_CALL;
    ID3D11Device* queried = nullptr;
    if (FAILED(device->QueryInterface(__uuidof(ID3D11Device), reinterpret_cast<void**>(&queried)))) {
        return DXGI_ERROR_INVALID_CALL;
    }
    const ComRef<ID3D11Device> d3dDevice = ComRef<ID3D11Device>::adopt(queried);
    SDL_Window* window = platform::win32::sdlWindowOf(desc->OutputWindow);
    if (!window) return DXGI_ERROR_INVALID_CALL;

    auto* created = new (std::nothrow) SwapChain(factory, *static_cast<Device*>(d3dDevice.get()), window, *desc);
    if (!created) return E_OUTOFMEMORY;
    const HRESULT result = created->createBackBuffer();
    if (FAILED(result)) {
        created->Release();
        return result;
    }
    if (!desc->Windowed) created->SetFullscreenState(TRUE, nullptr);
    *swapChain = created;
    return S_OK;
}

SwapChain::SwapChain(IDXGIFactory* factory, Device& device, SDL_Window* window, const DXGI_SWAP_CHAIN_DESC& desc)
    : factory(ComRef<IDXGIFactory>::share(factory)),
      device(device),
      deviceReference(ComRef<ID3D11Device>::share(&device)),
      window(window),
      description(desc) {
    glCreateFramebuffers(1, &readFramebuffer);
    glCreateFramebuffers(1, &resolveFramebuffer);
}

SwapChain::~SwapChain() {
    glDeleteFramebuffers(1, &readFramebuffer);
    glDeleteFramebuffers(1, &resolveFramebuffer);
    if (resolveTexture) glDeleteTextures(1, &resolveTexture);
    backBuffer.reset();
}

HRESULT SwapChain::createBackBuffer() {
    if (description.BufferDesc.Width == 0 || description.BufferDesc.Height == 0) {
        // A zero size takes the window's.
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(window, &width, &height);
        if (description.BufferDesc.Width == 0) description.BufferDesc.Width = UINT(width > 0 ? width : 1);
        if (description.BufferDesc.Height == 0) description.BufferDesc.Height = UINT(height > 0 ? height : 1);
    }
    D3D11_TEXTURE2D_DESC textureDesc{};
    textureDesc.Width = description.BufferDesc.Width;
    textureDesc.Height = description.BufferDesc.Height;
    textureDesc.MipLevels = 1;
    textureDesc.ArraySize = 1;
    textureDesc.Format = description.BufferDesc.Format;
    textureDesc.SampleDesc = description.SampleDesc;
    textureDesc.Usage = D3D11_USAGE_DEFAULT;
    textureDesc.BindFlags = D3D11_BIND_RENDER_TARGET;
    if (description.BufferUsage & DXGI_USAGE_SHADER_INPUT) textureDesc.BindFlags |= D3D11_BIND_SHADER_RESOURCE;
    ID3D11Texture2D* texture = nullptr;
    const HRESULT result = device.CreateTexture2D(&textureDesc, nullptr, &texture);
    if (FAILED(result)) return DXGI_ERROR_INVALID_CALL;
    backBuffer = ComRef<Texture2D>::adopt(static_cast<Texture2D*>(texture));
    glNamedFramebufferTexture(readFramebuffer, GL_COLOR_ATTACHMENT0, backBuffer->glName(), 0);
    glNamedFramebufferReadBuffer(readFramebuffer, GL_COLOR_ATTACHMENT0);

    // A multisampled back buffer is resolved into a single-sampled image first: GL blits samples
    // only between rectangles of one size and orientation, and presenting flips.
    if (resolveTexture) glDeleteTextures(1, &resolveTexture);
    resolveTexture = 0;
    if (description.SampleDesc.Count > 1) {
        glCreateTextures(GL_TEXTURE_2D, 1, &resolveTexture);
        glTextureStorage2D(resolveTexture, 1, backBuffer->storage().format().internalFormat,
                           GLsizei(textureDesc.Width), GLsizei(textureDesc.Height));
        glNamedFramebufferTexture(resolveFramebuffer, GL_COLOR_ATTACHMENT0, resolveTexture, 0);
        glNamedFramebufferReadBuffer(resolveFramebuffer, GL_COLOR_ATTACHMENT0);
        glNamedFramebufferDrawBuffer(resolveFramebuffer, GL_COLOR_ATTACHMENT0);
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE SwapChain::GetParent(REFIID riid, void** ppParent) {
    if (!ppParent) return DXGI_ERROR_INVALID_CALL;
    return factory->QueryInterface(riid, ppParent);
}

HRESULT STDMETHODCALLTYPE SwapChain::GetDevice(REFIID riid, void** ppDevice) {
    if (!ppDevice) return DXGI_ERROR_INVALID_CALL;
    return device.QueryInterface(riid, ppDevice);
}

HRESULT STDMETHODCALLTYPE SwapChain::Present(UINT SyncInterval, UINT Flags) {
    NAME_GL_WORK(device.glContext().debugOutput, "IDXGISwapChain");
    if (SyncInterval > 4) return DXGI_ERROR_INVALID_CALL;
    if (Flags & DXGI_PRESENT_TEST) return S_OK;
    if (!device.glContext().makeCurrentOn(window)) return DXGI_ERROR_DEVICE_REMOVED;
    const int interval = SyncInterval > 0 ? 1 : 0;
    if (interval != swapInterval) {
        SDL_GL_SetSwapInterval(interval);
        swapInterval = interval;
    }
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);

    // The back buffer's row 0 is the top of the picture; the window's is the bottom.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_FRAMEBUFFER_SRGB);
    const GLint bufferWidth = GLint(description.BufferDesc.Width);
    const GLint bufferHeight = GLint(description.BufferDesc.Height);
    const GLenum filter = bufferWidth == width && bufferHeight == height ? GL_NEAREST : GL_LINEAR;
    GLuint presented = readFramebuffer;
    if (resolveTexture) {
        glBlitNamedFramebuffer(readFramebuffer, resolveFramebuffer, 0, 0, bufferWidth, bufferHeight, 0, 0, bufferWidth,
                               bufferHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        presented = resolveFramebuffer;
    }
    glBlitNamedFramebuffer(presented, 0, 0, 0, bufferWidth, bufferHeight, 0, height, width, 0,
                           GL_COLOR_BUFFER_BIT, filter);
    glEnable(GL_FRAMEBUFFER_SRGB);
    SDL_GL_SwapWindow(window);
    noteFirstPresent();
    device.immediateContext().invalidateGlState();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE SwapChain::GetBuffer(UINT Buffer, REFIID riid, void** ppSurface) {
    if (!ppSurface) return DXGI_ERROR_INVALID_CALL;
    *ppSurface = nullptr;
    // With the discard swap effect only buffer 0 is accessible.
    if (Buffer != 0) return DXGI_ERROR_INVALID_CALL;
    return backBuffer->QueryInterface(riid, ppSurface);
}

HRESULT STDMETHODCALLTYPE SwapChain::SetFullscreenState(BOOL Fullscreen, IDXGIOutput*) {
    const Uint32 mode = Fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    if (SDL_SetWindowFullscreen(window, mode) != 0) return DXGI_ERROR_NOT_CURRENTLY_AVAILABLE;
    description.Windowed = Fullscreen ? FALSE : TRUE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE SwapChain::GetFullscreenState(BOOL* pFullscreen, IDXGIOutput** ppTarget) {
    if (pFullscreen) *pFullscreen = description.Windowed ? FALSE : TRUE;
    if (ppTarget) *ppTarget = nullptr;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE SwapChain::GetDesc(DXGI_SWAP_CHAIN_DESC* pDesc) {
    if (!pDesc) return DXGI_ERROR_INVALID_CALL;
    *pDesc = description;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE SwapChain::ResizeBuffers(UINT BufferCount, UINT Width, UINT Height, DXGI_FORMAT NewFormat,
                                                   UINT SwapChainFlags) {
    NAME_GL_WORK(device.glContext().debugOutput, "IDXGISwapChain");
    // Every reference to the back buffer (views included) must be released first.
    unbindTargetsOf(device.immediateContext(), backBuffer.get());
    const ULONG references = backBuffer->AddRef() - 1;
    backBuffer->Release();
    if (references > 1) return DXGI_ERROR_INVALID_CALL;

    DXGI_SWAP_CHAIN_DESC resized = description;
    if (BufferCount != 0) resized.BufferCount = BufferCount;
    if (NewFormat != DXGI_FORMAT_UNKNOWN) resized.BufferDesc.Format = NewFormat;
    resized.BufferDesc.Width = Width;
    resized.BufferDesc.Height = Height;
    resized.Flags = SwapChainFlags;
    if (!validDescription(resized)) return DXGI_ERROR_INVALID_CALL;
    description = resized;
    backBuffer.reset();
    return createBackBuffer();
}

}  // namespace platform::d3d11
