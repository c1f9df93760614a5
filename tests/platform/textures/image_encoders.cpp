#include "image_encoders.h"

#include <spng.h>
#include <turbojpeg.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace image_test {

std::vector<std::uint8_t> encodePng(const PngLayout& layout, const std::vector<std::uint8_t>& rows) {
    const std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> encoder(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    spng_set_option(encoder.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr header{layout.width, layout.height, layout.bitDepth, layout.colourType, 0, 0, 0};
    EXPECT_EQ(spng_set_ihdr(encoder.get(), &header), 0);
    if (!layout.paletteRgb.empty()) {
        spng_plte palette{};
        palette.n_entries = std::uint32_t(layout.paletteRgb.size() / 3);
        for (std::uint32_t i = 0; i < palette.n_entries; ++i) {
            palette.entries[i] = {layout.paletteRgb[i * 3], layout.paletteRgb[i * 3 + 1], layout.paletteRgb[i * 3 + 2], 0};
        }
        EXPECT_EQ(spng_set_plte(encoder.get(), &palette), 0);
    }
    if (!layout.paletteAlpha.empty()) {
        spng_trns transparency{};
        transparency.n_type3_entries = std::uint32_t(layout.paletteAlpha.size());
        std::memcpy(transparency.type3_alpha, layout.paletteAlpha.data(), layout.paletteAlpha.size());
        EXPECT_EQ(spng_set_trns(encoder.get(), &transparency), 0);
    }
    // The encoder takes 16-bit samples in the machine's byte order.
    std::vector<std::uint8_t> samples = rows;
    if (layout.bitDepth == 16) {
        for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
            const std::uint16_t sample = std::uint16_t(rows[i] << 8 | rows[i + 1]);
            std::memcpy(&samples[i], &sample, 2);
        }
    }
    EXPECT_EQ(spng_encode_image(encoder.get(), samples.data(), samples.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE), 0);
    std::size_t size = 0;
    int error = 0;
    void* png = spng_get_png_buffer(encoder.get(), &size, &error);
    EXPECT_EQ(error, 0);
    std::vector<std::uint8_t> file(static_cast<std::uint8_t*>(png), static_cast<std::uint8_t*>(png) + size);
    std::free(png);
    return file;
}

std::vector<std::uint8_t> encodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgb, bool grey,
                                     bool progressive) {
    const std::unique_ptr<void, int (*)(tjhandle)> compressor(tjInitCompress(), tjDestroy);
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    EXPECT_EQ(tjCompress2(compressor.get(), rgb.data(), width, width * 3, height, TJPF_RGB, &jpeg, &size,
                          grey ? TJSAMP_GRAY : TJSAMP_444, 100, progressive ? TJFLAG_PROGRESSIVE : 0),
              0)
        << tjGetErrorStr2(compressor.get());
    std::vector<std::uint8_t> file(jpeg, jpeg + size);
    tjFree(jpeg);
    return file;
}

std::uint32_t pngCrc(const std::uint8_t* bytes, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace image_test
