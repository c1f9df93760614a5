// A device on SDL's offscreen driver, and helpers that create resources, draw with small
// run-time compiled shaders and read pixels back through a STAGING texture, CopyResource and Map.
#pragma once

#include <d3d11.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/com_object.h"

namespace d3d11_test {

using platform::ComRef;

// Position in clip space, and a texture coordinate.
struct Vertex {
    float x, y, z;
    float u, v;
};

struct Rgba8 {
    std::uint8_t r, g, b, a;
    bool operator==(const Rgba8& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
};
std::ostream& operator<<(std::ostream& out, const Rgba8& pixel);

struct Rgba32f {
    float r, g, b, a;
};

class D3D11Test : public ::testing::Test {
protected:
    void SetUp() override;
    // The flags SetUp creates the device with: a debug device unless a fixture asks otherwise.
    virtual UINT deviceCreationFlags() const { return D3D11_CREATE_DEVICE_DEBUG; }
    // Runs after the derived fixtures' members are gone, so it sees every object released.
    ~D3D11Test() override;

    D3D11_TEXTURE2D_DESC textureDesc(UINT width, UINT height, DXGI_FORMAT format, UINT bindFlags) const;
    ComRef<ID3D11Texture2D> createTexture(const D3D11_TEXTURE2D_DESC& desc,
                                          const D3D11_SUBRESOURCE_DATA* data = nullptr);
    ComRef<ID3D11Buffer> createBuffer(UINT bindFlags, UINT byteWidth, const void* data,
                                      D3D11_USAGE usage = D3D11_USAGE_DEFAULT);
    ComRef<ID3D11RenderTargetView> createRenderTargetView(ID3D11Resource* resource);
    ComRef<ID3D11ShaderResourceView> createShaderResourceView(ID3D11Resource* resource,
                                                              const D3D11_SHADER_RESOURCE_VIEW_DESC* desc = nullptr);
    ComRef<ID3D11DepthStencilView> createDepthStencilView(ID3D11Resource* resource, DXGI_FORMAT format);
    ComRef<ID3D11SamplerState> createSampler(D3D11_FILTER filter, D3D11_TEXTURE_ADDRESS_MODE address,
                                             const float* border = nullptr);

    // A colour target of the size and format, with its view, bound with a viewport over it.
    struct Target {
        ComRef<ID3D11Texture2D> texture;
        ComRef<ID3D11RenderTargetView> view;
    };
    Target createTarget(UINT width, UINT height, DXGI_FORMAT format = DXGI_FORMAT_R8G8B8A8_UNORM,
                        UINT extraBindFlags = 0);
    void setViewport(UINT width, UINT height);
    // Creates the rasterizer state of the description and sets it on the context.
    void applyRasterizer(const D3D11_RASTERIZER_DESC& desc);

    // The bytes of level 0 as Map(READ) on a STAGING copy returns them, rows packed to width.
    std::vector<std::uint8_t> readBytes(ID3D11Texture2D* texture, UINT bytesPerPixel);
    std::vector<Rgba8> readRgba8(ID3D11Texture2D* texture);
    std::vector<Rgba32f> readRgba32f(ID3D11Texture2D* texture);

    // Compiles HLSL (entry point main) for the stage of the profile.
    std::vector<std::uint8_t> compile(const char* source, const char* profile);
    ComRef<ID3D11VertexShader> vertexShader(const char* source);
    ComRef<ID3D11PixelShader> pixelShader(const char* source);

    // Binds the position/texcoord vertex shader and input layout, the buffer of Vertex, a
    // triangle-list topology and a pixel shader, ready for a draw.
    void bindPassThrough(ID3D11PixelShader* pixel, ID3D11Buffer* vertexBuffer);
    // Binds the position/texcoord vertex shader and input layout, a pixel shader and the vertices,
    // and draws them as a triangle list.
    void drawTriangles(ID3D11PixelShader* pixel, const std::vector<Vertex>& vertices);

    ComRef<ID3D11Device> device;
    ComRef<ID3D11DeviceContext> context;

private:
    long liveObjectsAtStart = 0;
    ComRef<ID3D11VertexShader> positionShader;
    ComRef<ID3D11InputLayout> positionLayout;
};

// Passes a Vertex through: its position as the clip position and its uv as TEXCOORD0.
extern const char* const kPassThroughVertexShader;

// A full-viewport quad at depth z (two counter-clockwise triangles), u and v across it from the top left.
std::vector<Vertex> fullScreenQuad(float z = 0.5f);

}  // namespace d3d11_test
