// Little-endian writing and bounds-checked reading of the compiled-shader container's fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::hlsl {

class ByteWriter {
public:
    void u32(std::uint32_t value);
    void string(const std::string& text);  // length, then the bytes
    // Overwrites a u32 written earlier at byte offset `at`.
    void patchU32(std::size_t at, std::uint32_t value);

    std::size_t size() const { return bytes.size(); }
    std::vector<std::uint8_t> take() { return std::move(bytes); }

private:
    std::vector<std::uint8_t> bytes;
};

// Every read checks the remaining length; after the first failed read the reader stays failed
// and returns zeros, so a parser can read a whole record and test ok() once.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data(data), remaining(size) {}

    std::uint32_t u32();
    std::string string(std::size_t maxLength);
    // A count of records that each take at least minRecordSize bytes: rejects counts the
    // remaining bytes cannot hold, before anything is allocated for them.
    std::uint32_t count(std::size_t minRecordSize);

    bool ok() const { return !failed; }
    bool atEnd() const { return remaining == 0; }
    void fail() { failed = true; }

private:
    const std::uint8_t* data;
    std::size_t remaining;
    bool failed = false;
};

}  // namespace platform::hlsl
