// DXBC, the file format of compiled Direct3D shaders: a header ("DXBC", a 16-byte checksum,
// version 1, the total size and the number of parts), the offsets of the parts, then each part
// as a four-character code, its size and its bytes. The checksum is MD5's compression function
// run over every byte after the checksum field, with the message length placed at the start and
// end of the final block instead of MD5's own padding, as the Direct3D runtime computes it: the
// runtime refuses a container whose checksum does not match.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::hlsl::dxbc {

constexpr std::uint32_t fourCc(const char (&code)[5]) {
    return std::uint32_t(std::uint8_t(code[0])) | std::uint32_t(std::uint8_t(code[1])) << 8 |
           std::uint32_t(std::uint8_t(code[2])) << 16 | std::uint32_t(std::uint8_t(code[3])) << 24;
}

constexpr std::size_t kHeaderSize = 32;  // before the part offsets
constexpr std::size_t kChecksumOffset = 4;
constexpr std::size_t kChecksummedFrom = 20;
// More parts than any compiler writes; the parser refuses more before it reads their offsets.
constexpr std::uint32_t kMaxParts = 64;

// A part of a parsed container: a view into the caller's bytes.
struct Part {
    std::uint32_t fourCc = 0;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

struct OwnedPart {
    std::uint32_t fourCc = 0;
    std::vector<std::uint8_t> bytes;
};

using Checksum = std::array<std::uint32_t, 4>;

// Of a whole container's bytes (at least kChecksummedFrom of them).
Checksum checksum(const std::uint8_t* container, std::size_t size);

// A container of the parts in their order, each padded to a multiple of 4 bytes.
std::vector<std::uint8_t> build(const std::vector<OwnedPart>& parts);

// Nothing unless the bytes are exactly one container: magic, version 1, a total size equal to
// `size`, a matching checksum, and every part's header and bytes inside the container.
std::optional<std::vector<Part>> parse(const void* data, std::size_t size);

// The first part with the code, or null.
const Part* find(const std::vector<Part>& parts, std::uint32_t code);

}  // namespace platform::hlsl::dxbc
