// Reading constant-buffer contents as the programs see them: values at byte offsets.
#pragma once

#include <DirectXMath.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace buffer_bytes {

// Copying with memcpy means the offset need not be aligned for Value, and the bytes are never read
// through a pointer of another type. Nothing checks the range: the caller must keep offset +
// sizeof(Value) within the buffer.
template <typename Value>
Value valueAt(const void* bytes, std::size_t offset) {
    Value value;
    std::memcpy(&value, static_cast<const std::uint8_t*>(bytes) + offset, sizeof(value));
    return value;
}

inline std::int32_t intAt(const void* bytes, std::size_t offset) { return valueAt<std::int32_t>(bytes, offset); }
inline float floatAt(const void* bytes, std::size_t offset) { return valueAt<float>(bytes, offset); }

// The 64 bytes at offset hold exactly the given matrix.
inline void expectMatrixAt(const void* bytes, std::size_t offset, const DirectX::XMMATRIX& expected) {
    // A bytewise comparison has no tolerance and tells 0.0f from -0.0f, so expected must come from
    // the same operations as the stored matrix.
    EXPECT_EQ(std::memcmp(static_cast<const std::uint8_t*>(bytes) + offset, &expected, sizeof(expected)), 0)
        << "matrix at offset " << offset;
}

// The floats are compared with ==, so expected must be the very float that was stored. A failure
// names the component's own byte: z of a register at 48 is reported at 56.
inline void expectFloat4At(const void* bytes, std::size_t offset, const DirectX::XMFLOAT4& expected) {
    EXPECT_EQ(floatAt(bytes, offset), expected.x) << "offset " << offset;
    EXPECT_EQ(floatAt(bytes, offset + 4), expected.y) << "offset " << offset + 4;
    EXPECT_EQ(floatAt(bytes, offset + 8), expected.z) << "offset " << offset + 8;
    EXPECT_EQ(floatAt(bytes, offset + 12), expected.w) << "offset " << offset + 12;
}

// Four separate checks show which word of the register is wrong.
inline void expectInt4At(const void* bytes, std::size_t offset, std::int32_t x, std::int32_t y, std::int32_t z,
                         std::int32_t w) {
    EXPECT_EQ(intAt(bytes, offset), x) << "offset " << offset;
    EXPECT_EQ(intAt(bytes, offset + 4), y) << "offset " << offset + 4;
    EXPECT_EQ(intAt(bytes, offset + 8), z) << "offset " << offset + 8;
    EXPECT_EQ(intAt(bytes, offset + 12), w) << "offset " << offset + 12;
}

}  // namespace buffer_bytes
