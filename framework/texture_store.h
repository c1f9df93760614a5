// Shader resource views loaded once from image files and handed out by name. Names are
// compared as pointers: loading and lookup use one and the same string constant.
#pragma once

#include <d3d11.h>

#include <map>

class TextureStore {
public:
    // The name of the fallback texture, shared by everyone who loads or asks for it. It is one
    // object defined in one place: a string literal repeated in each file that names it need
    // not have one address, and names are compared by address.
    static const wchar_t* const defaultName;

    TextureStore(ID3D11Device* device, ID3D11DeviceContext* deviceContext);
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // Starts decoding an image file that loadTexture will be given, on a worker thread, so that
    // loading it later mostly uploads. The file is found as loadTexture finds it; what
    // loadTexture stores and reports stays the same. With a loader that cannot decode ahead it
    // does nothing.
    static void decodeAhead(const wchar_t* filename);

    void loadTexture(const wchar_t* name, const wchar_t* filename);
    // The view stored under name, else the default texture's view (null if even that failed).
    ID3D11ShaderResourceView* getTexture(const wchar_t* name) const;

private:
    ID3D11Device* device;
    ID3D11DeviceContext* deviceContext;
    std::map<const wchar_t*, ID3D11ShaderResourceView*> textureMap;
};
