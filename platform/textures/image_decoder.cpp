#include "textures/image_decoder.h"

#include <climits>
#include <memory>
#include <new>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace platform {

static_assert(kMaxImageDimension == STBI_MAX_DIMENSIONS, "the decoder's limit is the documented one");

HRESULT decodeImage(const std::uint8_t* bytes, std::size_t size, DecodedImage& image) {
    image = DecodedImage{};
    if (!bytes) return E_INVALIDARG;
    if (size == 0 || size > std::size_t(INT_MAX)) return WINCODEC_ERR_UNKNOWNIMAGEFORMAT;
    int width = 0, height = 0, channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes, int(size), &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) return WINCODEC_ERR_UNKNOWNIMAGEFORMAT;
    try {
        const std::size_t byteCount = std::size_t(width) * std::size_t(height) * 4;
        image.rgba.assign(pixels.get(), pixels.get() + byteCount);
    } catch (const std::bad_alloc&) {
        image = DecodedImage{};
        return E_OUTOFMEMORY;
    }
    image.width = std::uint32_t(width);
    image.height = std::uint32_t(height);
    return S_OK;
}

}  // namespace platform
