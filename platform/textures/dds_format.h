// The pixel formats a DDS file may hold for this layer, numbered as DXGI_FORMAT numbers them so
// that the Direct3D side can cast a value straight to DXGI_FORMAT. The names below are the ones
// the readers and decoders here refer to; every other format of the layer's table is a valid
// value too (see bytesPerElement).
#pragma once

#include <cstdint>

namespace platform {

enum class DdsFormat : std::uint32_t {
    Unknown = 0,
    R8G8B8A8Unorm = 28,
    R8G8B8A8UnormSrgb = 29,
    BC1Unorm = 71,
    BC1UnormSrgb = 72,
    BC2Unorm = 74,
    BC2UnormSrgb = 75,
    BC3Unorm = 77,
    BC3UnormSrgb = 78,
    BC4Unorm = 80,
    BC4Snorm = 81,
    BC5Unorm = 83,
    BC5Snorm = 84,
    B8G8R8A8Unorm = 87,
    B8G8R8X8Unorm = 88,
    B8G8R8A8UnormSrgb = 91,
    B8G8R8X8UnormSrgb = 93,
};

// True for the 4x4 block-compressed formats (BC1 to BC7).
bool isBlockCompressed(DdsFormat format);

// Bytes of one 4x4 block for a block-compressed format, of one pixel otherwise; 0 for a value
// that is no format a DDS file may hold here (unknown values, packed 4:2:2 pairs, 1-bit pixels,
// video formats).
std::uint32_t bytesPerElement(DdsFormat format);

}  // namespace platform
