// GUIDs, IUnknown and __uuidof: the COM core that every Direct3D and DXGI interface builds on.
#pragma once

#include <cstring>
#include <type_traits>

#include "windef.h"
#include "winerror.h"

typedef struct _GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
} GUID;
typedef GUID IID;
typedef const GUID& REFGUID;
typedef const IID& REFIID;

inline bool operator==(REFGUID a, REFGUID b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
inline bool operator!=(REFGUID a, REFGUID b) { return !(a == b); }
inline BOOL IsEqualGUID(REFGUID a, REFGUID b) { return a == b ? TRUE : FALSE; }
#define IsEqualIID(a, b) IsEqualGUID(a, b)

#define interface struct
#define STDMETHOD(method) virtual HRESULT STDMETHODCALLTYPE method
#define STDMETHOD_(type, method) virtual type STDMETHODCALLTYPE method
// How a class writes the methods it implements, and how the system declares its COM functions.
#define STDMETHODIMP HRESULT STDMETHODCALLTYPE
#define STDMETHODIMP_(type) type STDMETHODCALLTYPE
#define STDAPI extern "C" HRESULT STDAPICALLTYPE
#define STDAPI_(type) extern "C" type STDAPICALLTYPE
#define PURE = 0
#define THIS_
#define THIS void
#define DECLSPEC_UUID(x)
#define DECLSPEC_NOVTABLE
#define MIDL_INTERFACE(x) struct

namespace win32_com {
// Each interface's identifier is attached to its type by a specialisation of InterfaceId.
template <typename Interface>
struct InterfaceId;
}  // namespace win32_com

// Attaches an interface identifier to a declared interface type, and names it IID_<type> as the
// Windows headers do.
#define WIN32_DEFINE_INTERFACE_ID(type, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8)                \
    template <>                                                                                \
    struct win32_com::InterfaceId<type> {                                                      \
        static constexpr GUID value = {l, w1, w2, {b1, b2, b3, b4, b5, b6, b7, b8}};           \
    };                                                                                         \
    inline constexpr GUID IID_##type = win32_com::InterfaceId<type>::value

// __uuidof accepts a type or an expression, as on Windows; GCC's and Clang's __typeof__ does too.
#define __uuidof(x) (::win32_com::InterfaceId<std::remove_cv_t<std::remove_reference_t<__typeof__(x)>>>::value)

struct IUnknown {
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

    template <typename Q>
    HRESULT QueryInterface(Q** object) {
        return QueryInterface(__uuidof(Q), reinterpret_cast<void**>(object));
    }

protected:
    ~IUnknown() = default;
};
typedef IUnknown* LPUNKNOWN;
WIN32_DEFINE_INTERFACE_ID(IUnknown, 0x00000000, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);

// The interface identifier and the out-parameter of a typed pointer's address; WRL's ComPtr
// adds an overload of the helper for its own address-of.
template <typename T>
void** IID_PPV_ARGS_Helper(T** pp) {
    return reinterpret_cast<void**>(pp);
}
#define IID_PPV_ARGS(pp) __uuidof(**(pp)), IID_PPV_ARGS_Helper(pp)
