// DXGI 1.3: the factory creation call that takes flags. The layer's factories answer up to
// IDXGIFactory2; a request for a later interface answers E_NOINTERFACE, as on a system that has
// only DXGI 1.2.
#pragma once

#include "dxgi1_2.h"

#define DXGI_CREATE_FACTORY_DEBUG 0x1

HRESULT WINAPI CreateDXGIFactory2(UINT Flags, REFIID riid, void** ppFactory);

struct IDXGIDevice3 : public IDXGIDevice2 {
    virtual void STDMETHODCALLTYPE Trim() = 0;
};
WIN32_DEFINE_INTERFACE_ID(IDXGIDevice3, 0x6007896c, 0x3244, 0x4afd, 0xbf, 0x18, 0xa6, 0xd3, 0xbe, 0xda, 0x50, 0x23);
