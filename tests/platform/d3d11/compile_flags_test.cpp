// D3DCompile's flags that change what a shader computes, drawn through the device: the default
// packing of matrices in constant buffers (D3DCOMPILE_PACK_MATRIX_ROW_MAJOR / _COLUMN_MAJOR),
// which the row_major and column_major keywords and #pragma pack_matrix override; a shader
// compiled with debug information draws as one without.
#include <d3dcompiler.h>

#include <string>

#include "d3d11_fixture.h"

namespace d3d11_test {
namespace {

// The pixel is the matrix's first row, m[0]. The buffer holds 0/16, 1/16, ... 15/16 in memory
// order: read a column per vector, the first row is (0, 4, 8, 12) / 16; a row per vector,
// (0, 1, 2, 3) / 16.
std::string matrixPixelShader(const char* before, const char* declaration) {
    return std::string(before) + "\ncbuffer Matrices : register(b0) { " + declaration + " m; };\n" +
           "float4 main() : SV_Target { return m[0]; }\n";
}

constexpr Rgba8 kColumnPerVector{0, 64, 128, 191};
constexpr Rgba8 kRowPerVector{0, 16, 32, 48};

class CompileFlagsTest : public D3D11Test {};

TEST_F(CompileFlagsTest, MatrixPackingFlagsDecideHowUnannotatedMatricesAreRead) {
    const struct {
        const char* name;
        const char* before;
        const char* declaration;
        UINT flags;
        Rgba8 expected;
    } cases[] = {
        {"the default", "", "float4x4", 0, kColumnPerVector},
        {"column major", "", "float4x4", D3DCOMPILE_PACK_MATRIX_COLUMN_MAJOR, kColumnPerVector},
        {"row major", "", "float4x4", D3DCOMPILE_PACK_MATRIX_ROW_MAJOR, kRowPerVector},
        {"row major, with debug information", "", "float4x4", D3DCOMPILE_PACK_MATRIX_ROW_MAJOR | D3DCOMPILE_DEBUG,
         kRowPerVector},
        {"row major, a column_major matrix", "", "column_major float4x4", D3DCOMPILE_PACK_MATRIX_ROW_MAJOR,
         kColumnPerVector},
        {"column major, a row_major matrix", "", "row_major float4x4", D3DCOMPILE_PACK_MATRIX_COLUMN_MAJOR,
         kRowPerVector},
        {"row major, the source's pragma", "#pragma pack_matrix(column_major)", "float4x4",
         D3DCOMPILE_PACK_MATRIX_ROW_MAJOR, kColumnPerVector},
        {"column major, the source's pragma", "#pragma pack_matrix(row_major)", "float4x4",
         D3DCOMPILE_PACK_MATRIX_COLUMN_MAJOR, kRowPerVector},
    };
    float contents[16];
    for (int i = 0; i < 16; ++i) contents[i] = float(i) / 16.0f;
    ComRef<ID3D11Buffer> matrices = createBuffer(D3D11_BIND_CONSTANT_BUFFER, sizeof contents, contents);
    Target target = createTarget(4, 4);
    D3D11_RASTERIZER_DESC noCulling{};
    noCulling.FillMode = D3D11_FILL_SOLID;
    noCulling.CullMode = D3D11_CULL_NONE;
    noCulling.DepthClipEnable = TRUE;
    applyRasterizer(noCulling);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = matrixPixelShader(c.before, c.declaration);
        ID3DBlob* code = nullptr;
        ID3DBlob* errors = nullptr;
        ASSERT_EQ(D3DCompile(source.c_str(), source.size(), "matrix.hlsl", nullptr, nullptr, "main", "ps_5_0", c.flags,
                             0, &code, &errors),
                  S_OK);
        ComRef<ID3DBlob> codeRef = ComRef<ID3DBlob>::adopt(code);
        ComRef<ID3DBlob> errorRef = ComRef<ID3DBlob>::adopt(errors);
        ID3D11PixelShader* pixel = nullptr;
        ASSERT_EQ(device->CreatePixelShader(code->GetBufferPointer(), code->GetBufferSize(), nullptr, &pixel), S_OK);
        ComRef<ID3D11PixelShader> pixelRef = ComRef<ID3D11PixelShader>::adopt(pixel);
        ID3D11Buffer* buffer = matrices.get();
        context->PSSetConstantBuffers(0, 1, &buffer);
        drawTriangles(pixel, fullScreenQuad());
        EXPECT_EQ(readRgba8(target.texture.get())[5], c.expected);
    }
}

}  // namespace
}  // namespace d3d11_test
