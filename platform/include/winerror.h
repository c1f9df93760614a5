// HRESULT values and the success/failure tests, with the documented numeric codes.
#pragma once

#include "windef.h"

// How the system's headers write an HRESULT constant.
#define _HRESULT_TYPEDEF_(sc) ((HRESULT)sc)
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

#define S_OK ((HRESULT)0L)
#define S_FALSE ((HRESULT)1L)
#define NO_ERROR 0L

#define SEVERITY_SUCCESS 0
#define SEVERITY_ERROR 1
#define FACILITY_NULL 0
#define FACILITY_RPC 1
#define FACILITY_DISPATCH 2
#define FACILITY_STORAGE 3
#define FACILITY_ITF 4
#define FACILITY_WIN32 7
#define FACILITY_WINDOWS 8
#define FACILITY_WINCODEC_ERR 0x898
#define FACILITY_DXGI 0x87a
#define FACILITY_DIRECT3D10 0x879
#define FACILITY_DIRECT3D11 0x87c
#define HRESULT_CODE(hr) ((hr) & 0xFFFF)
#define HRESULT_FACILITY(hr) (((hr) >> 16) & 0x1fff)
#define HRESULT_SEVERITY(hr) (((hr) >> 31) & 0x1)
#define IS_ERROR(status) (((ULONG)(status)) >> 31 == SEVERITY_ERROR)
#define HRESULT_FROM_WIN32(x) \
    ((HRESULT)(x) <= 0 ? ((HRESULT)(x)) : ((HRESULT)(((x) & 0x0000FFFF) | (FACILITY_WIN32 << 16) | 0x80000000)))
#define MAKE_HRESULT(sev, fac, code) \
    ((HRESULT)(((unsigned long)(sev) << 31) | ((unsigned long)(fac) << 16) | ((unsigned long)(code))))

// The facilities' own HRESULT makers, as the DXGI, Direct3D 11 and imaging headers use them.
#define _FACILITY_DXGI 0x87a
#define _FACILITY_D3D11 0x87c
#define _FACILITY_WINDOWS_CODECS 0x898
#define MAKE_DXGI_HRESULT(code) MAKE_HRESULT(1, _FACILITY_DXGI, code)
#define MAKE_DXGI_STATUS(code) MAKE_HRESULT(0, _FACILITY_DXGI, code)
#define MAKE_D3D11_HRESULT(code) MAKE_HRESULT(1, _FACILITY_D3D11, code)
#define MAKE_WINCODECHR(severity, code) MAKE_HRESULT(severity, _FACILITY_WINDOWS_CODECS, (0x2000 + (code)))
#define MAKE_WINCODECHR_ERR(code) MAKE_WINCODECHR(1, code)

// Every named code of the system's error table, with its documented value.
#include "winerror_codes.h"
