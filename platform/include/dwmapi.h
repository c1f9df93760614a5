// Desktop Window Manager calls. Windows here are composed by the host's own window system,
// so the layer reports composition as unavailable and the calls that need it fail with
// DWM_E_COMPOSITIONDISABLED, as on a desktop with composition switched off.
#pragma once

#include "windef.h"
#include "winerror.h"
#include "wingdi.h"

typedef struct _DWM_BLURBEHIND {
    DWORD dwFlags;
    BOOL fEnable;
    HRGN hRgnBlur;
    BOOL fTransitionOnMaximized;
} DWM_BLURBEHIND, *PDWM_BLURBEHIND;

#define DWM_BB_ENABLE 0x00000001
#define DWM_BB_BLURREGION 0x00000002
#define DWM_BB_TRANSITIONONMAXIMIZED 0x00000004

HRESULT WINAPI DwmIsCompositionEnabled(BOOL* enabled);
HRESULT WINAPI DwmGetColorizationColor(DWORD* colorization, BOOL* opaqueBlend);
HRESULT WINAPI DwmEnableBlurBehindWindow(HWND window, const DWM_BLURBEHIND* blurBehind);
