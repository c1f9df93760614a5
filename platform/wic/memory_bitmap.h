// Bitmaps in memory: CreateBitmapFromMemory copies the program's rows (stride bytes apart, in a
// buffer of bufferSize bytes); with null pixels the bitmap starts zeroed, as CreateBitmap's does.
#pragma once

#include <wincodec.h>

namespace platform::wic {

HRESULT createMemoryBitmap(UINT width, UINT height, REFWICPixelFormatGUID pixelFormat, UINT stride, UINT bufferSize,
                           const BYTE* pixels, IWICBitmap** bitmap);

}  // namespace platform::wic
