#include "textures/pixel_buffer.h"

namespace platform {

PixelBuffer PixelBuffer::allocate(std::size_t size) {
    return adopt(size == 0 ? nullptr : std::malloc(size), size);
}

PixelBuffer PixelBuffer::adopt(void* mallocMemory, std::size_t size) {
    PixelBuffer buffer;
    if (!mallocMemory) return buffer;
    buffer.bytes.reset(static_cast<std::uint8_t*>(mallocMemory));
    buffer.length = size;
    return buffer;
}

}  // namespace platform
