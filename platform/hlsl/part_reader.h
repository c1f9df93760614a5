// Reading and writing the inside of a DXBC part, whose records point at each other and at
// their names by byte offsets from the part's start. Every read is checked against the part:
// after the first read outside it the reader stays failed and returns zeros and empty strings,
// so a parser reads a whole record and tests ok() once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hlsl/dxbc_container.h"

namespace platform::hlsl {

class PartReader {
public:
    explicit PartReader(const dxbc::Part& part) : data(part.data), size(part.size) {}

    std::uint32_t u32(std::uint64_t offset) const;
    std::uint16_t u16(std::uint64_t offset) const;
    // A NUL-terminated name of at most kMaxNameLength bytes.
    std::string string(std::uint64_t offset) const;
    // Whether `length` bytes from `offset` lie inside the part.
    bool holds(std::uint64_t offset, std::uint64_t length) const { return offset <= size && length <= size - offset; }
    const std::uint8_t* bytes(std::uint64_t offset) const { return data + offset; }
    bool ok() const { return !failed; }
    void fail() const { failed = true; }

    static constexpr std::size_t kMaxNameLength = 1024;

private:
    const std::uint8_t* data;
    std::size_t size;
    mutable bool failed = false;
};

class PartWriter {
public:
    void u32(std::uint32_t value);
    void u16(std::uint16_t value);
    void bytes(const void* data, std::size_t size);
    // Appends the text with its NUL and returns the offset it starts at.
    std::uint32_t string(const std::string& text);
    void patchU32(std::size_t at, std::uint32_t value);
    // Pads with zeros to a multiple of 4 bytes.
    void align();

    std::size_t size() const { return out.size(); }
    std::vector<std::uint8_t> take() { return std::move(out); }

private:
    std::vector<std::uint8_t> out;
};

}  // namespace platform::hlsl
