// The imaging factory CoCreateInstance makes for CLSID_WICImagingFactory (1 and 2).
#pragma once

#include <wincodec.h>

namespace platform::wic {

HRESULT createImagingFactory(REFIID riid, void** object);

}  // namespace platform::wic
