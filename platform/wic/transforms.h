// The format converter and the bitmap scaler, both over any bitmap source in a known format.
#pragma once

#include <wincodec.h>

namespace platform::wic {

HRESULT createFormatConverter(IWICFormatConverter** converter);
HRESULT createBitmapScaler(IWICBitmapScaler** scaler);

}  // namespace platform::wic
