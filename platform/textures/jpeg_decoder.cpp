// JPEG through libjpeg-turbo's TurboJPEG API: baseline and progressive, grey or colour, as
// opaque RGBA.
#include <turbojpeg.h>

#include <memory>

#include "textures/image_formats.h"

namespace platform {
namespace {

struct HandleDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};

// A warning (data ending early, a damaged marker) fails the decode instead of leaving grey rows,
// and a progressive file may not spend unbounded time in hundreds of scans.
constexpr int kDecodeFlags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;

}  // namespace

HRESULT decodeJpeg(const std::uint8_t* bytes, std::size_t size, std::uint32_t maxDimension, DecodedImage& image) {
    const std::unique_ptr<void, HandleDeleter> decompressor(tjInitDecompress());
    if (!decompressor) return E_OUTOFMEMORY;
    const unsigned long length = static_cast<unsigned long>(size);
    if (length != size) return WINCODEC_ERR_UNKNOWNIMAGEFORMAT;
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(decompressor.get(), bytes, length, &width, &height, &subsampling, &colourspace) != 0 ||
        width <= 0 || height <= 0 || !dimensionsWithin(std::uint64_t(width), std::uint64_t(height), maxDimension)) {
        return WINCODEC_ERR_UNKNOWNIMAGEFORMAT;
    }
    // Ink separations have no defined conversion to RGB here.
    if (colourspace == TJCS_CMYK || colourspace == TJCS_YCCK) return WINCODEC_ERR_UNKNOWNIMAGEFORMAT;

    PixelBuffer pixels = PixelBuffer::allocate(std::size_t(width) * std::size_t(height) * 4);
    if (pixels.empty()) return E_OUTOFMEMORY;
    if (tjDecompress2(decompressor.get(), bytes, length, pixels.data(), width, width * 4, height, TJPF_RGBA,
                      kDecodeFlags) != 0) {
        return WINCODEC_ERR_UNKNOWNIMAGEFORMAT;
    }
    image.width = std::uint32_t(width);
    image.height = std::uint32_t(height);
    image.rgba = std::move(pixels);
    return S_OK;
}

}  // namespace platform
