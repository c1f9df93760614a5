// VARIANT: the tagged value of Automation, which property bags carry. It holds the same kinds
// of value as PROPVARIANT, by the same VT_ tags.
#pragma once

#include <cstring>

#include "objbase.h"
#include "propidl.h"

typedef WCHAR OLECHAR;
typedef OLECHAR* BSTR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;

typedef struct tagVARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        LONGLONG llVal;
        LONG lVal;
        BYTE bVal;
        SHORT iVal;
        FLOAT fltVal;
        DOUBLE dblVal;
        VARIANT_BOOL boolVal;
        HRESULT scode;
        BSTR bstrVal;
        IUnknown* punkVal;
        CHAR cVal;
        USHORT uiVal;
        ULONG ulVal;
        ULONGLONG ullVal;
        INT intVal;
        UINT uintVal;
        void* byref;
    };
} VARIANT, *LPVARIANT, VARIANTARG;

inline void VariantInit(VARIANT* value) { std::memset(value, 0, sizeof(VARIANT)); }
