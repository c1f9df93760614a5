#include "hlsl/part_reader.h"

#include <algorithm>
#include <cstring>

namespace platform::hlsl {

std::uint32_t PartReader::u32(std::uint64_t offset) const {
    if (failed || !holds(offset, 4)) {
        failed = true;
        return 0;
    }
    const std::uint8_t* p = data + offset;
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

std::uint16_t PartReader::u16(std::uint64_t offset) const {
    if (failed || !holds(offset, 2)) {
        failed = true;
        return 0;
    }
    return std::uint16_t(data[offset] | data[offset + 1] << 8);
}

std::string PartReader::string(std::uint64_t offset) const {
    if (failed || offset >= size) {
        failed = true;
        return {};
    }
    const std::size_t limit = std::min<std::size_t>(size - offset, kMaxNameLength + 1);
    const void* end = std::memchr(data + offset, 0, limit);
    if (!end) {
        failed = true;
        return {};
    }
    return std::string(reinterpret_cast<const char*>(data + offset), static_cast<const std::uint8_t*>(end) - (data + offset));
}

void PartWriter::u32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(std::uint8_t(value >> shift));
}

void PartWriter::u16(std::uint16_t value) {
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
}

void PartWriter::bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), p, p + size);
}

std::uint32_t PartWriter::string(const std::string& text) {
    const std::uint32_t at = std::uint32_t(out.size());
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
    return at;
}

void PartWriter::patchU32(std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = std::uint8_t(value >> (8 * i));
}

void PartWriter::align() { out.resize((out.size() + 3) / 4 * 4); }

}  // namespace platform::hlsl
