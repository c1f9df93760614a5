// Decoders of PNG, JPEG, BMP and GIF images and their one frame, over the layer's decoders. A
// decoder reads its whole stream and decodes the image when it is initialised, so its frame
// hands out pixels without touching the stream again.
#pragma once

#include <wincodec.h>

#include <cstdint>
#include <vector>

namespace platform::wic {

// The container format the bytes start with; null when no decoder the layer has reads them.
const GUID* containerFormatOf(const std::uint8_t* bytes, std::size_t size);

// Decodes encoded bytes into a new decoder: WINCODEC_ERR_COMPONENTNOTFOUND when no decoder
// recognises them, the decoder's error for a damaged or hostile image.
HRESULT createDecoder(const std::vector<std::uint8_t>& bytes, IWICBitmapDecoder** decoder);

// An uninitialised decoder for one container format (CreateDecoder); Initialize gives it a stream.
HRESULT createDecoderFor(REFGUID containerFormat, IWICBitmapDecoder** decoder);

// Reads a stream from its current position to its end, bounded so that a stream claiming an
// absurd length cannot take all memory.
HRESULT readWholeStream(IStream* stream, std::vector<std::uint8_t>& bytes);

}  // namespace platform::wic
