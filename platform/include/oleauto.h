// Automation's strings and values: BSTRs (length-prefixed wide strings the run time allocates)
// and the VARIANT operations.
#pragma once

#include "oaidl.h"

// A BSTR is preceded by its length in bytes, excluding its null; a null BSTR is the empty one.
BSTR WINAPI SysAllocString(const OLECHAR* text);
BSTR WINAPI SysAllocStringLen(const OLECHAR* text, UINT length);
void WINAPI SysFreeString(BSTR text);
UINT WINAPI SysStringLen(BSTR text);
UINT WINAPI SysStringByteLen(BSTR text);

// Frees what the value owns (a BSTR, a reference to an object; nothing for VT_BYREF values)
// and leaves it VT_EMPTY. E_INVALIDARG for a null value, DISP_E_BADVARTYPE for a type the
// run time does not hold, with the value untouched.
HRESULT WINAPI VariantClear(VARIANTARG* value);
