// The COM run time: each thread's apartment, object creation for the classes the layer offers,
// task memory and PROPVARIANT clean-up.
#include <wincodec.h>

#include <cstdlib>
#include <new>

#include "wic/imaging_factory.h"

namespace {

// The apartment this thread entered and how many CoInitialize(Ex) calls it has to undo.
struct Apartment {
    int entries = 0;
    DWORD model = COINIT_MULTITHREADED;
};
thread_local Apartment apartment;

DWORD modelOf(DWORD coInit) { return coInit & COINIT_APARTMENTTHREADED; }

}  // namespace

HRESULT WINAPI CoInitializeEx(LPVOID reserved, DWORD coInit) {
    if (reserved != nullptr) return E_INVALIDARG;
    if (apartment.entries > 0) {
        if (modelOf(coInit) != apartment.model) return RPC_E_CHANGED_MODE;
        ++apartment.entries;
        return S_FALSE;
    }
    apartment.model = modelOf(coInit);
    apartment.entries = 1;
    return S_OK;
}

HRESULT WINAPI CoInitialize(LPVOID reserved) { return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED); }

void WINAPI CoUninitialize() {
    if (apartment.entries > 0) --apartment.entries;
}

HRESULT WINAPI CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD, REFIID riid, LPVOID* object) {
    if (object == nullptr) return E_INVALIDARG;
    *object = nullptr;
    if (apartment.entries == 0) return CO_E_NOTINITIALIZED;
    if (clsid == CLSID_WICImagingFactory1 || clsid == CLSID_WICImagingFactory2) {
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        return platform::wic::createImagingFactory(riid, object);
    }
    return REGDB_E_CLASSNOTREG;
}

LPVOID WINAPI CoTaskMemAlloc(SIZE_T bytes) { return std::malloc(bytes ? bytes : 1); }
LPVOID WINAPI CoTaskMemRealloc(LPVOID memory, SIZE_T bytes) { return std::realloc(memory, bytes ? bytes : 1); }
void WINAPI CoTaskMemFree(LPVOID memory) { std::free(memory); }

HRESULT WINAPI PropVariantClear(PROPVARIANT* value) {
    if (value == nullptr) return S_OK;
    switch (value->vt) {
        case VT_EMPTY:
        case VT_NULL:
        case VT_I1:
        case VT_UI1:
        case VT_I2:
        case VT_UI2:
        case VT_I4:
        case VT_UI4:
        case VT_I8:
        case VT_UI8:
        case VT_INT:
        case VT_UINT:
        case VT_R4:
        case VT_R8:
        case VT_BOOL:
        case VT_ERROR:
        case VT_FILETIME: break;
        case VT_LPSTR: CoTaskMemFree(value->pszVal); break;
        case VT_LPWSTR: CoTaskMemFree(value->pwszVal); break;
        case VT_CLSID: CoTaskMemFree(value->puuid); break;
        case VT_BLOB: CoTaskMemFree(value->blob.pBlobData); break;
        case VT_UNKNOWN:
            if (value->punkVal != nullptr) value->punkVal->Release();
            break;
        default: return E_INVALIDARG;
    }
    PropVariantInit(value);
    return S_OK;
}
