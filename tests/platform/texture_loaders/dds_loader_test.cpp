// DirectX::CreateDDSTextureFromFile on a headless device: each format's levels read back as the
// shader sees them, the size limit, mip generation, and files that must be refused.
#include <DDSTextureLoader.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "../textures/dds_file_builder.h"
#include "dds_levels.h"
#include "loader_fixture.h"

namespace texture_test {
namespace {

using dds_test::DdsFile;

constexpr std::uint32_t kDxgiR8G8B8A8Unorm = 28;
constexpr std::uint32_t kDxgiBC1Unorm = 71;

struct FormatCase {
    const char* name;
    LevelFormat format;
    DXGI_FORMAT expectedFormat;
    void (*describe)(DdsFile& file);
    // Interpolated block-compressed values may round either way.
    int tolerance;
};

const FormatCase kFormats[] = {
    {"RGBA8 with a DX10 header", LevelFormat::Rgba8, DXGI_FORMAT_R8G8B8A8_UNORM,
     [](DdsFile& file) { file.dx10(kDxgiR8G8B8A8Unorm); }, 0},
    {"RGBA8 by channel masks", LevelFormat::Rgba8, DXGI_FORMAT_R8G8B8A8_UNORM,
     [](DdsFile& file) { file.legacyRgb(0x000000ff, 0x0000ff00, 0x00ff0000, 0xff000000); }, 0},
    {"BGRA8", LevelFormat::Bgra8, DXGI_FORMAT_B8G8R8A8_UNORM,
     [](DdsFile& file) { file.legacyRgb(0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000); }, 0},
    {"BGRX8", LevelFormat::Bgrx8, DXGI_FORMAT_B8G8R8X8_UNORM,
     [](DdsFile& file) { file.legacyRgb(0x00ff0000, 0x0000ff00, 0x000000ff, 0); }, 0},
    {"BC1 (DXT1)", LevelFormat::Bc1, DXGI_FORMAT_BC1_UNORM, [](DdsFile& file) { file.legacyFourCC("DXT1"); }, 3},
    {"BC1 with a DX10 header", LevelFormat::Bc1, DXGI_FORMAT_BC1_UNORM,
     [](DdsFile& file) { file.dx10(kDxgiBC1Unorm); }, 3},
    {"BC2 (DXT3)", LevelFormat::Bc2, DXGI_FORMAT_BC2_UNORM, [](DdsFile& file) { file.legacyFourCC("DXT3"); }, 3},
    {"BC3 (DXT5)", LevelFormat::Bc3, DXGI_FORMAT_BC3_UNORM, [](DdsFile& file) { file.legacyFourCC("DXT5"); }, 3},
};

class DdsLoaderTest : public LoaderTest {
protected:
    // A width x height file of the format with levelCount levels; the expected texels of each level.
    std::wstring writeDds(const FormatCase& format, std::uint32_t width, std::uint32_t height, std::uint32_t levelCount,
                          std::vector<std::vector<Rgba8>>& expectedLevels) {
        DdsFile file(width, height, levelCount);
        format.describe(file);
        for (std::uint32_t level = 0; level < levelCount; ++level) {
            EncodedLevel encoded = encodeLevel(format.format, std::max(1u, width >> level),
                                               std::max(1u, height >> level), int(level));
            file.data(encoded.bytes);
            expectedLevels.push_back(std::move(encoded.texels));
        }
        return files.write("texture.dds", file.bytes).wstring();
    }
};

TEST_F(DdsLoaderTest, EveryLevelOfEachFormatReadsBackAsTheFileDescribesIt) {
    for (const FormatCase& format : kFormats) {
        SCOPED_TRACE(format.name);
        std::vector<std::vector<Rgba8>> expected;
        const std::wstring path = writeDds(format, 8, 8, 4, expected);
        ID3D11Resource* resource = nullptr;
        ID3D11ShaderResourceView* view = nullptr;
        ASSERT_EQ(DirectX::CreateDDSTextureFromFile(device.get(), path.c_str(), &resource, &view), S_OK);
        const auto heldResource = ComRef<ID3D11Resource>::adopt(resource);
        const auto heldView = ComRef<ID3D11ShaderResourceView>::adopt(view);
        ASSERT_NE(view, nullptr);

        const D3D11_TEXTURE2D_DESC desc = descOf(resource);
        EXPECT_EQ(desc.Format, format.expectedFormat);
        EXPECT_EQ(desc.Width, 8u);
        EXPECT_EQ(desc.Height, 8u);
        EXPECT_EQ(desc.MipLevels, 4u);
        EXPECT_EQ(desc.BindFlags, UINT(D3D11_BIND_SHADER_RESOURCE));
        for (UINT level = 0; level < 4; ++level) {
            EXPECT_TRUE(texelsNear(readLevel(view, level), expected[level], format.tolerance)) << "level " << level;
        }
    }
}

TEST_F(DdsLoaderTest, FromMemoryLoadsTheBytesAFileWouldHold) {
    DdsFile file(4, 4, 1);
    kFormats[0].describe(file);
    const EncodedLevel level = encodeLevel(LevelFormat::Rgba8, 4, 4, 0);
    file.data(level.bytes);
    ID3D11ShaderResourceView* view = nullptr;
    ASSERT_EQ(DirectX::CreateDDSTextureFromMemory(device.get(), file.bytes.data(), file.bytes.size(), nullptr, &view),
              S_OK);
    const auto heldView = ComRef<ID3D11ShaderResourceView>::adopt(view);
    EXPECT_TRUE(texelsNear(readLevel(view, 0), level.texels, 0));

    const struct {
        const char* name;
        const std::uint8_t* bytes;
        size_t size;
        bool invalidArgument;
    } refused[] = {
        {"null bytes", nullptr, file.bytes.size(), true},
        {"no bytes", file.bytes.data(), 0, true},
        {"one byte short", file.bytes.data(), file.bytes.size() - 1, false},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        auto* stale = reinterpret_cast<ID3D11ShaderResourceView*>(std::uintptr_t(0x10));
        const HRESULT result = DirectX::CreateDDSTextureFromMemory(device.get(), c.bytes, c.size, nullptr, &stale);
        EXPECT_TRUE(FAILED(result));
        EXPECT_EQ(result == E_INVALIDARG, c.invalidArgument) << std::hex << result;
        EXPECT_EQ(stale, nullptr);
    }
}

TEST_F(DdsLoaderTest, ASingleLevelGetsAGeneratedChainWithAContextWhereTheFormatAllows) {
    const struct {
        const FormatCase& format;
        UINT expectedLevels;
    } cases[] = {
        {kFormats[0], 4},  // RGBA8
        {kFormats[2], 4},  // BGRA8
        {kFormats[3], 4},  // BGRX8
        {kFormats[4], 1},  // BC1: a block-compressed texture cannot be rendered to
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format.name);
        std::vector<std::vector<Rgba8>> expected;
        const std::wstring path = writeDds(c.format, 8, 8, 1, expected);
        ID3D11ShaderResourceView* view = nullptr;
        ASSERT_EQ(DirectX::CreateDDSTextureFromFile(device.get(), context.get(), path.c_str(), nullptr, &view), S_OK);
        const auto heldView = ComRef<ID3D11ShaderResourceView>::adopt(view);
        EXPECT_EQ(descOf(view).MipLevels, c.expectedLevels);
        EXPECT_TRUE(texelsNear(readLevel(view, 0), expected[0], c.format.tolerance));
        if (c.expectedLevels == 1) continue;
        // The last level is the mean of the whole top level.
        int sum[4] = {};
        for (const Rgba8& texel : expected[0]) {
            sum[0] += texel.r, sum[1] += texel.g, sum[2] += texel.b, sum[3] += texel.a;
        }
        const int count = int(expected[0].size());
        const std::vector<Rgba8> mean = {Rgba8{std::uint8_t(sum[0] / count), std::uint8_t(sum[1] / count),
                                               std::uint8_t(sum[2] / count), std::uint8_t(sum[3] / count)}};
        EXPECT_TRUE(texelsNear(readLevel(view, c.expectedLevels - 1), mean, 3));
    }
}

TEST_F(DdsLoaderTest, MaxsizeSkipsTheLevelsLargerThanIt) {
    std::vector<std::vector<Rgba8>> expected;
    const std::wstring path = writeDds(kFormats[0], 16, 8, 3, expected);
    const struct {
        size_t maxsize;
        UINT width, height, levels;
        std::size_t firstFileLevel;
    } cases[] = {
        {0, 16, 8, 3, 0},
        {16, 16, 8, 3, 0},
        {15, 8, 4, 2, 1},
        {8, 8, 4, 2, 1},
        {4, 4, 2, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("maxsize " + std::to_string(c.maxsize));
        ID3D11ShaderResourceView* view = nullptr;
        ASSERT_EQ(DirectX::CreateDDSTextureFromFile(device.get(), path.c_str(), nullptr, &view, c.maxsize), S_OK);
        const auto heldView = ComRef<ID3D11ShaderResourceView>::adopt(view);
        const D3D11_TEXTURE2D_DESC desc = descOf(view);
        EXPECT_EQ(desc.Width, c.width);
        EXPECT_EQ(desc.Height, c.height);
        EXPECT_EQ(desc.MipLevels, c.levels);
        EXPECT_TRUE(texelsNear(readLevel(view, 0), expected[c.firstFileLevel], 0));
    }

    ID3D11ShaderResourceView* view = nullptr;
    EXPECT_TRUE(FAILED(DirectX::CreateDDSTextureFromFile(device.get(), path.c_str(), nullptr, &view, 2)))
        << "no level fits within 2 texels";
    EXPECT_EQ(view, nullptr);
}

TEST_F(DdsLoaderTest, AlphaModeComesFromTheHeader) {
    const struct {
        const char* name;
        void (*describe)(DdsFile& file);
        DirectX::DDS_ALPHA_MODE expected;
    } cases[] = {
        {"DX10 premultiplied", [](DdsFile& file) { file.dx10(kDxgiR8G8B8A8Unorm, 2); },
         DirectX::DDS_ALPHA_MODE_PREMULTIPLIED},
        {"DX10 opaque", [](DdsFile& file) { file.dx10(kDxgiR8G8B8A8Unorm, 3); }, DirectX::DDS_ALPHA_MODE_OPAQUE},
        {"DXT4", [](DdsFile& file) { file.legacyFourCC("DXT4"); }, DirectX::DDS_ALPHA_MODE_PREMULTIPLIED},
        {"DXT5", [](DdsFile& file) { file.legacyFourCC("DXT5"); }, DirectX::DDS_ALPHA_MODE_UNKNOWN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DdsFile file(4, 4);
        c.describe(file);
        file.numberedData(64);
        const std::wstring path = files.write("alpha.dds", file.bytes).wstring();
        ID3D11ShaderResourceView* view = nullptr;
        auto alphaMode = DirectX::DDS_ALPHA_MODE_CUSTOM;
        ASSERT_EQ(DirectX::CreateDDSTextureFromFile(device.get(), path.c_str(), nullptr, &view, 0, &alphaMode), S_OK);
        const auto heldView = ComRef<ID3D11ShaderResourceView>::adopt(view);
        EXPECT_EQ(alphaMode, c.expected);
    }
}

TEST_F(DdsLoaderTest, DamagedOrLyingFilesFailWithNullOutputs) {
    DdsFile valid(8, 8, 4);
    kFormats[0].describe(valid);
    valid.numberedData(4 * (64 + 16 + 4 + 1));
    ASSERT_EQ(valid.bytes.size(), dds_test::kDx10DataOffset + 340);
    const std::wstring validPath = files.write("valid.dds", valid.bytes).wstring();

    const auto truncatedTo = [&](std::size_t size) {
        return std::vector<std::uint8_t>(valid.bytes.begin(), valid.bytes.begin() + std::ptrdiff_t(size));
    };
    const auto lying = [&](std::size_t offset, std::uint32_t value) { return DdsFile(valid).set(offset, value).bytes; };
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty file", {}},
        {"magic only", truncatedTo(4)},
        {"header cut short", truncatedTo(100)},
        {"DX10 header cut short", truncatedTo(dds_test::kLegacyDataOffset + 8)},
        {"no pixel data", truncatedTo(dds_test::kDx10DataOffset)},
        {"last level one byte short", truncatedTo(valid.bytes.size() - 1)},
        {"wrong magic", lying(dds_test::kMagic, dds_test::fourCC("DDS!"))},
        {"header size 123", lying(dds_test::kHeaderSize, 123)},
        {"pixel format size 0", lying(dds_test::kPixelFormatSize, 0)},
        {"width 0", lying(dds_test::kWidth, 0)},
        {"height far beyond the data", lying(dds_test::kHeight, 4096)},
        {"width beyond any texture", lying(dds_test::kWidth, 0x40000000)},
        {"more levels than the chain has", lying(dds_test::kMipMapCount, 5)},
        {"more levels than the data holds", lying(dds_test::kMipMapCount, 0xffffffff)},
        {"unknown DXGI format", lying(dds_test::kDxgiFormat, 0xdead)},
        {"array of textures", lying(dds_test::kArraySize, 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = files.write("damaged.dds", c.bytes).wstring();
        // Outputs that still hold these after the call were never written.
        auto* resource = reinterpret_cast<ID3D11Resource*>(std::uintptr_t(0x10));
        auto* view = reinterpret_cast<ID3D11ShaderResourceView*>(std::uintptr_t(0x10));
        auto alphaMode = DirectX::DDS_ALPHA_MODE_CUSTOM;
        const HRESULT result = DirectX::CreateDDSTextureFromFile(device.get(), context.get(), path.c_str(), &resource,
                                                                 &view, 0, &alphaMode);
        EXPECT_TRUE(FAILED(result)) << std::hex << result;
        EXPECT_EQ(resource, nullptr);
        EXPECT_EQ(view, nullptr);
        EXPECT_EQ(alphaMode, DirectX::DDS_ALPHA_MODE_UNKNOWN);
    }

    ID3D11ShaderResourceView* view = nullptr;
    ASSERT_EQ(DirectX::CreateDDSTextureFromFile(device.get(), validPath.c_str(), nullptr, &view), S_OK)
        << "the file the damaged ones were made from loads";
    view->Release();
}

TEST_F(DdsLoaderTest, WindowsPathsNameTheFileInAnyLetterCase) {
    std::vector<std::vector<Rgba8>> unused;
    std::wstring windowsPath = L"C:" + writeDds(kFormats[0], 4, 4, 1, unused);
    std::replace(windowsPath.begin(), windowsPath.end(), L'/', L'\\');
    windowsPath.replace(windowsPath.size() - std::wstring(L"texture.dds").size(), std::wstring::npos,
                        L".\\Missing\\..\\TEXTURE.Dds");
    ID3D11ShaderResourceView* view = nullptr;
    ASSERT_EQ(DirectX::CreateDDSTextureFromFile(device.get(), windowsPath.c_str(), nullptr, &view), S_OK);
    view->Release();
    const std::wstring inMissingFolder = (files.path() / "Missing" / "texture.dds").wstring();
    EXPECT_EQ(DirectX::CreateDDSTextureFromFile(device.get(), inMissingFolder.c_str(), nullptr, &view),
              HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
}

TEST_F(DdsLoaderTest, MissingFileAndInvalidArgumentsFail) {
    std::vector<std::vector<Rgba8>> unused;
    const std::wstring path = writeDds(kFormats[0], 4, 4, 1, unused);
    const std::wstring missing = (files.path() / "missing.dds").wstring();
    ID3D11Resource* resource = nullptr;
    ID3D11ShaderResourceView* view = nullptr;
    EXPECT_EQ(DirectX::CreateDDSTextureFromFile(device.get(), missing.c_str(), &resource, &view),
              HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(DirectX::CreateDDSTextureFromFile(nullptr, path.c_str(), &resource, &view), E_INVALIDARG);
    EXPECT_EQ(DirectX::CreateDDSTextureFromFile(device.get(), nullptr, &resource, &view), E_INVALIDARG);
    EXPECT_EQ(DirectX::CreateDDSTextureFromFile(device.get(), path.c_str(), nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(resource, nullptr);
    EXPECT_EQ(view, nullptr);

    // The resource alone is enough.
    ASSERT_EQ(DirectX::CreateDDSTextureFromFile(device.get(), path.c_str(), &resource, nullptr), S_OK);
    ASSERT_NE(resource, nullptr);
    resource->Release();
}

}  // namespace
}  // namespace texture_test
