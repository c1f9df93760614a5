// The per-format decoders behind decodeImage. Each reads the header first and refuses a width or
// height of zero or beyond maxDimension before it allocates the pixels, then decodes straight
// into the image's buffer. They return S_OK, WINCODEC_ERR_UNKNOWNIMAGEFORMAT or E_OUTOFMEMORY and
// leave image untouched on failure.
#pragma once

#include "textures/image_decoder.h"

namespace platform {

HRESULT decodePng(const std::uint8_t* bytes, std::size_t size, std::uint32_t maxDimension, DecodedImage& image);
HRESULT decodeJpeg(const std::uint8_t* bytes, std::size_t size, std::uint32_t maxDimension, DecodedImage& image);
// BMP, uncompressed or bit-field coded.
HRESULT decodeWithStb(const std::uint8_t* bytes, std::size_t size, std::uint32_t maxDimension, DecodedImage& image);

inline bool dimensionsWithin(std::uint64_t width, std::uint64_t height, std::uint32_t maxDimension) {
    return width > 0 && height > 0 && width <= maxDimension && height <= maxDimension;
}

}  // namespace platform
