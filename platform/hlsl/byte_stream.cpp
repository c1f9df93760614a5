#include "hlsl/byte_stream.h"

namespace platform::hlsl {

void ByteWriter::u32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

void ByteWriter::string(const std::string& text) {
    u32(static_cast<std::uint32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

void ByteWriter::patchU32(std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t ByteReader::u32() {
    if (failed || remaining < 4) {
        failed = true;
        return 0;
    }
    const std::uint32_t value = std::uint32_t{data[0]} | std::uint32_t{data[1]} << 8 | std::uint32_t{data[2]} << 16 |
                                std::uint32_t{data[3]} << 24;
    data += 4;
    remaining -= 4;
    return value;
}

std::string ByteReader::string(std::size_t maxLength) {
    const std::uint32_t length = u32();
    if (failed || length > remaining || length > maxLength) {
        failed = true;
        return {};
    }
    std::string text(reinterpret_cast<const char*>(data), length);
    data += length;
    remaining -= length;
    return text;
}

std::uint32_t ByteReader::count(std::size_t minRecordSize) {
    const std::uint32_t n = u32();
    if (failed || (minRecordSize > 0 && n > remaining / minRecordSize)) {
        failed = true;
        return 0;
    }
    return n;
}

}  // namespace platform::hlsl
