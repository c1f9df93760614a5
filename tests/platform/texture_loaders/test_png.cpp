#include "test_png.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <gtest/gtest.h>

namespace texture_test {

std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<Colour>& pixels) {
    static_assert(sizeof(Colour) == 4, "pixels are packed RGBA");
    std::vector<std::uint8_t> png;
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    EXPECT_NE(stbi_write_png_to_func(append, &png, width, height, 4, pixels.data(), width * 4), 0);
    return png;
}

}  // namespace texture_test
