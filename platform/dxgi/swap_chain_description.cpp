#include "dxgi/swap_chain_description.h"

#include <d3d11.h>

#include "d3d11/resources/formats.h"

namespace platform::d3d11 {
namespace {

bool isScanOutFormat(DXGI_FORMAT format, bool flipModel) {
    const FormatInfo* info = findFormat(format);
    if (!info || !info->allows(FormatUse::Display)) return false;
    // Flip-model buffers are shared with the compositor, which takes no sRGB formats; a program
    // renders through an sRGB view instead.
    return !(flipModel && info->srgb);
}

bool isKnownSwapEffect(DXGI_SWAP_EFFECT effect) {
    switch (effect) {
    case DXGI_SWAP_EFFECT_DISCARD:
    case DXGI_SWAP_EFFECT_SEQUENTIAL:
    case DXGI_SWAP_EFFECT_FLIP_SEQUENTIAL:
    case DXGI_SWAP_EFFECT_FLIP_DISCARD:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool isFlipModel(DXGI_SWAP_EFFECT effect) {
    return effect == DXGI_SWAP_EFFECT_FLIP_SEQUENTIAL || effect == DXGI_SWAP_EFFECT_FLIP_DISCARD;
}

bool isValidWindowSwapChain(const DXGI_SWAP_CHAIN_DESC1& desc) {
    if (!isKnownSwapEffect(desc.SwapEffect)) return false;
    const bool flip = isFlipModel(desc.SwapEffect);
    const UINT minimumBuffers = flip ? 2 : 1;
    if (desc.BufferCount < minimumBuffers || desc.BufferCount > DXGI_MAX_SWAP_CHAIN_BUFFERS) return false;
    // Flip-model buffers are single-sampled; other sample counts and qualities are checked by the
    // creation of the back buffer.
    if (desc.SampleDesc.Count < 1 || (flip && (desc.SampleDesc.Count != 1 || desc.SampleDesc.Quality != 0))) {
        return false;
    }
    if (!isScanOutFormat(desc.Format, flip)) return false;
    if (desc.Width > D3D11_REQ_TEXTURE2D_U_OR_V_DIMENSION || desc.Height > D3D11_REQ_TEXTURE2D_U_OR_V_DIMENSION) {
        return false;
    }
    if (desc.Stereo) return false;
    switch (desc.Scaling) {
    case DXGI_SCALING_STRETCH:
        break;
    case DXGI_SCALING_NONE:
        if (!flip) return false;
        break;
    default:
        return false;  // aspect-ratio stretch is for composition swap chains only
    }
    return desc.AlphaMode == DXGI_ALPHA_MODE_UNSPECIFIED || desc.AlphaMode == DXGI_ALPHA_MODE_IGNORE;
}

void splitDescription(const DXGI_SWAP_CHAIN_DESC& legacy, DXGI_SWAP_CHAIN_DESC1* desc,
                      DXGI_SWAP_CHAIN_FULLSCREEN_DESC* fullscreen) {
    *desc = DXGI_SWAP_CHAIN_DESC1{};
    desc->Width = legacy.BufferDesc.Width;
    desc->Height = legacy.BufferDesc.Height;
    desc->Format = legacy.BufferDesc.Format;
    desc->SampleDesc = legacy.SampleDesc;
    desc->BufferUsage = legacy.BufferUsage;
    desc->BufferCount = legacy.BufferCount;
    desc->Scaling = DXGI_SCALING_STRETCH;
    desc->SwapEffect = legacy.SwapEffect;
    desc->AlphaMode = DXGI_ALPHA_MODE_UNSPECIFIED;
    desc->Flags = legacy.Flags;
    fullscreen->RefreshRate = legacy.BufferDesc.RefreshRate;
    fullscreen->ScanlineOrdering = legacy.BufferDesc.ScanlineOrdering;
    fullscreen->Scaling = legacy.BufferDesc.Scaling;
    fullscreen->Windowed = legacy.Windowed;
}

DXGI_SWAP_CHAIN_DESC joinDescription(const DXGI_SWAP_CHAIN_DESC1& desc,
                                     const DXGI_SWAP_CHAIN_FULLSCREEN_DESC& fullscreen, HWND window) {
    DXGI_SWAP_CHAIN_DESC legacy{};
    legacy.BufferDesc.Width = desc.Width;
    legacy.BufferDesc.Height = desc.Height;
    legacy.BufferDesc.RefreshRate = fullscreen.RefreshRate;
    legacy.BufferDesc.Format = desc.Format;
    legacy.BufferDesc.ScanlineOrdering = fullscreen.ScanlineOrdering;
    legacy.BufferDesc.Scaling = fullscreen.Scaling;
    legacy.SampleDesc = desc.SampleDesc;
    legacy.BufferUsage = desc.BufferUsage;
    legacy.BufferCount = desc.BufferCount;
    legacy.OutputWindow = window;
    legacy.Windowed = fullscreen.Windowed;
    legacy.SwapEffect = desc.SwapEffect;
    legacy.Flags = desc.Flags;
    return legacy;
}

}  // namespace platform::d3d11
