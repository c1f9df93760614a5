// Feeds arbitrary bytes to the image decoder behind the WIC texture loader, PNG, JPEG and BMP
// alike. Every byte of an image it accepts is read, so a size it trusts wrongly shows up as an
// out-of-bounds read. Images are held to 1024 texels a side so that each input stays fast; the
// decoder's own limit of 16384 is the unit tests' concern.
#include <textures/image_decoder.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint32_t kFuzzMaxDimension = 1024;
    platform::DecodedImage image;
    if (FAILED(platform::decodeImage(data, size, image, kFuzzMaxDimension))) {
        if (!image.rgba.empty() || image.width != 0 || image.height != 0) std::abort();
        return 0;
    }
    if (image.width == 0 || image.height == 0 || image.width > kFuzzMaxDimension || image.height > kFuzzMaxDimension ||
        image.rgba.size() != std::size_t(image.width) * image.height * 4) {
        std::abort();
    }
    volatile std::uint8_t checksum = 0;
    for (const std::uint8_t byte : image.rgba) checksum = checksum ^ byte;
    return 0;
}
