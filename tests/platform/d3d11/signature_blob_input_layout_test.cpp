// CreateInputLayout reads only the input signature: a vertex shader's blob, the signature blob
// D3DGetInputSignatureBlob cuts from it, a matrix attribute taking one element a row, and an
// input the shader declares but never reads.
#include <d3dcompiler.h>

#include "d3d11_fixture.h"

namespace d3d11_test {
namespace {

class SignatureBlobInputLayoutTest : public D3D11Test {
protected:
    ComRef<ID3D11InputLayout> layoutFor(const std::vector<D3D11_INPUT_ELEMENT_DESC>& elements, const void* blob,
                                        SIZE_T size, HRESULT expected = S_OK) {
        ID3D11InputLayout* layout = nullptr;
        EXPECT_EQ(device->CreateInputLayout(elements.data(), UINT(elements.size()), blob, size, &layout), expected);
        return ComRef<ID3D11InputLayout>::adopt(layout);
    }
};

TEST_F(SignatureBlobInputLayoutTest, ASignatureBlobMakesTheLayoutItsShaderDrawsWith) {
    // Each vertex carries a colour through a row-major matrix attribute: the colour is row 2.
    const char* const vertexSource = R"(
struct Out { float4 position : SV_Position; float4 colour : COLOR; };
Out main(float3 position : POSITION, row_major float4x4 rows : ROWS) {
    Out o; o.position = float4(position, 1); o.colour = rows[2]; return o;
})";
    const std::vector<std::uint8_t> code = compile(vertexSource, "vs_5_0");
    ID3DBlob* signature = nullptr;
    ASSERT_EQ(D3DGetInputSignatureBlob(code.data(), code.size(), &signature), S_OK);
    const auto signatureRef = ComRef<ID3DBlob>::adopt(signature);
    std::vector<D3D11_INPUT_ELEMENT_DESC> elements = {
        {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0}};
    for (UINT row = 0; row < 4; ++row) {
        elements.push_back({"ROWS", row, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 12 + 16 * row, D3D11_INPUT_PER_VERTEX_DATA, 0});
    }
    const ComRef<ID3D11InputLayout> fromSignature =
        layoutFor(elements, signature->GetBufferPointer(), signature->GetBufferSize());
    ASSERT_TRUE(fromSignature);
    layoutFor(elements, code.data(), code.size());
    // Without the last row the shader's ROWS3 has no element.
    layoutFor({elements.begin(), elements.end() - 1}, signature->GetBufferPointer(), signature->GetBufferSize(),
              E_INVALIDARG);

    struct VertexData {
        float position[3];
        float rows[4][4];
    };
    std::vector<VertexData> vertices(3);
    const float corners[3][3] = {{-1, -1, 0.5f}, {-1, 3, 0.5f}, {3, -1, 0.5f}};
    for (int i = 0; i < 3; ++i) {
        std::copy(corners[i], corners[i] + 3, vertices[i].position);
        const float colour[4] = {0.0f, 1.0f, 0.0f, 1.0f};
        std::copy(colour, colour + 4, vertices[i].rows[2]);
    }
    Target target = createTarget(4, 4);
    const ComRef<ID3D11Buffer> buffer =
        createBuffer(D3D11_BIND_VERTEX_BUFFER, UINT(vertices.size() * sizeof(VertexData)), vertices.data());
    const ComRef<ID3D11VertexShader> vertex = vertexShader(vertexSource);
    const ComRef<ID3D11PixelShader> pixel =
        pixelShader("float4 main(float4 p : SV_Position, float4 c : COLOR) : SV_Target { return c; }");
    const UINT stride = sizeof(VertexData), offset = 0;
    ID3D11Buffer* vertexBuffer = buffer.get();
    context->IASetVertexBuffers(0, 1, &vertexBuffer, &stride, &offset);
    context->IASetInputLayout(fromSignature.get());
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    context->VSSetShader(vertex.get(), nullptr, 0);
    context->PSSetShader(pixel.get(), nullptr, 0);
    context->Draw(3, 0);
    for (const Rgba8& p : readRgba8(target.texture.get())) EXPECT_EQ(p, (Rgba8{0, 255, 0, 255}));
}

// NORMAL is declared between the two inputs the shader reads and read by none of its code: the
// layout must still provide it, and TEXCOORD0 comes from the register after it.
TEST_F(SignatureBlobInputLayoutTest, AnUnreadInputIsAskedForAndKeepsItsRegister) {
    const char* const vertexSource = R"(
struct Out { float4 position : SV_Position; float2 uv : TEXCOORD0; };
Out main(float3 position : POSITION, float3 normal : NORMAL, float2 uv : TEXCOORD0) {
    Out o; o.position = float4(position, 1); o.uv = uv; return o;
})";
    const std::vector<std::uint8_t> code = compile(vertexSource, "vs_5_0");
    const std::vector<D3D11_INPUT_ELEMENT_DESC> elements = {
        {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"NORMAL", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 24, D3D11_INPUT_PER_VERTEX_DATA, 0}};
    layoutFor({elements[0], elements[2]}, code.data(), code.size(), E_INVALIDARG);
    const ComRef<ID3D11InputLayout> layout = layoutFor(elements, code.data(), code.size());
    ASSERT_TRUE(layout);

    struct VertexData {
        float position[3], normal[3], uv[2];
    };
    const VertexData vertices[3] = {{{-1, -1, 0.5f}, {9, 9, 9}, {0.25f, 0.75f}},
                                    {{-1, 3, 0.5f}, {9, 9, 9}, {0.25f, 0.75f}},
                                    {{3, -1, 0.5f}, {9, 9, 9}, {0.25f, 0.75f}}};
    Target target = createTarget(4, 4);
    const ComRef<ID3D11Buffer> buffer = createBuffer(D3D11_BIND_VERTEX_BUFFER, sizeof vertices, vertices);
    const ComRef<ID3D11VertexShader> vertex = vertexShader(vertexSource);
    const ComRef<ID3D11PixelShader> pixel =
        pixelShader("float4 main(float4 p : SV_Position, float2 uv : TEXCOORD0) : SV_Target { return float4(uv, 0, 1); }");
    const UINT stride = sizeof(VertexData), offset = 0;
    ID3D11Buffer* vertexBuffer = buffer.get();
    context->IASetVertexBuffers(0, 1, &vertexBuffer, &stride, &offset);
    context->IASetInputLayout(layout.get());
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    context->VSSetShader(vertex.get(), nullptr, 0);
    context->PSSetShader(pixel.get(), nullptr, 0);
    context->Draw(3, 0);
    for (const Rgba8& p : readRgba8(target.texture.get())) EXPECT_EQ(p, (Rgba8{64, 191, 0, 255}));
}

TEST_F(SignatureBlobInputLayoutTest, RefusesBlobsOfOtherStagesAndBlobsWithoutAnInputSignature) {
    const std::vector<std::uint8_t> pixel = compile("float4 main(float4 c : COLOR) : SV_Target { return c; }", "ps_5_0");
    const std::vector<D3D11_INPUT_ELEMENT_DESC> colour = {
        {"COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0}};
    layoutFor(colour, pixel.data(), pixel.size(), E_INVALIDARG);
    ID3DBlob* output = nullptr;
    ASSERT_EQ(D3DGetOutputSignatureBlob(pixel.data(), pixel.size(), &output), S_OK);
    const auto outputRef = ComRef<ID3DBlob>::adopt(output);
    layoutFor(colour, output->GetBufferPointer(), output->GetBufferSize(), E_INVALIDARG);
}

}  // namespace
}  // namespace d3d11_test
