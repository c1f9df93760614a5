// The pixel formats a DDS file may hold for this layer, numbered as DXGI_FORMAT numbers them so
// that the Direct3D side can cast a value straight to DXGI_FORMAT.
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
    B8G8R8A8Unorm = 87,
    B8G8R8X8Unorm = 88,
    B8G8R8A8UnormSrgb = 91,
    B8G8R8X8UnormSrgb = 93,
};

// True for the 4x4 block-compressed formats (BC1 to BC3).
bool isBlockCompressed(DdsFormat format);

// Bytes of one 4x4 block for a block-compressed format, of one pixel otherwise; 0 for a value
// that is not one of the formats above.
std::uint32_t bytesPerElement(DdsFormat format);

}  // namespace platform
