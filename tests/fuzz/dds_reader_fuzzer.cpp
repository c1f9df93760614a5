// Feeds arbitrary bytes to the DDS reader; every surface it accepts (of every slice, face and
// depth slice) is read in full and, in the formats the CPU decoder knows, expanded to RGBA, so any
// size it trusts wrongly shows up as an out-of-bounds read. Then the same bytes go through
// CreateDDSTextureFromMemory on a headless device: the loader's level checks, the creation of a
// 1D, 2D or 3D texture, array or cube with every subresource's data (or the upload and mip
// generation of a single level), and once more under a size limit that drops the larger levels.
#include <DDSTextureLoader.h>
#include <textures/dds_reader.h>
#include <textures/surface_decoder.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "headless_device.h"

namespace {

void loadThroughTheDevice(const std::uint8_t* data, std::size_t size, ID3D11DeviceContext* context, size_t maxsize) {
    const fuzz::HeadlessDevice& headless = fuzz::headlessDevice();
    ID3D11Resource* texture = nullptr;
    ID3D11ShaderResourceView* view = nullptr;
    const HRESULT result =
        DirectX::CreateDDSTextureFromMemory(headless.device, context, data, size, &texture, &view, maxsize);
    if (FAILED(result)) {
        if (texture || view) std::abort();
        return;
    }
    if (!texture || !view) std::abort();
    view->Release();
    texture->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::DdsTexture texture;
    if (FAILED(platform::parseDds(data, size, texture))) return 0;
    std::uint32_t largest = 0;
    for (const platform::DdsSurface& surface : texture.surfaces) {
        volatile std::uint8_t checksum = 0;
        const std::size_t bytes = std::size_t(surface.slicePitch) * surface.depth;
        for (std::size_t i = 0; i < bytes; ++i) checksum = checksum ^ surface.data[i];
        platform::decodeSurfaceToRgba8(texture.format, surface);
        largest = surface.width > largest ? surface.width : largest;
        largest = surface.height > largest ? surface.height : largest;
    }

    loadThroughTheDevice(data, size, fuzz::headlessDevice().context, 0);
    constexpr size_t kSmallLimit = 16;
    if (largest > kSmallLimit) loadThroughTheDevice(data, size, nullptr, kSmallLimit);
    return 0;
}
