// Desktop Window Manager: composition is reported off, so its effects are refused as Windows
// refuses them when composition is disabled.
#include <dwmapi.h>

HRESULT WINAPI DwmIsCompositionEnabled(BOOL* enabled) {
    if (enabled == nullptr) return E_INVALIDARG;
    *enabled = FALSE;
    return S_OK;
}

HRESULT WINAPI DwmGetColorizationColor(DWORD* colorization, BOOL* opaqueBlend) {
    if (colorization == nullptr || opaqueBlend == nullptr) return E_INVALIDARG;
    return DWM_E_COMPOSITIONDISABLED;
}

HRESULT WINAPI DwmEnableBlurBehindWindow(HWND window, const DWM_BLURBEHIND* blurBehind) {
    if (window == nullptr || blurBehind == nullptr) return E_INVALIDARG;
    return DWM_E_COMPOSITIONDISABLED;
}
