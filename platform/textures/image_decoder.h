// Decodes the image files the WIC texture loader stands in for the Windows Imaging Component
// with into 8-bit RGBA pixels: PNG through libspng, JPEG through libjpeg-turbo, BMP and GIF
// through stb_image.
#pragma once

#include <winerror.h>

#include <cstddef>
#include <cstdint>

#include "textures/pixel_buffer.h"

// What the Windows Imaging Component answers for bytes that no decoder recognises or can read.
#ifndef WINCODEC_ERR_UNKNOWNIMAGEFORMAT
#define WINCODEC_ERR_UNKNOWNIMAGEFORMAT ((HRESULT)0x88982F07L)
#endif

namespace platform {

struct DecodedImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // width * height pixels of R, G, B, A bytes, rows top to bottom; images without alpha read
    // as opaque, grey images have R = G = B, 16-bit channels keep their high byte.
    PixelBuffer rgba;
};

// The largest width or height decoded, that of a Direct3D 11 2D texture.
constexpr std::uint32_t kMaxImageDimension = 16384;

// Returns S_OK and fills image; E_INVALIDARG for null bytes; WINCODEC_ERR_UNKNOWNIMAGEFORMAT for
// data that is not a complete image of a known format, or whose header claims a width or height
// beyond maxDimension (at most kMaxImageDimension), refused before its pixels are allocated;
// E_OUTOFMEMORY. On failure image is empty.
HRESULT decodeImage(const std::uint8_t* bytes, std::size_t size, DecodedImage& image,
                    std::uint32_t maxDimension = kMaxImageDimension);

}  // namespace platform
