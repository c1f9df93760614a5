// The pixel formats the imaging component reads and writes, and conversion of their rows to and
// from 8-bit RGBA, the form every conversion and scale passes through.
#pragma once

#include <wincodec.h>

#include <cstddef>
#include <cstdint>

namespace platform::wic {

struct PixelFormat {
    const GUID* guid;
    UINT bitsPerPixel;
    UINT channels;
    bool hasAlpha;
};

// The format's description; null for a format the layer does not convert.
const PixelFormat* findPixelFormat(REFGUID format);

// Converts count pixels of a known format to RGBA (premultiplied formats are unpremultiplied,
// formats without alpha read as opaque, grey spreads to R = G = B) and back (colour to grey by
// Rec. 601 luma, alpha to premultiplied where the format is).
void toRgba(const PixelFormat& format, const std::uint8_t* source, std::size_t count, std::uint8_t* rgba);
void fromRgba(const PixelFormat& format, const std::uint8_t* rgba, std::size_t count, std::uint8_t* destination);

// Checks CopyPixels' arguments for an image of width x height in a format of bitsPerPixel and
// resolves a null rectangle to the whole image: S_OK, E_INVALIDARG for a null buffer, a rectangle
// outside the image or a stride below a row of the rectangle, WINCODEC_ERR_INSUFFICIENTBUFFER for
// a buffer that cannot hold its rows.
HRESULT checkCopy(UINT width, UINT height, UINT bitsPerPixel, const WICRect* requested, UINT stride, UINT bufferSize,
                  const BYTE* buffer, WICRect& rect);

}  // namespace platform::wic
