// BSTR allocation and VariantClear.
#include <oleauto.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The byte-length prefix sits immediately before the characters.
constexpr std::size_t kPrefixBytes = sizeof(UINT);

UINT* prefixOf(BSTR text) { return reinterpret_cast<UINT*>(reinterpret_cast<BYTE*>(text) - kPrefixBytes); }

}  // namespace

BSTR WINAPI SysAllocStringLen(const OLECHAR* text, UINT length) {
    // The byte length must fit the UINT prefix.
    if (length > (UINT32_MAX - sizeof(OLECHAR)) / sizeof(OLECHAR)) return nullptr;
    const std::size_t bytes = std::size_t{length} * sizeof(OLECHAR);
    auto* block = static_cast<BYTE*>(std::malloc(kPrefixBytes + bytes + sizeof(OLECHAR)));
    if (block == nullptr) return nullptr;
    const UINT prefix = static_cast<UINT>(bytes);
    std::memcpy(block, &prefix, kPrefixBytes);
    auto* characters = reinterpret_cast<OLECHAR*>(block + kPrefixBytes);
    if (text != nullptr) std::memcpy(characters, text, bytes);
    characters[length] = 0;
    return characters;
}

BSTR WINAPI SysAllocString(const OLECHAR* text) {
    if (text == nullptr) return nullptr;
    std::size_t length = 0;
    while (text[length] != 0) ++length;
    if (length > UINT32_MAX) return nullptr;
    return SysAllocStringLen(text, static_cast<UINT>(length));
}

void WINAPI SysFreeString(BSTR text) {
    if (text != nullptr) std::free(prefixOf(text));
}

UINT WINAPI SysStringByteLen(BSTR text) { return text == nullptr ? 0 : *prefixOf(text); }

UINT WINAPI SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(OLECHAR); }

HRESULT WINAPI VariantClear(VARIANTARG* value) {
    if (value == nullptr) return E_INVALIDARG;
    // A VT_BYREF value points at storage it does not own.
    if ((value->vt & VT_BYREF) == 0) {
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
            case VT_CY:
            case VT_DATE:
            case VT_BOOL:
            case VT_ERROR:
            case VT_DECIMAL: break;
            case VT_BSTR: SysFreeString(value->bstrVal); break;
            case VT_UNKNOWN:
            case VT_DISPATCH:
                if (value->punkVal != nullptr) value->punkVal->Release();
                break;
            default: return DISP_E_BADVARTYPE;
        }
    }
    VariantInit(value);
    return S_OK;
}
