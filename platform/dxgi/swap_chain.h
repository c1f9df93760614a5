// IDXGISwapChain1: an off-screen back-buffer texture that Present copies, flipped, to the
// window's default framebuffer before swapping. Rendering never targets the window directly,
// so every render target shares D3D's top-down row order.
#pragma once

#include <d3d11.h>
#include <dxgi1_2.h>

#include "dxgi/object.h"
#include "d3d11/gl/gl.h"
#include "dxgi/present_pacer.h"
#include "dxgi/present_pass.h"

struct SDL_Window;

namespace platform::d3d11 {

class PresentingDevice;
class Texture2D;

class SwapChain final : public DxgiObject<IDXGISwapChain1, IDXGISwapChain, IDXGIDeviceSubObject> {
public:
    // Validates as IDXGIFactory2::CreateSwapChainForHwnd does: DXGI_ERROR_INVALID_CALL for null
    // arguments, an object that is not a device, a window that does not exist or a description
    // the runtime rejects (see swap_chain_description.h). A null full-screen description means
    // windowed.
    static HRESULT create(IDXGIFactory* factory, IUnknown* device, HWND window, const DXGI_SWAP_CHAIN_DESC1* desc,
                          const DXGI_SWAP_CHAIN_FULLSCREEN_DESC* fullscreenDesc, IDXGIOutput* restrictToOutput,
                          IDXGISwapChain1** swapChain);

    HRESULT STDMETHODCALLTYPE GetParent(REFIID riid, void** ppParent) override;
    HRESULT STDMETHODCALLTYPE GetDevice(REFIID riid, void** ppDevice) override;

    // IDXGISwapChain
    HRESULT STDMETHODCALLTYPE Present(UINT SyncInterval, UINT Flags) override;
    HRESULT STDMETHODCALLTYPE GetBuffer(UINT Buffer, REFIID riid, void** ppSurface) override;
    HRESULT STDMETHODCALLTYPE SetFullscreenState(BOOL Fullscreen, IDXGIOutput* pTarget) override;
    HRESULT STDMETHODCALLTYPE GetFullscreenState(BOOL* pFullscreen, IDXGIOutput** ppTarget) override;
    HRESULT STDMETHODCALLTYPE GetDesc(DXGI_SWAP_CHAIN_DESC* pDesc) override;
    HRESULT STDMETHODCALLTYPE ResizeBuffers(UINT BufferCount, UINT Width, UINT Height, DXGI_FORMAT NewFormat,
                                            UINT SwapChainFlags) override;
    HRESULT STDMETHODCALLTYPE ResizeTarget(const DXGI_MODE_DESC* pNewTargetParameters) override;
    HRESULT STDMETHODCALLTYPE GetContainingOutput(IDXGIOutput** ppOutput) override;
    HRESULT STDMETHODCALLTYPE GetFrameStatistics(DXGI_FRAME_STATISTICS* pStats) override;
    HRESULT STDMETHODCALLTYPE GetLastPresentCount(UINT* pLastPresentCount) override;

    // IDXGISwapChain1
    HRESULT STDMETHODCALLTYPE GetDesc1(DXGI_SWAP_CHAIN_DESC1* pDesc) override;
    HRESULT STDMETHODCALLTYPE GetFullscreenDesc(DXGI_SWAP_CHAIN_FULLSCREEN_DESC* pDesc) override;
    HRESULT STDMETHODCALLTYPE GetHwnd(HWND* pHwnd) override;
    HRESULT STDMETHODCALLTYPE GetCoreWindow(REFIID refiid, void** ppUnk) override;
    HRESULT STDMETHODCALLTYPE Present1(UINT SyncInterval, UINT PresentFlags,
                                       const DXGI_PRESENT_PARAMETERS* pPresentParameters) override;
    BOOL STDMETHODCALLTYPE IsTemporaryMonoSupported() override;
    HRESULT STDMETHODCALLTYPE GetRestrictToOutput(IDXGIOutput** ppRestrictToOutput) override;
    HRESULT STDMETHODCALLTYPE SetBackgroundColor(const DXGI_RGBA* pColor) override;
    HRESULT STDMETHODCALLTYPE GetBackgroundColor(DXGI_RGBA* pColor) override;
    HRESULT STDMETHODCALLTYPE SetRotation(DXGI_MODE_ROTATION Rotation) override;
    HRESULT STDMETHODCALLTYPE GetRotation(DXGI_MODE_ROTATION* pRotation) override;

private:
    SwapChain(IDXGIFactory* factory, PresentingDevice& device, HWND hwnd, const DXGI_SWAP_CHAIN_DESC1& desc,
              const DXGI_SWAP_CHAIN_FULLSCREEN_DESC& fullscreenDesc, IDXGIOutput* restrictToOutput);
    ~SwapChain() override;

    // (Re)creates the back buffer for the description's size and format; a zero width or
    // height takes the window's client size.
    HRESULT createBackBuffer(SDL_Window* window);
    // The window's SDL window while the window exists; null once DestroyWindow destroyed it,
    // after which the swap chain touches nothing of it.
    SDL_Window* liveWindow() const;
    // Swaps one black frame onto a window the layer has just resized itself: the driver learns
    // a window's new size when a frame is swapped onto it, so the program's next present fills
    // the whole window instead of its old size. The screen shows black in between, as it does
    // while Windows switches an output to full screen.
    void blackFrameAfterResize(SDL_Window* window);

    ComRef<IDXGIFactory> factory;
    PresentingDevice& device;
    ComRef<ID3D11Device> deviceReference;  // the swap chain keeps its device alive
    HWND hwnd;
    DXGI_SWAP_CHAIN_DESC1 description;
    DXGI_SWAP_CHAIN_FULLSCREEN_DESC fullscreenDescription;
    RECT windowedClient{};  // the client area's place on the screen before the window went full screen
    ComRef<IDXGIOutput> restrictedOutput;
    DXGI_RGBA backgroundColour{0.0f, 0.0f, 0.0f, 1.0f};
    ComRef<Texture2D> backBuffer;
    GLuint readFramebuffer = 0;
    GLuint resolveTexture = 0;  // the samples of a multisampled back buffer, averaged
    GLuint resolveFramebuffer = 0;
    PresentPass presentPass;
    PresentPacer pacer;  // holds SyncInterval > 0 to the refresh where the driver does not
    int swapInterval = -1;  // last interval given to SDL
    UINT presentCount = 0;
    LARGE_INTEGER lastPresentTime{};
};

}  // namespace platform::d3d11
