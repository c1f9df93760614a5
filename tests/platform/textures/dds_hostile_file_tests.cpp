#include "dds_file_builder.h"

#include <textures/dds_reader.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::DdsTexture;
using platform::parseDds;
using namespace dds_test;

const HRESULT kInvalidData = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
const HRESULT kNotSupported = HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED);
const HRESULT kTruncated = HRESULT_FROM_WIN32(ERROR_HANDLE_EOF);

// A valid 16x16 BC1 file with its full chain of five levels: 128 + 32 + 8 + 8 + 8 bytes of data.
DdsFile validChain() { return DdsFile(16, 16, 5).legacyFourCC("DXT1").numberedData(184); }

void expectRejected(const std::vector<std::uint8_t>& bytes, HRESULT expected) {
    DdsTexture texture;
    EXPECT_EQ(parseDds(bytes.data(), bytes.size(), texture), expected);
    EXPECT_TRUE(texture.surfaces.empty());
    EXPECT_EQ(texture.width, 0u);
}

TEST(DdsHostileFile, EveryTruncationFailsCleanly) {
    for (const DdsFile& file : {validChain(), DdsFile(4, 4).dx10(28).numberedData(64)}) {
        for (std::size_t length = 0; length < file.bytes.size(); ++length) {
            SCOPED_TRACE(length);
            // A copy of exactly that length, so AddressSanitizer sees any read past the end.
            const std::vector<std::uint8_t> prefix(file.bytes.begin(), file.bytes.begin() + length);
            DdsTexture texture;
            EXPECT_TRUE(FAILED(parseDds(prefix.data(), prefix.size(), texture)));
            EXPECT_TRUE(texture.surfaces.empty());
        }
    }
}

TEST(DdsHostileFile, TruncationCodes) {
    const std::vector<std::uint8_t> bytes = validChain().bytes;
    const struct {
        std::size_t length;
        HRESULT expected;
    } cases[] = {
        {0, kInvalidData},                  // not even a magic number
        {3, kInvalidData},
        {64, kTruncated},                   // a DDS file cut inside its header
        {kLegacyDataOffset + 10, kTruncated},  // cut inside level 0
        {bytes.size() - 1, kTruncated},     // cut inside the last level
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.length);
        expectRejected(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + entry.length), entry.expected);
    }
    const std::vector<std::uint8_t> dx10Header = DdsFile(4, 4).dx10(71).bytes;
    expectRejected(std::vector<std::uint8_t>(dx10Header.begin(), dx10Header.end() - 1), kTruncated);
}

struct LieCase {
    const char* name;
    std::function<void(DdsFile&)> lie;
    HRESULT expected;
};

TEST(DdsHostileFile, LyingHeadersAreRejectedWithTheirCode) {
    const std::vector<LieCase> cases = {
        {"wrong magic", [](DdsFile& f) { f.set(kMagic, fourCC("DDS!")); }, kInvalidData},
        {"header size", [](DdsFile& f) { f.set(kHeaderSize, 128); }, kInvalidData},
        {"pixel format size", [](DdsFile& f) { f.set(kPixelFormatSize, 0); }, kInvalidData},
        {"zero width", [](DdsFile& f) { f.set(kWidth, 0); }, kInvalidData},
        {"zero height", [](DdsFile& f) { f.set(kHeight, 0); }, kInvalidData},
        {"mip chain longer than the size allows", [](DdsFile& f) { f.set(kMipMapCount, 6); }, kInvalidData},
        {"absurd mip count", [](DdsFile& f) { f.set(kMipMapCount, 0xffffffff); }, kInvalidData},
        {"pitch that fits neither meaning",
         [](DdsFile& f) { f.set(kFlags, kFlagsRequired | kFlagLinearSize).set(kPitchOrLinearSize, 4096); },
         kInvalidData},
        // Sizes that would overflow 32-bit products if they were trusted.
        {"huge width", [](DdsFile& f) { f.set(kWidth, 0x80000000); }, kNotSupported},
        {"huge height", [](DdsFile& f) { f.set(kHeight, 0xffffffff); }, kNotSupported},
        {"width just past the limit", [](DdsFile& f) { f.set(kWidth, 16385); }, kNotSupported},
        {"claims more levels' data than the file holds", [](DdsFile& f) { f.set(kWidth, 16384).set(kHeight, 16384).set(kMipMapCount, 15); },
         kTruncated},
        {"unknown FourCC", [](DdsFile& f) { f.set(kFourCC, fourCC("ATI9")); }, kNotSupported},
        {"no format flags", [](DdsFile& f) { f.set(kPixelFormatFlags, 0); }, kNotSupported},
        {"cube map missing a face", [](DdsFile& f) { f.set(kCaps2, 0x200 | 0x7c00); }, kNotSupported},
        {"volume deeper than Direct3D allows", [](DdsFile& f) { f.set(kCaps2, 0x200000).set(kDepth, 2049); }, kNotSupported},
        {"24-bit RGB", [](DdsFile& f) { f.legacyRgb(0xff0000, 0xff00, 0xff, 0).set(kRgbBitCount, 24); }, kNotSupported},
        {"RGB masks of no supported format",
         [](DdsFile& f) { f.legacyRgb(0xff00, 0xff0000, 0xff, 0xff000000); }, kNotSupported},
    };
    for (const LieCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        DdsFile file = validChain();
        entry.lie(file);
        expectRejected(file.bytes, entry.expected);
    }
}

TEST(DdsHostileFile, LyingExtendedHeadersAreRejectedWithTheirCode) {
    const std::vector<LieCase> cases = {
        {"format outside the supported set", [](DdsFile& f) { f.set(kDxgiFormat, 68); }, kNotSupported},
        {"format number beyond DXGI", [](DdsFile& f) { f.set(kDxgiFormat, 0xffffffff); }, kNotSupported},
        {"array size 0", [](DdsFile& f) { f.set(kArraySize, 0); }, kInvalidData},
        {"texture array longer than Direct3D allows", [](DdsFile& f) { f.set(kArraySize, 2049); }, kNotSupported},
        {"cube array longer than Direct3D allows", [](DdsFile& f) { f.set(kMiscFlag, 0x4).set(kArraySize, 342); }, kNotSupported},
        {"1D resource with rows", [](DdsFile& f) { f.set(kResourceDimension, 2); }, kInvalidData},
        {"3D resource without a depth", [](DdsFile& f) { f.set(kResourceDimension, 4); }, kInvalidData},
        {"unknown resource dimension", [](DdsFile& f) { f.set(kResourceDimension, 9); }, kInvalidData},
    };
    for (const LieCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        DdsFile file = DdsFile(4, 4).dx10(71).numberedData(8);
        entry.lie(file);
        expectRejected(file.bytes, entry.expected);
    }
}

TEST(DdsHostileFile, NullBytesWithALengthAreAnInvalidArgument) {
    DdsTexture texture;
    EXPECT_EQ(parseDds(nullptr, 128, texture), E_INVALIDARG);
    EXPECT_EQ(parseDds(nullptr, 0, texture), kInvalidData);
}

TEST(DdsHostileFile, AFailedParseClearsAnEarlierResult) {
    const DdsFile good = validChain();
    DdsTexture texture;
    ASSERT_EQ(parseDds(good.bytes.data(), good.bytes.size(), texture), S_OK);
    EXPECT_EQ(parseDds(good.bytes.data(), 100, texture), kTruncated);
    EXPECT_TRUE(texture.surfaces.empty());
    EXPECT_EQ(texture.format, platform::DdsFormat::Unknown);
}

}  // namespace
