// Shaders a Windows project ships as fxc /Fh headers: byte arrays included at build time and
// handed to Create*Shader and CreateInputLayout, drawn and read back.
#include <d3dcompiler.h>

#include "d3d11_fixture.h"
#include "tinted_ps.h"
#include "triangle_vs.h"

namespace d3d11_test {
namespace {

class FxcHeaderTest : public D3D11Test {};

// Takes the two included arrays through creation, reflection and a draw, so the bytes are checked
// both as a container and by the picture they produce.
TEST_F(FxcHeaderTest, ShadersFromHeadersDrawAsCompiled) {
    ID3D11VertexShader* vertexShader = nullptr;
    ID3D11PixelShader* pixelShader = nullptr;
    // sizeof gives the full byte count only because the header defines an array; through a pointer
    // it would give the pointer's size.
    ASSERT_EQ(device->CreateVertexShader(g_triangleVertex, sizeof g_triangleVertex, nullptr, &vertexShader), S_OK);
    // Each object is adopted right after its check, so a later ASSERT that leaves the test early
    // still releases it.
    const auto vertex = ComRef<ID3D11VertexShader>::adopt(vertexShader);
    ASSERT_EQ(device->CreatePixelShader(g_tintedPixel, sizeof g_tintedPixel, nullptr, &pixelShader), S_OK);
    const auto pixel = ComRef<ID3D11PixelShader>::adopt(pixelShader);
    const D3D11_INPUT_ELEMENT_DESC position = {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0,
                                               D3D11_INPUT_PER_VERTEX_DATA, 0};
    ID3D11InputLayout* inputLayout = nullptr;
    // The layout is matched against the input signature inside the vertex shader's bytecode, which
    // is why the same array is passed again.
    ASSERT_EQ(device->CreateInputLayout(&position, 1, g_triangleVertex, sizeof g_triangleVertex, &inputLayout), S_OK);
    const auto layout = ComRef<ID3D11InputLayout>::adopt(inputLayout);

    // The header's array is the container D3DCompile would have written for the profile.
    void* reflected = nullptr;
    ASSERT_EQ(D3DReflect(g_tintedPixel, sizeof g_tintedPixel, IID_ID3D11ShaderReflection, &reflected), S_OK);
    const auto reflection = ComRef<ID3D11ShaderReflection>::adopt(static_cast<ID3D11ShaderReflection*>(reflected));
    D3D11_SHADER_DESC desc{};
    ASSERT_EQ(reflection->GetDesc(&desc), S_OK);
    EXPECT_EQ(D3D11_SHVER_GET_TYPE(desc.Version), UINT(D3D11_SHVER_PIXEL_SHADER));
    EXPECT_EQ(D3D11_SHVER_GET_MAJOR(desc.Version), 5u);

    Target target = createTarget(8, 8);
    // One oversized clockwise triangle covers the whole viewport: its long edge runs along x + y =
    // 2 and touches the corner (1, 1). Being clockwise, it survives the default culling.
    const float corners[][3] = {{-1, -1, 0.5f}, {-1, 3, 0.5f}, {3, -1, 0.5f}};
    ComRef<ID3D11Buffer> vertices = createBuffer(D3D11_BIND_VERTEX_BUFFER, sizeof corners, corners);
    const UINT stride = sizeof corners[0], offset = 0;
    ID3D11Buffer* buffer = vertices.get();
    context->IASetVertexBuffers(0, 1, &buffer, &stride, &offset);
    context->IASetInputLayout(layout.get());
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    context->VSSetShader(vertex.get(), nullptr, 0);
    context->PSSetShader(pixel.get(), nullptr, 0);
    // Every pixel read back must match exactly, with no tolerance: 0.5 * 255 is 127.5, stored as
    // 128, and 0.25 * 255 is 63.75, stored as 64.
    context->Draw(3, 0);
    // TINT_RED 1.0 scaled by TINT_SCALE 0.5: (0.5, 0.25, 0, 0.5).
    for (const Rgba8& p : readRgba8(target.texture.get())) EXPECT_EQ(p, (Rgba8{128, 64, 0, 128}));
}

}  // namespace
}  // namespace d3d11_test
