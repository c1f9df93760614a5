// Owns the bytes an image decoder writes its pixels into: allocated uninitialised, or adopted
// from a decoder that allocates with malloc, so a decoded image reaches the texture upload
// without being copied or cleared first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace platform {

class PixelBuffer {
public:
    PixelBuffer() = default;

    // Size bytes of uninitialised memory; an empty buffer when it cannot be had.
    static PixelBuffer allocate(std::size_t size);
    // Takes ownership of memory from std::malloc (null stays empty).
    static PixelBuffer adopt(void* mallocMemory, std::size_t size);

    std::uint8_t* data() { return bytes.get(); }
    const std::uint8_t* data() const { return bytes.get(); }
    std::size_t size() const { return length; }
    bool empty() const { return length == 0; }
    const std::uint8_t& operator[](std::size_t index) const { return bytes.get()[index]; }
    const std::uint8_t* begin() const { return bytes.get(); }
    const std::uint8_t* end() const { return bytes.get() + length; }

private:
    struct Free {
        void operator()(std::uint8_t* memory) const { std::free(memory); }
    };
    std::unique_ptr<std::uint8_t, Free> bytes;
    std::size_t length = 0;
};

}  // namespace platform
