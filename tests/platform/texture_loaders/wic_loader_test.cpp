// DirectX::CreateWICTextureFromFile on a headless device: decoded pixels, the generated mip chain
// when a context is given, the size limit, and files that must be refused.
#include <WICTextureLoader.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "loader_fixture.h"
#include "test_png.h"

namespace texture_test {
namespace {

using WicLoaderTest = LoaderTest;

const Colour kRed{255, 0, 0, 255};
const HRESULT kUnknownImageFormat = static_cast<HRESULT>(0x88982F07);  // WINCODEC_ERR_UNKNOWNIMAGEFORMAT
const Colour kBlue{0, 0, 255, 255};

// Red and blue texels alternating like a chessboard: every 2x2 box averages to purple.
std::vector<std::uint8_t> chessboardPng(int width, int height) {
    return pngOf(width, height, [](int x, int y) { return (x + y) % 2 ? kBlue : kRed; });
}

std::vector<Rgba8> uniform(std::size_t count, Rgba8 texel) { return std::vector<Rgba8>(count, texel); }

TEST_F(WicLoaderTest, PngTexelsReadBackTopRowFirst) {
    const std::wstring path =
        files.write("gradient.png", pngOf(4, 2, [](int x, int y) {
                        return Colour{std::uint8_t(60 * x), std::uint8_t(200 * y), 77, std::uint8_t(255 - 50 * x)};
                    })).wstring();
    ID3D11Resource* resource = nullptr;
    ID3D11ShaderResourceView* view = nullptr;
    ASSERT_EQ(DirectX::CreateWICTextureFromFile(device.get(), path.c_str(), &resource, &view), S_OK);
    const auto heldResource = ComRef<ID3D11Resource>::adopt(resource);
    const auto heldView = ComRef<ID3D11ShaderResourceView>::adopt(view);

    const D3D11_TEXTURE2D_DESC desc = descOf(resource);
    EXPECT_EQ(desc.Format, DXGI_FORMAT_R8G8B8A8_UNORM);
    EXPECT_EQ(desc.MipLevels, 1u) << "without a context no chain is generated";
    std::vector<Rgba8> expected;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            expected.push_back({std::uint8_t(60 * x), std::uint8_t(200 * y), 77, std::uint8_t(255 - 50 * x)});
        }
    }
    EXPECT_TRUE(texelsNear(readLevel(view, 0), expected, 0));
}

TEST_F(WicLoaderTest, WithAContextEveryLevelDownToOneTexelIsGeneratedFromTheImage) {
    const std::wstring path = files.write("chessboard.png", chessboardPng(16, 8)).wstring();
    ID3D11ShaderResourceView* view = nullptr;
    ASSERT_EQ(DirectX::CreateWICTextureFromFile(device.get(), context.get(), path.c_str(), nullptr, &view), S_OK);
    const auto heldView = ComRef<ID3D11ShaderResourceView>::adopt(view);

    const D3D11_TEXTURE2D_DESC desc = descOf(view);
    EXPECT_EQ(desc.Width, 16u);
    EXPECT_EQ(desc.Height, 8u);
    ASSERT_EQ(desc.MipLevels, 5u) << "16x8, 8x4, 4x2, 2x1, 1x1";
    const std::vector<Rgba8> top = readLevel(view, 0);
    EXPECT_EQ(top[0], (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(top[1], (Rgba8{0, 0, 255, 255}));
    const Rgba8 purple{128, 0, 128, 255};
    EXPECT_TRUE(texelsNear(readLevel(view, 1), uniform(32, purple), 2));
    EXPECT_TRUE(texelsNear(readLevel(view, 4), uniform(1, purple), 2));
}

TEST_F(WicLoaderTest, MaxsizeScalesTheImageDownKeepingItsAspect) {
    const std::wstring path = files.write("wide.png", solidPng(16, 8, kBlue)).wstring();
    const struct {
        size_t maxsize;
        UINT width, height;
    } cases[] = {{0, 16, 8}, {16, 16, 8}, {64, 16, 8}, {4, 4, 2}, {1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("maxsize " + std::to_string(c.maxsize));
        ID3D11ShaderResourceView* view = nullptr;
        ASSERT_EQ(DirectX::CreateWICTextureFromFile(device.get(), path.c_str(), nullptr, &view, c.maxsize), S_OK);
        const auto heldView = ComRef<ID3D11ShaderResourceView>::adopt(view);
        const D3D11_TEXTURE2D_DESC desc = descOf(view);
        EXPECT_EQ(desc.Width, c.width);
        EXPECT_EQ(desc.Height, c.height);
        EXPECT_TRUE(texelsNear(readLevel(view, 0), uniform(c.width * c.height, Rgba8{0, 0, 255, 255}), 1));
    }
}

TEST_F(WicLoaderTest, UndecodableFilesAndInvalidArgumentsFailWithNullOutputs) {
    const std::vector<std::uint8_t> png = solidPng(8, 8, kRed);
    const std::wstring validPath = files.write("valid.png", png).wstring();
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty file", {}},
        {"signature only", std::vector<std::uint8_t>(png.begin(), png.begin() + 8)},
        {"cut in the middle", std::vector<std::uint8_t>(png.begin(), png.begin() + std::ptrdiff_t(png.size() / 2))},
        {"text", {'h', 'e', 'l', 'l', 'o', '\n'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = files.write("damaged.png", c.bytes).wstring();
        auto* resource = reinterpret_cast<ID3D11Resource*>(std::uintptr_t(0x10));
        auto* view = reinterpret_cast<ID3D11ShaderResourceView*>(std::uintptr_t(0x10));
        const HRESULT result =
            DirectX::CreateWICTextureFromFile(device.get(), context.get(), path.c_str(), &resource, &view);
        EXPECT_TRUE(FAILED(result)) << std::hex << result;
        EXPECT_EQ(resource, nullptr);
        EXPECT_EQ(view, nullptr);
    }

    const std::wstring missing = (files.path() / "missing.png").wstring();
    ID3D11ShaderResourceView* view = nullptr;
    EXPECT_EQ(DirectX::CreateWICTextureFromFile(device.get(), missing.c_str(), nullptr, &view),
              HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(DirectX::CreateWICTextureFromFile(nullptr, validPath.c_str(), nullptr, &view), E_INVALIDARG);
    EXPECT_EQ(DirectX::CreateWICTextureFromFile(device.get(), nullptr, nullptr, &view), E_INVALIDARG);
    EXPECT_EQ(DirectX::CreateWICTextureFromFile(device.get(), validPath.c_str(), nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(view, nullptr);
}

TEST_F(WicLoaderTest, FromMemoryLoadsTheBytesAFileWouldHold) {
    const std::vector<std::uint8_t> png = chessboardPng(4, 2);
    ID3D11ShaderResourceView* view = nullptr;
    ASSERT_EQ(DirectX::CreateWICTextureFromMemory(device.get(), png.data(), png.size(), nullptr, &view), S_OK);
    const auto heldView = ComRef<ID3D11ShaderResourceView>::adopt(view);
    const Rgba8 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    EXPECT_TRUE(texelsNear(readLevel(view, 0), {red, blue, red, blue, blue, red, blue, red}, 0));

    const struct {
        const char* name;
        const std::uint8_t* bytes;
        size_t size;
        HRESULT expected;
    } refused[] = {
        {"null bytes", nullptr, png.size(), E_INVALIDARG},
        {"no bytes", png.data(), 0, E_INVALIDARG},
        {"half an image", png.data(), png.size() / 2, kUnknownImageFormat},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        auto* stale = reinterpret_cast<ID3D11ShaderResourceView*>(std::uintptr_t(0x10));
        EXPECT_EQ(DirectX::CreateWICTextureFromMemory(device.get(), c.bytes, c.size, nullptr, &stale), c.expected);
        EXPECT_EQ(stale, nullptr);
    }
}

}  // namespace
}  // namespace texture_test
