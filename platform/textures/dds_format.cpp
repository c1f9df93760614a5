#include "textures/dds_format.h"

namespace platform {

bool isBlockCompressed(DdsFormat format) {
    switch (format) {
    case DdsFormat::BC1Unorm:
    case DdsFormat::BC1UnormSrgb:
    case DdsFormat::BC2Unorm:
    case DdsFormat::BC2UnormSrgb:
    case DdsFormat::BC3Unorm:
    case DdsFormat::BC3UnormSrgb:
        return true;
    default:
        return false;
    }
}

std::uint32_t bytesPerElement(DdsFormat format) {
    switch (format) {
    case DdsFormat::BC1Unorm:
    case DdsFormat::BC1UnormSrgb:
        return 8;
    case DdsFormat::BC2Unorm:
    case DdsFormat::BC2UnormSrgb:
    case DdsFormat::BC3Unorm:
    case DdsFormat::BC3UnormSrgb:
        return 16;
    case DdsFormat::R8G8B8A8Unorm:
    case DdsFormat::R8G8B8A8UnormSrgb:
    case DdsFormat::B8G8R8A8Unorm:
    case DdsFormat::B8G8R8X8Unorm:
    case DdsFormat::B8G8R8A8UnormSrgb:
    case DdsFormat::B8G8R8X8UnormSrgb:
        return 4;
    default:
        return 0;
    }
}

}  // namespace platform
