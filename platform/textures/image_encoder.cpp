#include "textures/image_encoder.h"

#include <spng.h>
#include <turbojpeg.h>

#include <cmath>
#include <memory>
#include <new>

namespace platform {
namespace {

std::uint32_t pixelsPerMetre(double dpi) {
    const double perMetre = std::round(dpi / 0.0254);
    return perMetre < 1.0 ? 1u : perMetre > 4294967295.0 ? 4294967295u : static_cast<std::uint32_t>(perMetre);
}

struct SpngDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
struct TurboDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};

HRESULT encodePng(const ImageRows& image, std::vector<std::uint8_t>& out) {
    const std::unique_ptr<spng_ctx, SpngDeleter> context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context) return E_OUTOFMEMORY;
    spng_ctx* png = context.get();
    spng_ihdr header{};
    header.width = image.width;
    header.height = image.height;
    header.bit_depth = 8;
    header.color_type = image.channels == 1   ? SPNG_COLOR_TYPE_GRAYSCALE
                        : image.channels == 3 ? SPNG_COLOR_TYPE_TRUECOLOR
                                              : SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    const std::size_t size = std::size_t(image.width) * image.height * image.channels;
    spng_phys resolution{pixelsPerMetre(image.dpiX), pixelsPerMetre(image.dpiY), 1};
    if (spng_set_option(png, SPNG_ENCODE_TO_BUFFER, 1) != 0 || spng_set_ihdr(png, &header) != 0 ||
        spng_set_phys(png, &resolution) != 0 ||
        spng_encode_image(png, image.pixels, size, SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) != 0)
        return E_FAIL;
    std::size_t length = 0;
    int error = 0;
    void* encoded = spng_get_png_buffer(png, &length, &error);
    if (encoded == nullptr) return E_FAIL;
    const std::unique_ptr<void, void (*)(void*)> owned(encoded, std::free);
    const auto* bytes = static_cast<const std::uint8_t*>(encoded);
    out.insert(out.end(), bytes, bytes + length);
    return S_OK;
}

HRESULT encodeJpeg(const ImageRows& image, float quality, std::vector<std::uint8_t>& out) {
    const std::unique_ptr<void, TurboDeleter> handle(tjInitCompress());
    if (!handle) return E_OUTOFMEMORY;
    const int pixelFormat = image.channels == 1 ? TJPF_GRAY : image.channels == 3 ? TJPF_RGB : TJPF_RGBA;
    const int subsampling = image.channels == 1 ? TJSAMP_GRAY : TJSAMP_420;
    const int percent = static_cast<int>(std::lround(std::fmin(std::fmax(quality, 0.0f), 1.0f) * 100.0f));
    unsigned char* encoded = nullptr;
    unsigned long length = 0;
    if (tjCompress2(handle.get(), image.pixels, int(image.width), 0, int(image.height), pixelFormat, &encoded, &length,
                    subsampling, percent < 1 ? 1 : percent, TJFLAG_ACCURATEDCT) != 0) {
        tjFree(encoded);
        return E_FAIL;
    }
    out.insert(out.end(), encoded, encoded + length);
    tjFree(encoded);
    return S_OK;
}

void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A BITMAPFILEHEADER and BITMAPINFOHEADER, then rows bottom to top in B, G, R (A) order, each
// padded to four bytes.
HRESULT encodeBmp(const ImageRows& image, std::vector<std::uint8_t>& out) {
    const std::uint32_t bytesPerPixel = image.channels == 4 ? 4 : 3;
    const std::uint64_t rowSize = (std::uint64_t(image.width) * bytesPerPixel + 3) & ~std::uint64_t{3};
    const std::uint64_t imageSize = rowSize * image.height;
    constexpr std::uint32_t headersSize = 14 + 40;
    if (imageSize > 0xFFFFFFFFull - headersSize || image.width > 0x7FFFFFFF || image.height > 0x7FFFFFFF)
        return E_INVALIDARG;
    out.reserve(out.size() + headersSize + imageSize);
    out.push_back('B');
    out.push_back('M');
    putLittleEndian(out, headersSize + std::uint32_t(imageSize), 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, headersSize, 4);
    putLittleEndian(out, 40, 4);
    putLittleEndian(out, image.width, 4);
    putLittleEndian(out, image.height, 4);  // positive: bottom-up rows
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, bytesPerPixel * 8, 2);
    putLittleEndian(out, 0, 4);  // BI_RGB
    putLittleEndian(out, std::uint32_t(imageSize), 4);
    putLittleEndian(out, pixelsPerMetre(image.dpiX), 4);
    putLittleEndian(out, pixelsPerMetre(image.dpiY), 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, 0, 4);
    for (std::uint32_t row = image.height; row-- > 0;) {
        const std::uint8_t* pixel = image.pixels + std::size_t(row) * image.width * image.channels;
        for (std::uint32_t x = 0; x < image.width; ++x, pixel += image.channels) {
            const std::uint8_t r = pixel[0];
            const std::uint8_t g = image.channels >= 3 ? pixel[1] : r;
            const std::uint8_t b = image.channels >= 3 ? pixel[2] : r;
            out.push_back(b);
            out.push_back(g);
            out.push_back(r);
            if (bytesPerPixel == 4) out.push_back(pixel[3]);
        }
        for (std::uint64_t pad = std::uint64_t(image.width) * bytesPerPixel; pad < rowSize; ++pad) out.push_back(0);
    }
    return S_OK;
}

}  // namespace

HRESULT encodeImage(EncodedFormat format, const ImageRows& image, float jpegQuality, std::vector<std::uint8_t>& out) {
    if (image.width == 0 || image.height == 0 || image.pixels == nullptr ||
        (image.channels != 1 && image.channels != 3 && image.channels != 4))
        return E_INVALIDARG;
    try {
        switch (format) {
            case EncodedFormat::png: return encodePng(image, out);
            case EncodedFormat::jpeg: return encodeJpeg(image, jpegQuality, out);
            case EncodedFormat::bmp: return encodeBmp(image, out);
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return E_INVALIDARG;
}

}  // namespace platform
