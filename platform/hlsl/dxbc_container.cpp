#include "hlsl/dxbc_container.h"

#include <cstring>

namespace platform::hlsl::dxbc {
namespace {

constexpr std::uint32_t kMagic = fourCc("DXBC");
constexpr std::uint32_t kVersion = 1;

std::uint32_t loadU32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

void storeU32(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(value >> (8 * i));
}

void appendU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    const std::size_t at = bytes.size();
    bytes.resize(at + 4);
    storeU32(bytes.data() + at, value);
}

std::uint32_t rotateLeft(std::uint32_t x, unsigned n) { return (x << n) | (x >> (32 - n)); }

// MD5's compression of one 64-byte block into the state (RFC 1321).
void compress(Checksum& state, const std::uint8_t* block) {
    static constexpr std::uint32_t kSine[64] = {
        0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
        0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
        0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
        0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
        0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
        0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
        0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
        0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
    static constexpr unsigned kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
    std::uint32_t words[16];
    for (int i = 0; i < 16; ++i) words[i] = loadU32(block + 4 * i);
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (unsigned i = 0; i < 64; ++i) {
        const unsigned round = i / 16;
        std::uint32_t f = 0;
        unsigned g = 0;
        switch (round) {
            case 0: f = (b & c) | (~b & d); g = i; break;
            case 1: f = (d & b) | (~d & c); g = (5 * i + 1) % 16; break;
            case 2: f = b ^ c ^ d; g = (3 * i + 5) % 16; break;
            default: f = c ^ (b | ~d); g = (7 * i) % 16; break;
        }
        const std::uint32_t rotated = rotateLeft(a + f + kSine[i] + words[g], kShift[round][i % 4]);
        a = d;
        d = c;
        c = b;
        b += rotated;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

}  // namespace

Checksum checksum(const std::uint8_t* container, std::size_t size) {
    Checksum state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const std::uint8_t* data = container + kChecksummedFrom;
    const std::size_t length = size - kChecksummedFrom;
    const std::uint32_t bits = std::uint32_t(length * 8);
    std::size_t done = 0;
    for (; length - done >= 64; done += 64) compress(state, data + done);
    const std::size_t left = length - done;
    std::uint8_t block[64] = {};
    if (left >= 56) {
        std::memcpy(block, data + done, left);
        block[left] = 0x80;
        compress(state, block);
        std::memset(block, 0, sizeof block);
        storeU32(block, bits);
    } else {
        storeU32(block, bits);
        std::memcpy(block + 4, data + done, left);
        block[4 + left] = 0x80;
    }
    storeU32(block + 60, (bits >> 2) | 1);
    compress(state, block);
    return state;
}

std::vector<std::uint8_t> build(const std::vector<OwnedPart>& parts) {
    std::vector<std::uint8_t> bytes;
    appendU32(bytes, kMagic);
    bytes.resize(kChecksummedFrom);  // the checksum, filled in last
    appendU32(bytes, kVersion);
    appendU32(bytes, 0);  // the total size, filled in below
    appendU32(bytes, std::uint32_t(parts.size()));
    const std::size_t offsets = bytes.size();
    bytes.resize(offsets + 4 * parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        storeU32(bytes.data() + offsets + 4 * i, std::uint32_t(bytes.size()));
        const std::size_t padded = (parts[i].bytes.size() + 3) / 4 * 4;
        appendU32(bytes, parts[i].fourCc);
        appendU32(bytes, std::uint32_t(padded));
        bytes.insert(bytes.end(), parts[i].bytes.begin(), parts[i].bytes.end());
        bytes.resize(bytes.size() + padded - parts[i].bytes.size());
    }
    storeU32(bytes.data() + 24, std::uint32_t(bytes.size()));
    const Checksum sum = checksum(bytes.data(), bytes.size());
    for (int i = 0; i < 4; ++i) storeU32(bytes.data() + kChecksumOffset + 4 * i, sum[i]);
    return bytes;
}

std::optional<std::vector<Part>> parse(const void* data, std::size_t size) {
    if (!data || size < kHeaderSize || size > 0xFFFFFFFFu) return std::nullopt;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    const std::uint32_t partCount = loadU32(bytes + 28);
    if (loadU32(bytes) != kMagic || loadU32(bytes + 20) != kVersion || loadU32(bytes + 24) != size ||
        partCount > kMaxParts || partCount > (size - kHeaderSize) / 4) {
        return std::nullopt;
    }
    const Checksum sum = checksum(bytes, size);
    for (int i = 0; i < 4; ++i) {
        if (loadU32(bytes + kChecksumOffset + 4 * i) != sum[i]) return std::nullopt;
    }
    std::vector<Part> parts(partCount);
    for (std::uint32_t i = 0; i < partCount; ++i) {
        const std::uint64_t offset = loadU32(bytes + kHeaderSize + 4 * i);
        if (offset % 4 != 0 || offset < kHeaderSize + 4 * std::uint64_t(partCount) || offset + 8 > size) {
            return std::nullopt;
        }
        const std::uint64_t partSize = loadU32(bytes + offset + 4);
        if (partSize > size - offset - 8) return std::nullopt;
        parts[i] = {loadU32(bytes + offset), bytes + offset + 8, std::size_t(partSize)};
    }
    return parts;
}

const Part* find(const std::vector<Part>& parts, std::uint32_t code) {
    for (const Part& part : parts) {
        if (part.fourCc == code) return &part;
    }
    return nullptr;
}

}  // namespace platform::hlsl::dxbc
