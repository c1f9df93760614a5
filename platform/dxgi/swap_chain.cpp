#include "dxgi/swap_chain.h"

#include <SDL.h>

#include <new>

#include "d3d11/device/presenting_device.h"
#include "dxgi/first_present_notice.h"
#include "dxgi/full_screen_placement.h"
#include "dxgi/present_pacer.h"
#include "d3d11/gl/gl_context.h"
#include "dxgi/swap_chain_description.h"
#include "dxgi/window_association.h"
#include "d3d11/resources/texture.h"
#include "win32/user/window_registry.h"

namespace platform::d3d11 {
namespace {

constexpr UINT kKnownPresentFlags =
    DXGI_PRESENT_TEST | DXGI_PRESENT_DO_NOT_SEQUENCE | DXGI_PRESENT_RESTART | DXGI_PRESENT_DO_NOT_WAIT |
    DXGI_PRESENT_STEREO_PREFER_RIGHT | DXGI_PRESENT_STEREO_TEMPORARY_MONO | DXGI_PRESENT_RESTRICT_TO_OUTPUT |
    DXGI_PRESENT_USE_DURATION | DXGI_PRESENT_ALLOW_TEARING;

// The immediate context's bindings are not references the program must release, as on
// Windows: views of the back buffer still bound as render targets are unbound from it.
void unbindTargetsOf(ID3D11DeviceContext& context, ID3D11Resource* backBuffer) {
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

HRESULT SwapChain::create(IDXGIFactory* factory, IUnknown* device, HWND hwnd, const DXGI_SWAP_CHAIN_DESC1* desc,
                          const DXGI_SWAP_CHAIN_FULLSCREEN_DESC* fullscreenDesc, IDXGIOutput* restrictToOutput,
                          IDXGISwapChain1** swapChain) {
    if (swapChain) *swapChain = nullptr;
    if (!device || !desc || !swapChain || !isValidWindowSwapChain(*desc)) return DXGI_ERROR_INVALID_CALL;
    ID3D11Device* queried = nullptr;
    if (FAILED(device->QueryInterface(__uuidof(ID3D11Device), reinterpret_cast<void**>(&queried)))) {
        return DXGI_ERROR_INVALID_CALL;
    }
    const ComRef<ID3D11Device> d3dDevice = ComRef<ID3D11Device>::adopt(queried);
    SDL_Window* window = platform::win32::sdlWindowOf(hwnd);
    if (!window) return DXGI_ERROR_INVALID_CALL;

    DXGI_SWAP_CHAIN_FULLSCREEN_DESC fullscreen{};
    fullscreen.Windowed = TRUE;
    if (fullscreenDesc) fullscreen = *fullscreenDesc;
    auto* created = new (std::nothrow)
        SwapChain(factory, presentingDeviceOf(*d3dDevice.get()), hwnd, *desc, fullscreen, restrictToOutput);
    if (!created) return E_OUTOFMEMORY;
    const HRESULT result = created->createBackBuffer(window);
    if (FAILED(result)) {
        created->Release();
        return result;
    }
    if (!fullscreen.Windowed) created->SetFullscreenState(TRUE, nullptr);
    *swapChain = created;
    return S_OK;
}

namespace {

// The refresh rate of the display the window is on; zero where the display reports none.
double refreshRateOf(SDL_Window* window) {
    SDL_DisplayMode mode;
    const int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
    return display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? double(mode.refresh_rate) : 0.0;
}

}  // namespace

SwapChain::SwapChain(IDXGIFactory* factory, PresentingDevice& device, HWND hwnd, const DXGI_SWAP_CHAIN_DESC1& desc,
                     const DXGI_SWAP_CHAIN_FULLSCREEN_DESC& fullscreenDesc,
                     IDXGIOutput* restrictToOutput)
    : factory(ComRef<IDXGIFactory>::share(factory)),
      device(device),
      deviceReference(ComRef<ID3D11Device>::share(&device.apiDevice())),
      hwnd(hwnd),
      description(desc),
      fullscreenDescription(fullscreenDesc),
      restrictedOutput(ComRef<IDXGIOutput>::share(restrictToOutput)),
      pacer(refreshRateOf(platform::win32::sdlWindowOf(hwnd))) {
    glCreateFramebuffers(1, &readFramebuffer);
    glCreateFramebuffers(1, &resolveFramebuffer);
    watchSwapChain(this, factory, hwnd);
}

SwapChain::~SwapChain() {
    unwatchSwapChain(this);
    glDeleteFramebuffers(1, &readFramebuffer);
    glDeleteFramebuffers(1, &resolveFramebuffer);
    if (resolveTexture) glDeleteTextures(1, &resolveTexture);
    backBuffer.reset();
}

SDL_Window* SwapChain::liveWindow() const { return platform::win32::sdlWindowOf(hwnd); }

HRESULT SwapChain::createBackBuffer(SDL_Window* window) {
    if (description.Width == 0 || description.Height == 0) {
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(window, &width, &height);
        if (description.Width == 0) description.Width = UINT(width > 0 ? width : 1);
        if (description.Height == 0) description.Height = UINT(height > 0 ? height : 1);
    }
    D3D11_TEXTURE2D_DESC textureDesc{};
    textureDesc.Width = description.Width;
    textureDesc.Height = description.Height;
    textureDesc.MipLevels = 1;
    textureDesc.ArraySize = 1;
    textureDesc.Format = description.Format;
    textureDesc.SampleDesc = description.SampleDesc;
    textureDesc.Usage = D3D11_USAGE_DEFAULT;
    textureDesc.BindFlags = D3D11_BIND_RENDER_TARGET;
    if (description.BufferUsage & DXGI_USAGE_SHADER_INPUT) textureDesc.BindFlags |= D3D11_BIND_SHADER_RESOURCE;
    // Shaders may write the buffers through unordered-access views; a format without typed
    // unordered access (an sRGB one) then cannot be a back buffer.
    if (description.BufferUsage & DXGI_USAGE_UNORDERED_ACCESS) textureDesc.BindFlags |= D3D11_BIND_UNORDERED_ACCESS;
    ID3D11Texture2D* texture = nullptr;
    const HRESULT result = device.apiDevice().CreateTexture2D(&textureDesc, nullptr, &texture);
    if (FAILED(result)) return DXGI_ERROR_INVALID_CALL;
    backBuffer = ComRef<Texture2D>::adopt(static_cast<Texture2D*>(texture));
    backBuffer->storage().acceptSrgbViews();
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
    return device.apiDevice().QueryInterface(riid, ppDevice);
}

HRESULT STDMETHODCALLTYPE SwapChain::Present(UINT SyncInterval, UINT Flags) {
    NAME_GL_WORK(device.glContext().debugOutput, "IDXGISwapChain");
    device.glThreadReleases().releaseAll();
    if (SyncInterval > 4 || (Flags & ~kKnownPresentFlags) != 0) return DXGI_ERROR_INVALID_CALL;
    SDL_Window* window = liveWindow();
    if (!window) return DXGI_ERROR_INVALID_CALL;
    // A minimised window shows nothing: the runtime reports it occluded and presents nothing.
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) return DXGI_STATUS_OCCLUDED;
    if (Flags & DXGI_PRESENT_TEST) return S_OK;
    // A present that would wait for a vertical blank is refused under DO_NOT_WAIT.
    const double presentAt = pacer.presentTime(PresentPacer::now(), SyncInterval);
    if ((Flags & DXGI_PRESENT_DO_NOT_WAIT) && presentAt > PresentPacer::now()) return DXGI_ERROR_WAS_STILL_DRAWING;
    if (!device.glContext().makeCurrentOn(window)) return DXGI_ERROR_DEVICE_REMOVED;
    device.beforePresent();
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
    const GLint bufferWidth = GLint(description.Width);
    const GLint bufferHeight = GLint(description.Height);
    GLuint presented = readFramebuffer;
    if (resolveTexture) {
        glBlitNamedFramebuffer(readFramebuffer, resolveFramebuffer, 0, 0, bufferWidth, bufferHeight, 0, 0, bufferWidth,
                               bufferHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        presented = resolveFramebuffer;
    }
    if (description.Scaling == DXGI_SCALING_NONE) {
        // The buffer keeps its size at the window's top-left corner; the background colour
        // fills the rest of the window.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(backgroundColour.r, backgroundColour.g, backgroundColour.b, backgroundColour.a);
        glClear(GL_COLOR_BUFFER_BIT);
        glBlitNamedFramebuffer(presented, 0, 0, 0, bufferWidth, bufferHeight, 0, height, bufferWidth,
                               height - bufferHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else {
        const bool sameSize = bufferWidth == width && bufferHeight == height;
        // A picture of the window's size is drawn texel for texel; sRGB pictures are blitted,
        // which copies their encoded values as they are.
        const bool drawn = sameSize && backBuffer->storage().format().internalFormat != GL_SRGB8_ALPHA8 &&
                           presentPass.draw(resolveTexture ? resolveTexture : backBuffer->glName(), width, height);
        if (!drawn) {
            glBlitNamedFramebuffer(presented, 0, 0, 0, bufferWidth, bufferHeight, 0, height, width, 0,
                                   GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
        }
    }
    glEnable(GL_FRAMEBUFFER_SRGB);
    PresentPacer::sleepUntil(pacer.waitBeforeSwap(presentAt));
    const double swapStart = PresentPacer::now();
    SDL_GL_SwapWindow(window);
    pacer.presented(swapStart, PresentPacer::now(), SyncInterval);
    noteFirstPresent();
    device.afterPresent();
    ++presentCount;
    QueryPerformanceCounter(&lastPresentTime);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE SwapChain::GetBuffer(UINT Buffer, REFIID riid, void** ppSurface) {
    if (!ppSurface) return DXGI_ERROR_INVALID_CALL;
    *ppSurface = nullptr;
    // Only buffer 0, the one the application draws into next, is accessible with the discard
    // and sequential effects; the layer keeps one buffer for every effect.
    if (Buffer != 0) return DXGI_ERROR_INVALID_CALL;
    return backBuffer->QueryInterface(riid, ppSurface);
}

HRESULT STDMETHODCALLTYPE SwapChain::SetFullscreenState(BOOL Fullscreen, IDXGIOutput*) {
    SDL_Window* window = liveWindow();
    if (!window) return DXGI_ERROR_INVALID_CALL;
    // The window's own state, not the description's: a swap chain created in full screen starts
    // with a window that still has its windowed place and size.
    const bool wasWindowed = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) == 0;
    if (Fullscreen && wasWindowed) {
        int x = 0, y = 0, width = 0, height = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &width, &height);
        windowedClient = RECT{x, y, x + width, y + height};
    }
    const Uint32 mode = Fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    if (SDL_SetWindowFullscreen(window, mode) != 0) return DXGI_ERROR_NOT_CURRENTLY_AVAILABLE;
    if (Fullscreen && coverDisplayWithoutWindowManager(window)) blackFrameAfterResize(window);
    fullscreenDescription.Windowed = Fullscreen ? FALSE : TRUE;
    // Back in a window, the window gets the place and size it had before, as DXGI restores it.
    if (!Fullscreen && !wasWindowed && windowedClient.right > windowedClient.left) {
        SDL_SetWindowSize(window, windowedClient.right - windowedClient.left,
                          windowedClient.bottom - windowedClient.top);
        SDL_SetWindowPosition(window, windowedClient.left, windowedClient.top);
    }
    return S_OK;
}

void SwapChain::blackFrameAfterResize(SDL_Window* window) {
    if (!device.glContext().makeCurrentOn(window)) return;
    device.beforePresent();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    device.afterPresent();
}

HRESULT STDMETHODCALLTYPE SwapChain::GetFullscreenState(BOOL* pFullscreen, IDXGIOutput** ppTarget) {
    if (pFullscreen) *pFullscreen = fullscreenDescription.Windowed ? FALSE : TRUE;
    if (ppTarget) {
        *ppTarget = nullptr;
        if (!fullscreenDescription.Windowed) return GetContainingOutput(ppTarget);
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE SwapChain::GetDesc(DXGI_SWAP_CHAIN_DESC* pDesc) {
    if (!pDesc) return DXGI_ERROR_INVALID_CALL;
    *pDesc = joinDescription(description, fullscreenDescription, hwnd);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE SwapChain::ResizeBuffers(UINT BufferCount, UINT Width, UINT Height, DXGI_FORMAT NewFormat,
                                                   UINT SwapChainFlags) {
    NAME_GL_WORK(device.glContext().debugOutput, "IDXGISwapChain");
    SDL_Window* window = liveWindow();
    if (!window) return DXGI_ERROR_INVALID_CALL;
    // Every reference to the back buffer (views included) must be released first.
    unbindTargetsOf(device.apiImmediateContext(), backBuffer.get());
    const ULONG references = backBuffer->AddRef() - 1;
    backBuffer->Release();
    if (references > 1) return DXGI_ERROR_INVALID_CALL;

    DXGI_SWAP_CHAIN_DESC1 resized = description;
    if (BufferCount != 0) resized.BufferCount = BufferCount;
    if (NewFormat != DXGI_FORMAT_UNKNOWN) resized.Format = NewFormat;
    resized.Width = Width;
    resized.Height = Height;
    resized.Flags = SwapChainFlags;
    if (!isValidWindowSwapChain(resized)) return DXGI_ERROR_INVALID_CALL;
    description = resized;
    backBuffer.reset();
    return createBackBuffer(window);
}

HRESULT STDMETHODCALLTYPE SwapChain::ResizeTarget(const DXGI_MODE_DESC* pNewTargetParameters) {
    SDL_Window* window = liveWindow();
    if (!pNewTargetParameters || !window) return DXGI_ERROR_INVALID_CALL;
    // In a window the target is the client area; zero keeps that dimension.
    if (!fullscreenDescription.Windowed) return S_OK;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (pNewTargetParameters->Width != 0) width = int(pNewTargetParameters->Width);
    if (pNewTargetParameters->Height != 0) height = int(pNewTargetParameters->Height);
    if (width <= 0 || height <= 0) return DXGI_ERROR_INVALID_CALL;
    SDL_SetWindowSize(window, width, height);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE SwapChain::GetContainingOutput(IDXGIOutput** ppOutput) {
    if (!ppOutput) return DXGI_ERROR_INVALID_CALL;
    *ppOutput = nullptr;
    SDL_Window* window = liveWindow();
    if (!window) return DXGI_ERROR_INVALID_CALL;
    IDXGIAdapter* adapter = nullptr;
    HRESULT result = factory->EnumAdapters(0, &adapter);
    if (FAILED(result)) return result;
    const auto adapterRef = ComRef<IDXGIAdapter>::adopt(adapter);
    const int display = SDL_GetWindowDisplayIndex(window);
    return adapter->EnumOutputs(display >= 0 ? UINT(display) : 0, ppOutput);
}

HRESULT STDMETHODCALLTYPE SwapChain::GetFrameStatistics(DXGI_FRAME_STATISTICS* pStats) {
    if (!pStats) return DXGI_ERROR_INVALID_CALL;
    *pStats = DXGI_FRAME_STATISTICS{};
    if (presentCount == 0) return DXGI_ERROR_FRAME_STATISTICS_DISJOINT;
    // Every present reaches the screen at the next refresh, so the counts coincide.
    pStats->PresentCount = presentCount;
    pStats->PresentRefreshCount = presentCount;
    pStats->SyncRefreshCount = presentCount;
    pStats->SyncQPCTime = lastPresentTime;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE SwapChain::GetLastPresentCount(UINT* pLastPresentCount) {
    if (!pLastPresentCount) return DXGI_ERROR_INVALID_CALL;
    *pLastPresentCount = presentCount;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE SwapChain::GetDesc1(DXGI_SWAP_CHAIN_DESC1* pDesc) {
    if (!pDesc) return DXGI_ERROR_INVALID_CALL;
    *pDesc = description;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE SwapChain::GetFullscreenDesc(DXGI_SWAP_CHAIN_FULLSCREEN_DESC* pDesc) {
    if (!pDesc) return DXGI_ERROR_INVALID_CALL;
    *pDesc = fullscreenDescription;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE SwapChain::GetHwnd(HWND* pHwnd) {
    if (!pHwnd) return DXGI_ERROR_INVALID_CALL;
    *pHwnd = hwnd;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE SwapChain::GetCoreWindow(REFIID, void** ppUnk) {
    if (ppUnk) *ppUnk = nullptr;
    return DXGI_ERROR_INVALID_CALL;  // a swap chain made for a window handle has no CoreWindow
}

HRESULT STDMETHODCALLTYPE SwapChain::Present1(UINT SyncInterval, UINT PresentFlags,
                                              const DXGI_PRESENT_PARAMETERS* pPresentParameters) {
    // Dirty and scroll rectangles are hints: presenting the whole buffer honours them.
    if (pPresentParameters && pPresentParameters->DirtyRectsCount > 0 && !pPresentParameters->pDirtyRects) {
        return DXGI_ERROR_INVALID_CALL;
    }
    return Present(SyncInterval, PresentFlags);
}

BOOL STDMETHODCALLTYPE SwapChain::IsTemporaryMonoSupported() { return FALSE; }

HRESULT STDMETHODCALLTYPE SwapChain::GetRestrictToOutput(IDXGIOutput** ppRestrictToOutput) {
    if (!ppRestrictToOutput) return DXGI_ERROR_INVALID_CALL;
    *ppRestrictToOutput = ComRef<IDXGIOutput>(restrictedOutput).detach();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE SwapChain::SetBackgroundColor(const DXGI_RGBA* pColor) {
    if (!pColor) return DXGI_ERROR_INVALID_CALL;
    backgroundColour = *pColor;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE SwapChain::GetBackgroundColor(DXGI_RGBA* pColor) {
    if (!pColor) return DXGI_ERROR_INVALID_CALL;
    *pColor = backgroundColour;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE SwapChain::SetRotation(DXGI_MODE_ROTATION Rotation) {
    // Rotation is a flip-model feature; the layer presents unrotated only.
    if (!isFlipModel(description.SwapEffect)) return DXGI_ERROR_INVALID_CALL;
    return Rotation == DXGI_MODE_ROTATION_IDENTITY ? S_OK : DXGI_ERROR_UNSUPPORTED;
}

HRESULT STDMETHODCALLTYPE SwapChain::GetRotation(DXGI_MODE_ROTATION* pRotation) {
    if (!pRotation) return DXGI_ERROR_INVALID_CALL;
    *pRotation = DXGI_MODE_ROTATION_IDENTITY;
    return S_OK;
}

}  // namespace platform::d3d11
