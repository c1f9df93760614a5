// PNG through libspng: every colour type and bit depth is expanded to 8-bit RGBA, with tRNS
// transparency applied.
#include <spng.h>

#include <memory>

#include "textures/image_formats.h"

namespace platform {
namespace {

// Bounds the length of an ancillary chunk (text, profiles) and the memory spent on all of them,
// which may be compressed; image data chunks are not limited by it.
constexpr std::size_t kMaxAncillaryBytes = 16u << 20;

struct ContextDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

}  // namespace

HRESULT decodePng(const std::uint8_t* bytes, std::size_t size, std::uint32_t maxDimension, DecodedImage& image) {
    const std::unique_ptr<spng_ctx, ContextDeleter> context(spng_ctx_new(0));
    if (!context) return E_OUTOFMEMORY;
    spng_ctx* png = context.get();
    if (spng_set_image_limits(png, maxDimension, maxDimension) != 0 ||
        spng_set_chunk_limits(png, kMaxAncillaryBytes, kMaxAncillaryBytes) != 0 ||
        spng_set_png_buffer(png, bytes, size) != 0) {
        return WINCODEC_ERR_UNKNOWNIMAGEFORMAT;
    }
    spng_ihdr header{};
    if (spng_get_ihdr(png, &header) != 0 || !dimensionsWithin(header.width, header.height, maxDimension)) {
        return WINCODEC_ERR_UNKNOWNIMAGEFORMAT;
    }
    std::size_t byteCount = 0;
    if (spng_decoded_image_size(png, SPNG_FMT_RGBA8, &byteCount) != 0 ||
        byteCount != std::size_t(header.width) * header.height * 4) {
        return WINCODEC_ERR_UNKNOWNIMAGEFORMAT;
    }
    PixelBuffer pixels = PixelBuffer::allocate(byteCount);
    if (pixels.empty()) return E_OUTOFMEMORY;
    if (spng_decode_image(png, pixels.data(), byteCount, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0) {
        return WINCODEC_ERR_UNKNOWNIMAGEFORMAT;
    }
    image.width = header.width;
    image.height = header.height;
    image.rgba = std::move(pixels);
    return S_OK;
}

}  // namespace platform
