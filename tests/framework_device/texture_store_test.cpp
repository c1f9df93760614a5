// The texture store on a headless device, run from a folder whose parent holds
// res/DefaultDiffuse.png, so the fallback path resolves. Every image has a colour of its own and
// the texel a stored view holds tells which file was loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "../platform/textures/dds_file_builder.h"
#include "d3d11_fixture.h"
#include "message_box_recorder.h"
#include "scratch_directory.h"
#include "test_png.h"
#include "texture_store.h"
#include "textures/image_decode_ahead.h"

namespace {

using d3d11_test::Rgba8;
using texture_test::Colour;
using texture_test::solidPng;

const Rgba8 kDefaultMagenta{255, 0, 255, 255};
const Rgba8 kRed{255, 0, 0, 255};
const Rgba8 kGreen{0, 255, 0, 255};
const Rgba8 kBlue{0, 0, 255, 255};
const Rgba8 kYellow{255, 255, 0, 255};

std::vector<std::uint8_t> pngOf(const Rgba8& colour) {
    return solidPng(2, 2, Colour{colour.r, colour.g, colour.b, colour.a});
}

std::vector<std::uint8_t> ddsOf(const Rgba8& colour) {
    dds_test::DdsFile file(2, 2);
    file.legacyRgb(0x000000ff, 0x0000ff00, 0x00ff0000, 0xff000000);
    for (int texel = 0; texel < 4; ++texel) file.data({colour.r, colour.g, colour.b, colour.a});
    return file.bytes;
}

const wchar_t* const kStone = L"stone";

class TextureStoreTest : public d3d11_test::D3D11Test {
protected:
    void SetUp() override {
        D3D11Test::SetUp();
        files.write("res/DefaultDiffuse.png", pngOf(kDefaultMagenta));
        files.write("run/red.png", pngOf(kRed));
        files.write("run/green.png", pngOf(kGreen));
        files.write("run/blue.dds", ddsOf(kBlue));
        files.write("run/blue.DDS", ddsOf(kBlue));
        files.write("run/red.png.dds", pngOf(kRed));
        files.write("run/gr\u00fcn.png", pngOf(kGreen));
        files.write("run/old.set/stone", pngOf(kYellow));
        files.write("run/old.dds/stone", pngOf(kYellow));
        files.write("run/garbage.png", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
        files.write("run/empty.png", {});
        previousDirectory = std::filesystem::current_path();
        std::filesystem::current_path(files.path() / "run");
    }

    void TearDown() override {
        std::filesystem::current_path(previousDirectory);
        D3D11Test::TearDown();
    }

    // The top-left texel of the view's texture.
    Rgba8 texelOf(ID3D11ShaderResourceView* view) {
        ID3D11Resource* resource = nullptr;
        view->GetResource(&resource);
        ID3D11Texture2D* texture = nullptr;
        EXPECT_EQ(resource->QueryInterface(__uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&texture)), S_OK);
        resource->Release();
        const auto held = platform::ComRef<ID3D11Texture2D>::adopt(texture);
        return readRgba8(texture).front();
    }

    static void expectLoadingErrorMessage(const MessageBoxRecorder& messages) {
        ASSERT_EQ(messages.calls.size(), 1u);
        EXPECT_EQ(messages.calls[0].owner, nullptr);
        EXPECT_EQ(messages.calls[0].text, L"Texture loading error");
        EXPECT_EQ(messages.calls[0].caption, L"ERROR");
        EXPECT_EQ(messages.calls[0].type, UINT(MB_OK));
    }

    texture_test::ScratchDirectory files;
    std::filesystem::path previousDirectory;
};

TEST_F(TextureStoreTest, LoadPicksTheLoaderByTheTextAfterTheLastDotAndFallsBackToTheDefaultImage) {
    const struct {
        const char* description;
        const wchar_t* file;
        // The colour of what is stored under the name; none when loading fails with the message.
        std::optional<Rgba8> stored;
    } cases[] = {
        {"a missing file stores the default image under its name", L"missing.png", kDefaultMagenta},
        {"no file name stores the default image", nullptr, kDefaultMagenta},
        {"a PNG goes to the image loader", L"red.png", kRed},
        {"a name beyond ASCII is found and read", L"gr\u00fcn.png", kGreen},
        {"a name holding a value beyond Unicode names no file: the default image", L"bad\x110000.png",
         kDefaultMagenta},
        {"lower-case .dds goes to the DDS loader", L"blue.dds", kBlue},
        {"upper-case .DDS goes to the image loader, which cannot read a DDS", L"blue.DDS", std::nullopt},
        {"only the last dot counts: a PNG named .png.dds goes to the DDS loader", L"red.png.dds", std::nullopt},
        {"a dot only in a folder name leads to the image loader", L"old.set/stone", kYellow},
        {"a folder named .dds does not lead to the DDS loader", L"old.dds/stone", kYellow},
        {"a file that exists but is no image", L"garbage.png", std::nullopt},
        {"an empty file", L"empty.png", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        MessageBoxRecorder messages;
        TextureStore store(device.get(), context.get());
        store.loadTexture(kStone, c.file);
        ID3D11ShaderResourceView* view = store.getTexture(kStone);
        if (c.stored) {
            EXPECT_TRUE(messages.calls.empty());
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(texelOf(view), *c.stored);
        } else {
            expectLoadingErrorMessage(messages);
            EXPECT_EQ(view, nullptr) << "nothing is stored, and there is no default";
        }
    }
}

TEST_F(TextureStoreTest, AMissingFileWithoutTheFallbackImageShowsTheMessageAndStoresNothing) {
    std::filesystem::remove(files.path() / "res" / "DefaultDiffuse.png");
    MessageBoxRecorder messages;
    TextureStore store(device.get(), context.get());
    store.loadTexture(kStone, L"missing.png");
    expectLoadingErrorMessage(messages);
    EXPECT_EQ(store.getTexture(kStone), nullptr);
}

TEST_F(TextureStoreTest, ASecondLoadUnderAStoredNameKeepsTheFirstTexture) {
    MessageBoxRecorder messages;
    TextureStore store(device.get(), context.get());
    store.loadTexture(kStone, L"red.png");
    ID3D11ShaderResourceView* first = store.getTexture(kStone);
    store.loadTexture(kStone, L"green.png");
    EXPECT_EQ(store.getTexture(kStone), first);
    EXPECT_EQ(texelOf(store.getTexture(kStone)), kRed);
    EXPECT_TRUE(messages.calls.empty());
}

TEST_F(TextureStoreTest, NamesAreFoundByIdentityAndAnyOtherNameGetsTheDefault) {
    TextureStore store(device.get(), context.get());
    store.loadTexture(TextureStore::defaultName, L"green.png");
    store.loadTexture(kStone, L"red.png");
    ID3D11ShaderResourceView* defaultView = store.getTexture(TextureStore::defaultName);
    ASSERT_NE(defaultView, nullptr);
    EXPECT_EQ(texelOf(defaultView), kGreen);
    EXPECT_EQ(texelOf(store.getTexture(kStone)), kRed);

    const std::wstring sameCharacters(kStone);
    ASSERT_NE(sameCharacters.c_str(), kStone);
    EXPECT_EQ(store.getTexture(sameCharacters.c_str()), defaultView);
    EXPECT_EQ(store.getTexture(L"never loaded"), defaultView);
}

TEST_F(TextureStoreTest, DecodingAheadKeepsWhatEachLoadStoresAndWhichLoadsShowTheMessage) {
    const struct {
        const wchar_t* file;
        // The colour stored under the name; none when this load, and only it, shows the message.
        std::optional<Rgba8> stored;
    } loads[] = {
        {L"red.png", kRed},          {L"garbage.png", std::nullopt}, {L"missing.png", kDefaultMagenta},
        {L"blue.dds", kBlue},        {L"empty.png", std::nullopt},   {L"gr\u00fcn.png", kGreen},
        {L"red.png.dds", std::nullopt}, {nullptr, kDefaultMagenta},
    };
    const std::wstring names[] = {L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h"};
    for (const auto& load : loads) TextureStore::decodeAhead(load.file);
    platform::finishImagesPreparedAhead();

    MessageBoxRecorder messages;
    TextureStore store(device.get(), context.get());
    for (std::size_t i = 0; i < std::size(loads); ++i) {
        SCOPED_TRACE(i);
        const std::size_t before = messages.calls.size();
        store.loadTexture(names[i].c_str(), loads[i].file);
        ID3D11ShaderResourceView* view = store.getTexture(names[i].c_str());
        if (loads[i].stored) {
            EXPECT_EQ(messages.calls.size(), before);
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(texelOf(view), *loads[i].stored);
        } else {
            EXPECT_EQ(messages.calls.size(), before + 1);
            EXPECT_EQ(view, nullptr);
        }
    }
}

TEST_F(TextureStoreTest, AnEmptyStoreHasNoTextureToGive) {
    TextureStore store(device.get(), context.get());
    EXPECT_EQ(store.getTexture(TextureStore::defaultName), nullptr);
    EXPECT_EQ(store.getTexture(kStone), nullptr);
}

}  // namespace
