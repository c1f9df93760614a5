// Every image the renderer ships in res/ loads through the texture store as itself, with no
// error message; in the folder the renderer runs from, a missing texture is silently replaced by
// the default image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "d3d11_fixture.h"
#include "message_box_recorder.h"
#include "texture_store.h"

namespace {

// The source tree's res/ when the test runner names it, else the copy beside the binaries.
std::filesystem::path resDirectory() {
    const char* source = std::getenv("ENGINE_SOURCE_DIR");
    return source ? std::filesystem::path(source) / "res" : std::filesystem::path("res");
}

using ShippedTexturesTest = d3d11_test::D3D11Test;

TEST_F(ShippedTexturesTest, EveryImageInResLoadsThroughTheStoreWithoutTheErrorMessage) {
    std::vector<std::wstring> images;
    for (const auto& entry : std::filesystem::directory_iterator(resDirectory())) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".png" || extension == ".jpg" || extension == ".dds") images.push_back(entry.path().wstring());
    }
    ASSERT_GE(images.size(), 9u) << "res/ holds the default image and the scene's eight textures";

    MessageBoxRecorder messages;
    TextureStore store(device.get(), context.get());
    // Each path is the name it is stored under: the strings outlive the store.
    for (const std::wstring& image : images) store.loadTexture(image.c_str(), image.c_str());
    EXPECT_TRUE(messages.calls.empty());
    for (const std::wstring& image : images) {
        SCOPED_TRACE(std::filesystem::path(image).filename().string());
        ID3D11ShaderResourceView* view = store.getTexture(image.c_str());
        ASSERT_NE(view, nullptr);
        ID3D11Resource* resource = nullptr;
        view->GetResource(&resource);
        ID3D11Texture2D* texture = nullptr;
        ASSERT_EQ(resource->QueryInterface(__uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&texture)), S_OK);
        resource->Release();
        D3D11_TEXTURE2D_DESC desc{};
        texture->GetDesc(&desc);
        texture->Release();
        EXPECT_GT(desc.MipLevels, 1u) << "every shipped texture is mipmapped";
    }
}

// The test runner starts the suite in the renderer's run directory, as the run script starts the
// renderer: the store's fallback (../res/DefaultDiffuse.png) must resolve from there.
TEST_F(ShippedTexturesTest, InTheRunDirectoryAMissingTextureIsSilentlyReplacedByTheDefaultImage) {
    MessageBoxRecorder messages;
    TextureStore store(device.get(), context.get());
    store.loadTexture(L"missing", L"res/no-such-texture.png");
    store.loadTexture(L"reference", L"res/DefaultDiffuse.png");
    EXPECT_TRUE(messages.calls.empty());
    const auto texelsOf = [&](const wchar_t* name) {
        ID3D11ShaderResourceView* view = store.getTexture(name);
        EXPECT_NE(view, nullptr) << "nothing stored under the name";
        if (!view) return std::vector<d3d11_test::Rgba8>{};
        ID3D11Resource* resource = nullptr;
        view->GetResource(&resource);
        ID3D11Texture2D* texture = nullptr;
        EXPECT_EQ(resource->QueryInterface(__uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&texture)), S_OK);
        resource->Release();
        const auto held = platform::ComRef<ID3D11Texture2D>::adopt(texture);
        return readRgba8(texture);
    };
    EXPECT_EQ(texelsOf(L"missing"), texelsOf(L"reference"));
}

}  // namespace
