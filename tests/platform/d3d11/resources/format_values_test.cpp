// Texels of the packed, shared-exponent, alpha-only, signed and block-compressed formats: each is
// uploaded as known bits, read by a shader and compared with its documented decoding.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>

#include "resource_fixture.h"

namespace d3d11_test {
namespace {

// Uploads hand-built bits in a given format and lets a shader decode them, then compares the
// result with values worked out from the format's definition. The table from texelCases feeds
// loadTexel, which uploads through viewOf, draws one pixel into a 32-bit float target and reads it
// back. Integer and stencil formats follow the same path with a uint target, since their values
// must not pass through a float. One test runs the other way and checks the bits that rendering
// stores.
class FormatValuesTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        // Culling is off, so the winding of the quad cannot make it vanish. The base SetUp has to
        // run first, because it prepares the fixture this call works on.
        applyRasterizer({D3D11_FILL_SOLID, D3D11_CULL_NONE, TRUE, 0, 0, 0, TRUE, FALSE, FALSE, FALSE});
    }
    // Texel (0, 0) of a one-block (4x4) or one-texel image of the format, as a shader's Load reads it.
    Rgba32f loadTexel(DXGI_FORMAT format, const std::vector<std::uint8_t>& bits, UINT size) {
        ComRef<ID3D11ShaderResourceView> view = viewOf(format, bits, size);
        // A 32-bit float target keeps the decoded value as it is: -1.0 from a signed format or 2.0
        // from a packed float would be clamped by a UNORM target.
        Target target = createTarget(1, 1, DXGI_FORMAT_R32G32B32A32_FLOAT);
        ID3D11ShaderResourceView* views[] = {view.get()};
        context->PSSetShaderResources(0, 1, views);
        drawQuad(pixelShaderReturning("Texture2D<float4> t : register(t0);", "t.Load(int3(0, 0, 0))").get());
        return readRgba32f(target.texture.get())[0];
    }
    // The local texture reference ends on return. The view holds its own reference to the
    // resource, so the texel data lives as long as the view.
    ComRef<ID3D11ShaderResourceView> viewOf(DXGI_FORMAT format, const std::vector<std::uint8_t>& bits, UINT size) {
        // The row pitch is the size of the whole upload, which is right only because the data is a
        // single row: one texel, or one 4x4 block of 8 or 16 bytes.
        const D3D11_SUBRESOURCE_DATA data{bits.data(), UINT(bits.size()), 0};
        ComRef<ID3D11Texture2D> texture = createTexture(textureDesc(size, size, format, D3D11_BIND_SHADER_RESOURCE), &data);
        return createShaderResourceView(texture.get());
    }
};

// Copies the low bytes first, as the formats lay out their bits in memory on a little-endian
// machine: 0xFAA0 with a count of 2 gives A0 FA. The count must not exceed 4, the size of the
// value.
std::vector<std::uint8_t> bytesOf(std::uint32_t value, size_t count = 4) {
    std::vector<std::uint8_t> bytes(count);
    std::memcpy(bytes.data(), &value, count);
    return bytes;
}

// A 128-bit block assembled from fields written from bit 0 upwards.
struct BitWriter {
    // The block must start as zeros because put only sets bits. Whatever is never written, such as
    // the index fields, stays 0.
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(16, 0);
    UINT position = 0;
    // Appends the low bits of value, lowest first, and returns the writer so that calls can be
    // chained. The fields of one block must not add up to more than 128 bits.
    BitWriter& put(std::uint32_t value, UINT bits) {
        for (UINT i = 0; i < bits; ++i, ++position) {
            if (value >> i & 1) bytes[position / 8] |= std::uint8_t(1u << (position % 8));
        }
        return *this;
    }
};

struct TexelCase {
    const char* name;
    DXGI_FORMAT format;
    std::vector<std::uint8_t> bits;
    UINT size;  // 4 for a block, 1 for a texel
    Rgba32f expected;
    // Zero demands an exact match, for values that a float holds exactly. Interpolated blocks are
    // allowed one step of their 8-bit range.
    float tolerance;
};

std::vector<TexelCase> texelCases() {
    // BC7 mode 6: one subset, 7-bit RGBA endpoints with a p-bit each; equal endpoints decode to
    // themselves, (c << 1 | p) per channel, whatever the indices.
    BitWriter bc7;
    // The position of the lowest set bit gives the mode: six zeros and then a one, 7 bits in all.
    bc7.put(1u << 6, 7);
    // Each channel is stored for both endpoints before the next channel begins. With the p-bit of
    // 1, 127 becomes 255, 0 becomes 1 and 63 becomes 127, which are the expected values over 255.
    for (std::uint32_t channel : {127u, 0u, 63u, 127u}) bc7.put(channel, 7).put(channel, 7);
    bc7.put(1, 1).put(1, 1);
    // BC6H mode 11: one region, 10-bit endpoints, no deltas; an unsigned endpoint of 495 becomes
    // half 1.0 ((495 << 6 | 32) * 31 >> 6 == 0x3C00) and 0 stays 0.
    BitWriter bc6;
    bc6.put(0x03, 5);
    // Red, green and blue of one endpoint come before those of the other. The 5 mode bits and 60
    // endpoint bits leave 63 index bits at zero.
    for (int endpoint = 0; endpoint < 2; ++endpoint) bc6.put(495, 10).put(0, 10).put(495, 10);
    // BC4: red0 200 > red1 100 selects eight steps; index 2 is (6 * 200 + 100) / 7.
    const std::vector<std::uint8_t> bc4{200, 100, 0x02, 0, 0, 0, 0, 0};
    // BC4 signed: red0 127 is 1.0 and red1 -127 is -1.0; index 1 picks red1.
    const std::vector<std::uint8_t> bc4Signed{0x7f, 0x81, 0x01, 0, 0, 0, 0, 0};
    // BC5: red as the unsigned BC4 block above; green 51 at index 0.
    std::vector<std::uint8_t> bc5 = bc4;
    // The green block follows the red one, making 16 bytes. Its first endpoint is 51, and 51 / 255
    // is the expected 0.2.
    for (std::uint8_t byte : {51, 0, 0, 0, 0, 0, 0, 0}) bc5.push_back(byte);

    // R11G11B10: float11 1.0 (exponent 15), 0.5 (14) and float10 2.0 (16), no sign bits.
    const std::uint32_t r11g11b10 = (15u << 6) | (14u << 6) << 11 | (16u << 5) << 22;
    // R9G9B9E5: exponent 16 scales the 9-bit mantissas by 2^(16 - 15 - 9).
    const std::uint32_t rgb9e5 = 256u | 64u << 9 | 384u << 18 | 16u << 27;
    // Channels that a format lacks read as 0 for colour and 1 for alpha; A8 has only alpha, so its
    // colour is 0. In the signed rows 0x80 is -128, which clamps to -1.0 just as 0x81 (-127)
    // decodes to it.
    return {
        {"R11G11B10_FLOAT", DXGI_FORMAT_R11G11B10_FLOAT, bytesOf(r11g11b10), 1, {1.0f, 0.5f, 2.0f, 1.0f}, 0.0f},
        {"R10G10B10A2_UNORM", DXGI_FORMAT_R10G10B10A2_UNORM, bytesOf(1023u | 341u << 20 | 2u << 30), 1,
         {1.0f, 0.0f, 341.0f / 1023.0f, 2.0f / 3.0f}, 1e-6f},
        {"R9G9B9E5_SHAREDEXP", DXGI_FORMAT_R9G9B9E5_SHAREDEXP, bytesOf(rgb9e5), 1, {1.0f, 0.25f, 1.5f, 1.0f}, 0.0f},
        {"B5G6R5_UNORM", DXGI_FORMAT_B5G6R5_UNORM, bytesOf(31u << 11 | 21u << 5, 2), 1, {1.0f, 1.0f / 3.0f, 0.0f, 1.0f},
         1e-6f},
        {"B5G5R5A1_UNORM", DXGI_FORMAT_B5G5R5A1_UNORM, bytesOf(1u << 15 | 31u << 5 | 16u, 2), 1,
         {0.0f, 1.0f, 16.0f / 31.0f, 1.0f}, 1e-6f},
        {"A8_UNORM", DXGI_FORMAT_A8_UNORM, {102}, 1, {0.0f, 0.0f, 0.0f, 0.4f}, 1e-6f},
        {"R8G8B8A8_SNORM", DXGI_FORMAT_R8G8B8A8_SNORM, {0x7f, 0x81, 0x80, 0x00}, 1, {1.0f, -1.0f, -1.0f, 0.0f}, 0.0f},
        {"R16G16_SNORM", DXGI_FORMAT_R16G16_SNORM, {0xff, 0x7f, 0x01, 0x80}, 1, {1.0f, -1.0f, 0.0f, 1.0f}, 0.0f},
        {"BC4_UNORM", DXGI_FORMAT_BC4_UNORM, bc4, 4, {1300.0f / 7.0f / 255.0f, 0.0f, 0.0f, 1.0f}, 1.0f / 255.0f},
        {"BC4_SNORM", DXGI_FORMAT_BC4_SNORM, bc4Signed, 4, {-1.0f, 0.0f, 0.0f, 1.0f}, 1.0f / 127.0f},
        {"BC5_UNORM", DXGI_FORMAT_BC5_UNORM, bc5, 4, {1300.0f / 7.0f / 255.0f, 0.2f, 0.0f, 1.0f}, 1.0f / 255.0f},
        {"BC6H_UF16", DXGI_FORMAT_BC6H_UF16, bc6.bytes, 4, {1.0f, 0.0f, 1.0f, 1.0f}, 0.0f},
        {"BC7_UNORM", DXGI_FORMAT_BC7_UNORM, bc7.bytes, 4, {1.0f, 1.0f / 255.0f, 127.0f / 255.0f, 1.0f}, 1e-6f},
    };
}

TEST_F(FormatValuesTest, EachFormatDecodesKnownBitsToTheirDocumentedValues) {
    for (const TexelCase& test : texelCases()) {
        SCOPED_TRACE(test.name);
        const Rgba32f texel = loadTexel(test.format, test.bits, test.size);
        EXPECT_NEAR(texel.r, test.expected.r, test.tolerance);
        EXPECT_NEAR(texel.g, test.expected.g, test.tolerance);
        EXPECT_NEAR(texel.b, test.expected.b, test.tolerance);
        EXPECT_NEAR(texel.a, test.expected.a, test.tolerance);
    }
}

TEST_F(FormatValuesTest, IntegerTenTenTenTwoTexelsLoadAsTheirFields) {
    ComRef<ID3D11ShaderResourceView> view =
        viewOf(DXGI_FORMAT_R10G10B10A2_UINT, bytesOf(1023u | 5u << 10 | 341u << 20 | 2u << 30), 1);
    // The target is uint as well, so the four fields arrive as whole numbers without
    // normalization.
    Target target = createTarget(1, 1, DXGI_FORMAT_R32G32B32A32_UINT);
    ID3D11ShaderResourceView* views[] = {view.get()};
    context->PSSetShaderResources(0, 1, views);
    drawQuad(pixelShader("Texture2D<uint4> t : register(t0);\n"
                         "uint4 main(float4 position : SV_Position) : SV_Target { return t.Load(int3(0, 0, 0)); }")
                 .get());
    const std::vector<std::uint8_t> bytes = readBytes(target.texture.get(), 16);
    std::uint32_t values[4];
    std::memcpy(values, bytes.data(), 16);
    EXPECT_EQ(values[0], 1023u);
    EXPECT_EQ(values[1], 5u);
    EXPECT_EQ(values[2], 341u);
    EXPECT_EQ(values[3], 2u);
}

TEST_F(FormatValuesTest, RenderingToPackedFloatAndTenBitTargetsStoresTheEncodedBits) {
    struct Case {
        DXGI_FORMAT format;
        const char* colour;
        std::uint32_t expected;
    };
    // The expected words are those that texelCases decodes, so encoding and decoding are held to
    // the same bits. For the ten-bit row, 1/3 of 1023 is 341 and 2/3 of 3 is 2.
    const Case cases[] = {
        {DXGI_FORMAT_R11G11B10_FLOAT, "float4(1.0, 0.5, 2.0, 1.0)", (15u << 6) | (14u << 6) << 11 | (16u << 5) << 22},
        {DXGI_FORMAT_R10G10B10A2_UNORM, "float4(1.0, 0.0, 1.0 / 3.0, 2.0 / 3.0)", 1023u | 341u << 20 | 2u << 30},
    };
    for (const Case& test : cases) {
        Target target = createTarget(2, 2, test.format);
        drawQuad(pixelShaderReturning("", test.colour).get());
        const std::vector<std::uint8_t> bytes = readBytes(target.texture.get(), 4);
        std::uint32_t texel = 0;
        // Only the first texel is compared; the quad gives one constant colour.
        std::memcpy(&texel, bytes.data(), 4);
        EXPECT_EQ(texel, test.expected) << "DXGI_FORMAT " << test.format;
    }
}

TEST_F(FormatValuesTest, AStencilViewReadsTheClearedStencilInGreen) {
    // Each tuple names the typeless storage, the format that clears it and the format that reads
    // its stencil plane.
    for (const auto& [storage, depth, stencil] :
         {std::tuple{DXGI_FORMAT_R24G8_TYPELESS, DXGI_FORMAT_D24_UNORM_S8_UINT, DXGI_FORMAT_X24_TYPELESS_G8_UINT},
          std::tuple{DXGI_FORMAT_R32G8X24_TYPELESS, DXGI_FORMAT_D32_FLOAT_S8X24_UINT,
                     DXGI_FORMAT_X32_TYPELESS_G8X24_UINT}}) {
        // Both bind flags are needed on one texture, because it is cleared as depth-stencil and
        // then read as a shader resource.
        ComRef<ID3D11Texture2D> texture =
            createTexture(textureDesc(2, 2, storage, D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_SHADER_RESOURCE));
        ComRef<ID3D11DepthStencilView> dsv = createDepthStencilView(texture.get(), depth);
        context->ClearDepthStencilView(dsv.get(), D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 0.25f, 0x5a);
        D3D11_SHADER_RESOURCE_VIEW_DESC desc{};
        // The format selects the plane: this one exposes the stencil, so the cleared depth of 0.25
        // plays no part in the result.
        desc.Format = stencil;
        desc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
        desc.Texture2D.MipLevels = 1;
        ComRef<ID3D11ShaderResourceView> view = createShaderResourceView(texture.get(), &desc);
        Target target = createTarget(1, 1, DXGI_FORMAT_R32G32B32A32_UINT);
        ID3D11ShaderResourceView* views[] = {view.get()};
        context->PSSetShaderResources(0, 1, views);
        drawQuad(pixelShader("Texture2D<uint2> t : register(t0);\n"
                             "uint4 main(float4 position : SV_Position) : SV_Target {\n"
                             "    return uint4(t.Load(int3(1, 1, 0)), 0, 0); }")
                     .get());
        const std::vector<std::uint8_t> bytes = readBytes(target.texture.get(), 16);
        std::uint32_t values[4];
        std::memcpy(values, bytes.data(), 16);
        // Stencil sits in the second component, and the first belongs to the typeless depth part,
        // so only green is checked.
        EXPECT_EQ(values[1], 0x5au) << "DXGI_FORMAT " << stencil;
    }
}

}  // namespace
}  // namespace d3d11_test
