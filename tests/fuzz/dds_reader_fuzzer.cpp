// Feeds arbitrary bytes to the DDS reader; every surface it accepts is read in full and
// expanded to RGBA, so any size it trusts wrongly shows up as an out-of-bounds read.
#include <textures/dds_reader.h>
#include <textures/surface_decoder.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::DdsTexture texture;
    if (FAILED(platform::parseDds(data, size, texture))) return 0;
    for (const platform::DdsSurface& surface : texture.mipLevels) {
        volatile std::uint8_t checksum = 0;
        for (std::uint32_t i = 0; i < surface.slicePitch; ++i) checksum = checksum ^ surface.data[i];
        platform::decodeSurfaceToRgba8(texture.format, surface);
    }
    return 0;
}
