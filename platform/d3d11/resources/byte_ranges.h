// Overflow-safe range arithmetic for offsets, sizes and boxes. Every bound is formed in 64 bits,
// so no 32-bit argument can wrap a sum past the end of what it addresses and pass a check.
#pragma once

#include <cstdint>

namespace platform::d3d11 {

// Whether [offset, offset + size) lies within [0, total).
constexpr bool rangeWithin(std::uint64_t offset, std::uint64_t size, std::uint64_t total) {
    return offset <= total && size <= total - offset;
}

// The largest resource the runtime creates: D3D11_REQ_RESOURCE_SIZE_IN_MEGABYTES_EXPRESSION_C_TERM.
constexpr std::uint64_t kMaxResourceBytes = std::uint64_t(2048) * 1024 * 1024;

}  // namespace platform::d3d11
