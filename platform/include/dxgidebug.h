// DXGI's debug interfaces. Programs fetch them with DXGIGetDebugInterface from dxgidebug.dll,
// which the layer does not provide (LoadLibrary of it fails), so they run without them as on a
// system without the graphics tools.
#pragma once

#include "dxgi.h"

typedef GUID DXGI_DEBUG_ID;

inline constexpr GUID DXGI_DEBUG_ALL = {0xe48ae283, 0xda80, 0x490b, {0x87, 0xe6, 0x43, 0xe9, 0xa9, 0xcf, 0xda, 0x08}};
inline constexpr GUID DXGI_DEBUG_DX = {0x35cdd7fc, 0x13b2, 0x421d, {0xa5, 0xd7, 0x7e, 0x44, 0x51, 0x28, 0x7d, 0x64}};
inline constexpr GUID DXGI_DEBUG_DXGI = {0x25cddaa4, 0xb1c6, 0x47e1, {0xac, 0x3e, 0x98, 0x87, 0x5b, 0x5a, 0x2e, 0x2a}};
inline constexpr GUID DXGI_DEBUG_APP = {0x06cd6e01, 0x4219, 0x4ebd, {0x87, 0x09, 0x27, 0xed, 0x23, 0x36, 0x0c, 0x62}};

typedef enum DXGI_DEBUG_RLO_FLAGS : int {
    DXGI_DEBUG_RLO_SUMMARY = 0x1,
    DXGI_DEBUG_RLO_DETAIL = 0x2,
    DXGI_DEBUG_RLO_IGNORE_INTERNAL = 0x4,
    DXGI_DEBUG_RLO_ALL = 0x7
} DXGI_DEBUG_RLO_FLAGS;

struct IDXGIDebug : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE ReportLiveObjects(GUID apiid, DXGI_DEBUG_RLO_FLAGS flags) = 0;
};
WIN32_DEFINE_INTERFACE_ID(IDXGIDebug, 0x119e7452, 0xde9e, 0x40fe, 0x88, 0x06, 0x88, 0xf9, 0x0c, 0x12, 0xb4, 0x41);

struct IDXGIDebug1 : public IDXGIDebug {
    virtual void STDMETHODCALLTYPE EnableLeakTrackingForThread() = 0;
    virtual void STDMETHODCALLTYPE DisableLeakTrackingForThread() = 0;
    virtual BOOL STDMETHODCALLTYPE IsLeakTrackingEnabledForThread() = 0;
};
WIN32_DEFINE_INTERFACE_ID(IDXGIDebug1, 0xc5a05f0c, 0x16f2, 0x4adf, 0x9f, 0x4d, 0xa8, 0xc3, 0xd5, 0x8a, 0xc6, 0x5d);

typedef HRESULT(WINAPI* LPDXGIGETDEBUGINTERFACE)(REFIID, void**);

