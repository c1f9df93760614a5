#include "rgb_image.h"

#include <filesystem>

// The only translation unit of the suite that holds stb's image reader and writer; kept
// static so they cannot clash with the reader the texture loaders compile in.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

bool readPng(const std::string& path, RgbImage& image) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
    if (!data) return false;
    image.width = width;
    image.height = height;
    image.pixels.assign(data, data + std::size_t(width) * height * 3);
    stbi_image_free(data);
    return true;
}

bool writePng(const std::string& path, const RgbImage& image) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    return stbi_write_png(path.c_str(), image.width, image.height, 3, image.pixels.data(), image.width * 3) != 0;
}
