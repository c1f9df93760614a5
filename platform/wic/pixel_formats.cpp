#include "wic/pixel_formats.h"

#include <cstring>

namespace platform::wic {
namespace {

const PixelFormat formats[] = {
    {&GUID_WICPixelFormat32bppRGBA, 32, 4, true},  {&GUID_WICPixelFormat32bppBGRA, 32, 4, true},
    {&GUID_WICPixelFormat32bppPRGBA, 32, 4, true}, {&GUID_WICPixelFormat32bppPBGRA, 32, 4, true},
    {&GUID_WICPixelFormat32bppRGB, 32, 3, false},  {&GUID_WICPixelFormat32bppBGR, 32, 3, false},
    {&GUID_WICPixelFormat24bppRGB, 24, 3, false},  {&GUID_WICPixelFormat24bppBGR, 24, 3, false},
    {&GUID_WICPixelFormat8bppGray, 8, 1, false},   {&GUID_WICPixelFormat8bppAlpha, 8, 1, true},
};

bool is(const PixelFormat& format, const GUID& guid) { return *format.guid == guid; }

bool bgrOrder(const PixelFormat& format) {
    return is(format, GUID_WICPixelFormat32bppBGRA) || is(format, GUID_WICPixelFormat32bppPBGRA) ||
           is(format, GUID_WICPixelFormat32bppBGR) || is(format, GUID_WICPixelFormat24bppBGR);
}

bool premultiplied(const PixelFormat& format) {
    return is(format, GUID_WICPixelFormat32bppPRGBA) || is(format, GUID_WICPixelFormat32bppPBGRA);
}

std::uint8_t scaled(unsigned value, unsigned by) { return static_cast<std::uint8_t>((value * by + 127) / 255); }

}  // namespace

const PixelFormat* findPixelFormat(REFGUID format) {
    for (const PixelFormat& candidate : formats)
        if (*candidate.guid == format) return &candidate;
    return nullptr;
}

void toRgba(const PixelFormat& format, const std::uint8_t* source, std::size_t count, std::uint8_t* rgba) {
    const std::size_t bytes = format.bitsPerPixel / 8;
    for (std::size_t i = 0; i < count; ++i, source += bytes, rgba += 4) {
        if (is(format, GUID_WICPixelFormat8bppGray)) {
            rgba[0] = rgba[1] = rgba[2] = source[0];
            rgba[3] = 255;
            continue;
        }
        if (is(format, GUID_WICPixelFormat8bppAlpha)) {
            rgba[0] = rgba[1] = rgba[2] = 0;
            rgba[3] = source[0];
            continue;
        }
        const bool swap = bgrOrder(format);
        rgba[0] = source[swap ? 2 : 0];
        rgba[1] = source[1];
        rgba[2] = source[swap ? 0 : 2];
        rgba[3] = format.hasAlpha ? source[3] : 255;
        if (premultiplied(format) && rgba[3] != 0 && rgba[3] != 255) {
            for (int c = 0; c < 3; ++c) {
                const unsigned straight = (rgba[c] * 255u + rgba[3] / 2) / rgba[3];
                rgba[c] = static_cast<std::uint8_t>(straight > 255 ? 255 : straight);
            }
        }
    }
}

void fromRgba(const PixelFormat& format, const std::uint8_t* rgba, std::size_t count, std::uint8_t* destination) {
    const std::size_t bytes = format.bitsPerPixel / 8;
    for (std::size_t i = 0; i < count; ++i, rgba += 4, destination += bytes) {
        if (is(format, GUID_WICPixelFormat8bppGray)) {
            destination[0] = static_cast<std::uint8_t>((299u * rgba[0] + 587u * rgba[1] + 114u * rgba[2] + 500) / 1000);
            continue;
        }
        if (is(format, GUID_WICPixelFormat8bppAlpha)) {
            destination[0] = rgba[3];
            continue;
        }
        std::uint8_t red = rgba[0], green = rgba[1], blue = rgba[2];
        if (premultiplied(format)) {
            red = scaled(red, rgba[3]);
            green = scaled(green, rgba[3]);
            blue = scaled(blue, rgba[3]);
        }
        const bool swap = bgrOrder(format);
        destination[0] = swap ? blue : red;
        destination[1] = green;
        destination[2] = swap ? red : blue;
        if (bytes == 4) destination[3] = format.hasAlpha ? rgba[3] : 255;
    }
}

HRESULT checkCopy(UINT width, UINT height, UINT bitsPerPixel, const WICRect* requested, UINT stride, UINT bufferSize,
                  const BYTE* buffer, WICRect& rect) {
    if (buffer == nullptr) return E_INVALIDARG;
    rect = requested ? *requested : WICRect{0, 0, static_cast<INT>(width), static_cast<INT>(height)};
    if (rect.X < 0 || rect.Y < 0 || rect.Width < 0 || rect.Height < 0 ||
        static_cast<long long>(rect.X) + rect.Width > width || static_cast<long long>(rect.Y) + rect.Height > height)
        return E_INVALIDARG;
    if (rect.Width == 0 || rect.Height == 0) return S_OK;
    const unsigned long long rowBytes = (static_cast<unsigned long long>(rect.Width) * bitsPerPixel + 7) / 8;
    if (stride < rowBytes) return E_INVALIDARG;
    const unsigned long long needed = static_cast<unsigned long long>(stride) * (rect.Height - 1) + rowBytes;
    if (bufferSize < needed) return WINCODEC_ERR_INSUFFICIENTBUFFER;
    return S_OK;
}

}  // namespace platform::wic
