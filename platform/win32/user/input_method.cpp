// The input method manager with no input method: SDL delivers composed text as text input,
// which becomes WM_CHAR, so no window ever has an input context to read a composition from.
#include <windows.h>

#include <imm.h>

namespace {

// US English in both words: the language and the layout.
HKL usEnglish() { return reinterpret_cast<HKL>(static_cast<ULONG_PTR>(0x04090409)); }

BOOL noContext() {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

}  // namespace

HIMC WINAPI ImmGetContext(HWND) { return nullptr; }
BOOL WINAPI ImmReleaseContext(HWND, HIMC context) { return context == nullptr ? TRUE : noContext(); }
HIMC WINAPI ImmAssociateContext(HWND, HIMC) { return nullptr; }
BOOL WINAPI ImmAssociateContextEx(HWND window, HIMC, DWORD) { return IsWindow(window); }
HIMC WINAPI ImmCreateContext() { return nullptr; }
BOOL WINAPI ImmDestroyContext(HIMC) { return noContext(); }

LONG WINAPI ImmGetCompositionStringW(HIMC, DWORD, LPVOID, DWORD) { return IMM_ERROR_GENERAL; }
LONG WINAPI ImmGetCompositionStringA(HIMC, DWORD, LPVOID, DWORD) { return IMM_ERROR_GENERAL; }
BOOL WINAPI ImmSetCompositionStringW(HIMC, DWORD, LPVOID, DWORD, LPVOID, DWORD) { return noContext(); }
DWORD WINAPI ImmGetCandidateListW(HIMC, DWORD, LPCANDIDATELIST, DWORD) { return 0; }

DWORD WINAPI ImmGetCandidateListCountW(HIMC, LPDWORD listCount) {
    if (listCount != nullptr) *listCount = 0;
    return 0;
}

BOOL WINAPI ImmGetOpenStatus(HIMC) { return FALSE; }
BOOL WINAPI ImmSetOpenStatus(HIMC, BOOL) { return noContext(); }

BOOL WINAPI ImmGetConversionStatus(HIMC, LPDWORD conversion, LPDWORD sentence) {
    if (conversion != nullptr) *conversion = IME_CMODE_ALPHANUMERIC;
    if (sentence != nullptr) *sentence = IME_SMODE_NONE;
    return noContext();
}

BOOL WINAPI ImmSetConversionStatus(HIMC, DWORD, DWORD) { return noContext(); }
BOOL WINAPI ImmSetCompositionWindow(HIMC, LPCOMPOSITIONFORM) { return noContext(); }
BOOL WINAPI ImmSetCandidateWindow(HIMC, LPCANDIDATEFORM) { return noContext(); }
BOOL WINAPI ImmNotifyIME(HIMC, DWORD, DWORD, DWORD) { return noContext(); }
HWND WINAPI ImmGetDefaultIMEWnd(HWND) { return nullptr; }
BOOL WINAPI ImmIsIME(HKL) { return FALSE; }
BOOL WINAPI ImmDisableTextFrameService(DWORD) { return TRUE; }
DWORD WINAPI ImmGetProperty(HKL, DWORD) { return 0; }

UINT WINAPI ImmGetIMEFileNameW(HKL, LPWSTR fileName, UINT bufferLength) {
    if (fileName != nullptr && bufferLength > 0) fileName[0] = L'\0';
    return 0;
}

UINT WINAPI ImmGetIMEFileNameA(HKL, LPSTR fileName, UINT bufferLength) {
    if (fileName != nullptr && bufferLength > 0) fileName[0] = '\0';
    return 0;
}

UINT WINAPI ImmGetDescriptionW(HKL, LPWSTR description, UINT bufferLength) {
    if (description != nullptr && bufferLength > 0) description[0] = L'\0';
    return 0;
}

// No key is ever held back for an input method, so there is no key to report.
UINT WINAPI ImmGetVirtualKey(HWND) { return 0; }

BOOL WINAPI ImmSimulateHotKey(HWND, DWORD) { return FALSE; }

HKL WINAPI GetKeyboardLayout(DWORD) { return usEnglish(); }

int WINAPI GetKeyboardLayoutList(int count, HKL* layouts) {
    if (count <= 0 || layouts == nullptr) return 1;
    layouts[0] = usEnglish();
    return 1;
}
