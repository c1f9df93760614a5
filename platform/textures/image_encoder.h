// Encodes 8-bit pixels as image files: PNG through libspng, JPEG through libjpeg-turbo, and BMP
// written here. The Windows Imaging Component's encoders write through these.
#pragma once

#include <winerror.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

enum class EncodedFormat { png, jpeg, bmp };

// Tightly packed rows, top to bottom: 1 channel (grey), 3 (R, G, B) or 4 (R, G, B, A).
struct ImageRows {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t channels = 0;
    const std::uint8_t* pixels = nullptr;
    // The physical resolution the file records, in dots per inch.
    double dpiX = 96.0;
    double dpiY = 96.0;
};

// Appends the encoded file to out. PNG keeps the channels as given; JPEG writes grey or colour
// (alpha is not stored) at quality in [0, 1]; BMP writes 24-bit colour, or 32-bit with alpha
// for 4 channels. PNG and BMP record the resolution (pHYs, pixels per metre). E_INVALIDARG for an empty image or a channel count not listed, E_OUTOFMEMORY,
// E_FAIL when the library refuses the image.
HRESULT encodeImage(EncodedFormat format, const ImageRows& image, float jpegQuality, std::vector<std::uint8_t>& out);

}  // namespace platform
