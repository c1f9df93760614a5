// IDXGISwapChain: an off-screen back-buffer texture that Present blits, flipped, to the
// window's default framebuffer before swapping. Rendering never targets the window directly,
// so every render target shares D3D's top-down row order.
#pragma once

#include <d3d11.h>

#include "common/com_object.h"
#include "d3d11/gl.h"

struct SDL_Window;

namespace platform::d3d11 {

class Device;
class Texture2D;

class SwapChain final : public ComObject<IDXGISwapChain, IDXGIDeviceSubObject, IDXGIObject> {
public:
    // Validates as IDXGIFactory::CreateSwapChain does: DXGI_ERROR_INVALID_CALL for null arguments,
    // an object that is not a device, a window that does not exist or a description the back
    // buffer cannot be made from.
    static HRESULT create(IDXGIFactory* factory, IUnknown* device, const DXGI_SWAP_CHAIN_DESC* desc,
                          IDXGISwapChain** swapChain);

    HRESULT STDMETHODCALLTYPE GetParent(REFIID riid, void** ppParent) override;
    HRESULT STDMETHODCALLTYPE GetDevice(REFIID riid, void** ppDevice) override;
    HRESULT STDMETHODCALLTYPE Present(UINT SyncInterval, UINT Flags) override;
    HRESULT STDMETHODCALLTYPE GetBuffer(UINT Buffer, REFIID riid, void** ppSurface) override;
    HRESULT STDMETHODCALLTYPE SetFullscreenState(BOOL Fullscreen, IDXGIOutput* pTarget) override;
    HRESULT STDMETHODCALLTYPE GetFullscreenState(BOOL* pFullscreen, IDXGIOutput** ppTarget) override;
    HRESULT STDMETHODCALLTYPE GetDesc(DXGI_SWAP_CHAIN_DESC* pDesc) override;
    HRESULT STDMETHODCALLTYPE ResizeBuffers(UINT BufferCount, UINT Width, UINT Height, DXGI_FORMAT NewFormat,
                                            UINT SwapChainFlags) override;

private:
    SwapChain(IDXGIFactory* factory, Device& device, SDL_Window* window, const DXGI_SWAP_CHAIN_DESC& desc);
    ~SwapChain() override;

    // (Re)creates the back buffer for the description's size and format.
    HRESULT createBackBuffer();

    ComRef<IDXGIFactory> factory;
    Device& device;
    ComRef<ID3D11Device> deviceReference;  // the swap chain keeps its device alive
    SDL_Window* window;
    DXGI_SWAP_CHAIN_DESC description;
    ComRef<Texture2D> backBuffer;
    GLuint readFramebuffer = 0;
    GLuint resolveTexture = 0;  // the samples of a multisampled back buffer, averaged
    GLuint resolveFramebuffer = 0;
    int swapInterval = -1;  // last interval given to SDL
};

}  // namespace platform::d3d11
