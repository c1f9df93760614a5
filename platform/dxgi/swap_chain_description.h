// The checks CreateSwapChainForHwnd, CreateSwapChain and ResizeBuffers make on a swap chain's
// description, and the conversions between the DXGI 1.0 description and the DXGI 1.2 pair.
#pragma once

#include <dxgi1_2.h>

namespace platform::d3d11 {

bool isFlipModel(DXGI_SWAP_EFFECT effect);

// What the runtime accepts for a swap chain on a window: a format the display can scan out (no
// sRGB format with the flip model), 1 to 16 buffers (at least 2 with the flip model), one sample
// with the flip model, stretch scaling (or none with the flip model), no stereo, and an alpha
// mode of unspecified or ignore, since a window's content is opaque.
bool isValidWindowSwapChain(const DXGI_SWAP_CHAIN_DESC1& desc);

// Splits a DXGI 1.0 description into the DXGI 1.2 pair.
void splitDescription(const DXGI_SWAP_CHAIN_DESC& legacy, DXGI_SWAP_CHAIN_DESC1* desc,
                      DXGI_SWAP_CHAIN_FULLSCREEN_DESC* fullscreen);
// Joins the DXGI 1.2 pair and the window into a DXGI 1.0 description.
DXGI_SWAP_CHAIN_DESC joinDescription(const DXGI_SWAP_CHAIN_DESC1& desc,
                                     const DXGI_SWAP_CHAIN_FULLSCREEN_DESC& fullscreen, HWND window);

}  // namespace platform::d3d11
