#include "textures/image_decoder.h"

#include <algorithm>
#include <cstring>

#include "textures/image_formats.h"

namespace platform {
namespace {

bool startsWith(const std::uint8_t* bytes, std::size_t size, const char* signature, std::size_t length) {
    return size >= length && std::memcmp(bytes, signature, length) == 0;
}

}  // namespace

HRESULT decodeImage(const std::uint8_t* bytes, std::size_t size, DecodedImage& image, std::uint32_t maxDimension) {
    image = DecodedImage{};
    if (!bytes) return E_INVALIDARG;
    maxDimension = std::min(maxDimension, kMaxImageDimension);
    // Formats are told apart by their signatures, as the imaging component does, not by the
    // file's extension.
    if (startsWith(bytes, size, "\x89PNG\r\n\x1a\n", 8)) return decodePng(bytes, size, maxDimension, image);
    if (startsWith(bytes, size, "\xff\xd8\xff", 3)) return decodeJpeg(bytes, size, maxDimension, image);
    if (startsWith(bytes, size, "BM", 2)) return decodeWithStb(bytes, size, maxDimension, image);
    return WINCODEC_ERR_UNKNOWNIMAGEFORMAT;
}

}  // namespace platform
