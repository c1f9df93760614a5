#include "texture_store.h"

#include <DDSTextureLoader.h>
#include <WICTextureLoader.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <type_traits>

const wchar_t* const TextureStore::defaultName = L"default";

namespace {
const wchar_t* const fallbackFile = L"../res/DefaultDiffuse.png";

// A wide string converts to a path through the C locale, which knows no character beyond
// ASCII; as UTF-32 or UTF-16 code units (whichever wchar_t holds) it converts without one.
std::filesystem::path pathOf(const wchar_t* filename) {
    using CodeUnit = std::conditional_t<sizeof(wchar_t) == 4, char32_t, char16_t>;
    const std::wstring_view name(filename);
    return std::filesystem::path(std::basic_string<CodeUnit>(name.begin(), name.end()));
}

bool canOpen(const wchar_t* filename) {
    try {
        std::ifstream infile{pathOf(filename)};
        return infile.good();
    } catch (const std::filesystem::filesystem_error&) {
        return false;  // no file has a name that cannot be made a path
    }
}

std::wstring extensionOf(const std::wstring& path) {
    const std::size_t dot = path.rfind(L'.');
    return dot == std::wstring::npos ? std::wstring() : path.substr(dot + 1);
}

// The file loadTexture reads for a name: the fallback image when the file cannot be opened.
const wchar_t* fileToRead(const wchar_t* filename) { return filename && canOpen(filename) ? filename : fallbackFile; }

bool isDds(const wchar_t* filename) { return extensionOf(filename) == L"dds"; }
}  // namespace

TextureStore::TextureStore(ID3D11Device* device, ID3D11DeviceContext* deviceContext)
    : device(device), deviceContext(deviceContext) {}

TextureStore::~TextureStore() {
    for (auto& entry : textureMap) {
        if (entry.second) entry.second->Release();
    }
    textureMap.clear();
}

void TextureStore::decodeAhead(const wchar_t* filename) {
#ifdef TESSERA_WIC_DECODE_AHEAD
    // DDS files hold their texels as the texture does: there is nothing to decode.
    const wchar_t* file = fileToRead(filename);
    if (!isDds(file)) DirectX::DecodeWICTextureFromFileAhead(file);
#else
    // The Windows loader has no way to decode ahead: textures are decoded when loaded.
    (void)filename;
#endif
}

void TextureStore::loadTexture(const wchar_t* name, const wchar_t* filename) {
    const std::wstring fn(fileToRead(filename));
    ID3D11ShaderResourceView* view = nullptr;
    HRESULT result;
    if (isDds(fn.c_str())) {
        result = DirectX::CreateDDSTextureFromFile(device, deviceContext, fn.c_str(), nullptr, &view, 0, nullptr);
    } else {
        result = DirectX::CreateWICTextureFromFile(device, deviceContext, fn.c_str(), nullptr, &view, 0);
    }
    if (FAILED(result)) {
        MessageBoxW(nullptr, L"Texture loading error", L"ERROR", MB_OK);
        return;
    }
    // A name keeps its first texture; the view just made is not needed then.
    if (!textureMap.emplace(name, view).second) view->Release();
}

ID3D11ShaderResourceView* TextureStore::getTexture(const wchar_t* name) const {
    auto found = textureMap.find(name);
    if (found == textureMap.end()) found = textureMap.find(defaultName);
    return found == textureMap.end() ? nullptr : found->second;
}
