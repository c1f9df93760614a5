// DXGI 1.3: the factory creation call that takes flags. The layer's factories answer up to
// IDXGIFactory2; a request for a later interface answers E_NOINTERFACE, as on a system that has
// only DXGI 1.2.
#pragma once

#include "dxgi1_2.h"

#define DXGI_CREATE_FACTORY_DEBUG 0x1

HRESULT WINAPI CreateDXGIFactory2(UINT Flags, REFIID riid, void** ppFactory);
