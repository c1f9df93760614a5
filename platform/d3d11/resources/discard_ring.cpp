#include "d3d11/resources/discard_ring.h"

#include <vector>

namespace platform::d3d11 {

DiscardRing::~DiscardRing() {
    if (buffers[0]) glDeleteBuffers(GLsizei(kBuffers), buffers.data());
}

void DiscardRing::create(std::size_t size, const void* initialData) {
    glCreateBuffers(GLsizei(kBuffers), buffers.data());
    const std::vector<unsigned char> zeros(initialData ? 0 : size, 0);
    const void* first = initialData ? initialData : zeros.data();
    for (std::size_t index = 0; index < kBuffers; ++index) {
        glNamedBufferStorage(buffers[index], GLsizeiptr(size), index == 0 ? first : nullptr, GL_DYNAMIC_STORAGE_BIT);
    }
}

}  // namespace platform::d3d11
