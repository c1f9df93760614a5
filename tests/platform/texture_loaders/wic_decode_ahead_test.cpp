// DirectX::DecodeWICTextureFromFileAhead: a load after it returns what it returns without it,
// whatever happened to the file in between, and the mip chain decoded ahead is the chain the
// load would have made.
#include <WICTextureLoader.h>
#include <textures/image_decode_ahead.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "loader_fixture.h"
#include "test_png.h"

namespace texture_test {
namespace {

using WicDecodeAheadTest = LoaderTest;

const Colour kRed{255, 0, 0, 255};
const Colour kBlue{0, 0, 255, 255};
const HRESULT kUnknownImageFormat = static_cast<HRESULT>(0x88982F07);  // WINCODEC_ERR_UNKNOWNIMAGEFORMAT

Rgba8 rgbaOf(Colour colour) { return {colour.r, colour.g, colour.b, colour.a}; }

TEST_F(WicDecodeAheadTest, ALoadReturnsWhatTheFileHoldsWhenItIsLoadedWhateverWasDecodedAhead) {
    const std::vector<std::uint8_t> red = solidPng(4, 4, kRed);
    const std::vector<std::uint8_t> blue = solidPng(4, 4, kBlue);
    const std::vector<std::uint8_t> damaged(red.begin(), red.begin() + std::ptrdiff_t(red.size() / 2));
    using Bytes = std::optional<std::vector<std::uint8_t>>;  // none: no file
    const struct {
        const char* description;
        Bytes ahead;
        Bytes loaded;
        HRESULT expected;
        std::optional<Colour> colour;
    } cases[] = {
        {"the same image", red, red, S_OK, kRed},
        {"the file replaced after decoding ahead", red, blue, S_OK, kBlue},
        {"a file that appears after", std::nullopt, blue, S_OK, kBlue},
        {"a file removed after", red, std::nullopt, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), std::nullopt},
        {"damaged both times", damaged, damaged, kUnknownImageFormat, std::nullopt},
        {"damaged ahead, repaired before loading", damaged, red, S_OK, kRed},
        {"whole ahead, damaged before loading", red, damaged, kUnknownImageFormat, std::nullopt},
        {"emptied before loading", red, std::vector<std::uint8_t>{}, kUnknownImageFormat, std::nullopt},
    };
    const std::filesystem::path path = files.path() / "ahead.png";
    auto place = [&](const Bytes& bytes) {
        std::filesystem::remove(path);
        if (bytes) files.write("ahead.png", *bytes);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        place(c.ahead);
        DirectX::DecodeWICTextureFromFileAhead(path.wstring().c_str());
        platform::finishImagesPreparedAhead();
        place(c.loaded);

        ID3D11ShaderResourceView* view = nullptr;
        const HRESULT result =
            DirectX::CreateWICTextureFromFile(device.get(), context.get(), path.wstring().c_str(), nullptr, &view);
        EXPECT_EQ(result, c.expected);
        const auto heldView = ComRef<ID3D11ShaderResourceView>::adopt(view);
        if (!c.colour) {
            EXPECT_EQ(view, nullptr);
            continue;
        }
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(descOf(view).MipLevels, 3u);
        EXPECT_TRUE(texelsNear(readLevel(view, 0), std::vector<Rgba8>(16, rgbaOf(*c.colour)), 0));
        EXPECT_TRUE(texelsNear(readLevel(view, 2), {rgbaOf(*c.colour)}, 0));
    }
}

TEST_F(WicDecodeAheadTest, TheChainDecodedAheadIsTheChainALoadMakesAndASizeLimitStillApplies) {
    // Red and blue alternating: a level computed from the wrong level or image shows at once.
    const std::vector<std::uint8_t> chessboard =
        pngOf(16, 8, [](int x, int y) { return (x + y) % 2 ? kBlue : kRed; });
    const std::wstring path = files.write("chessboard.png", chessboard).wstring();
    for (const size_t maxsize : {size_t(0), size_t(4)}) {
        SCOPED_TRACE("maxsize " + std::to_string(maxsize));
        std::vector<std::vector<Rgba8>> chains[2];
        for (const bool ahead : {false, true}) {
            if (ahead) {
                DirectX::DecodeWICTextureFromFileAhead(path.c_str());
                platform::finishImagesPreparedAhead();
            }
            ID3D11ShaderResourceView* view = nullptr;
            ASSERT_EQ(DirectX::CreateWICTextureFromFile(device.get(), context.get(), path.c_str(), nullptr, &view,
                                                        maxsize),
                      S_OK);
            const auto heldView = ComRef<ID3D11ShaderResourceView>::adopt(view);
            for (UINT level = 0; level < descOf(view).MipLevels; ++level) {
                chains[ahead].push_back(readLevel(view, level));
            }
        }
        EXPECT_EQ(chains[0].size(), maxsize ? 3u : 5u);
        EXPECT_EQ(chains[0], chains[1]);
    }
}

}  // namespace
}  // namespace texture_test
