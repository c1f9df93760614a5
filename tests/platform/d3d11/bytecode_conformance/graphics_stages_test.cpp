// Assembled programs of the graphics stages drawn into a 4 x 4 RGBA32F target and read back:
// vertex shaders that make their positions from SV_VertexID, pixel shaders' inputs, texture
// instructions, derivatives and discard, a geometry shader's emits and cuts, and a hull
// shader's control-point and fork phases feeding a domain shader.
#include <gtest/gtest.h>

#include <d3dcommon.h>

#include <cmath>
#include <cstring>

#include "conformance_fixture.h"
#include "dxbc_blob.h"

namespace d3d11_test {
namespace {

constexpr UINT kSize = 4;

// A triangle over the whole target from SV_VertexID, its vertex's index in TEXCOORD1.
const char kCoveringVertexShader[] = R"(vs_5_0
dcl_input_sgv v0.x, vertex_id
dcl_output_siv o0.xyzw, position
dcl_output o1.xyzw
dcl_temps 1
ieq r0.xy, v0.xxxx, l(1, 2, 0, 0)
movc o0.xy, r0.xyxx, l(3.000000, 3.000000, 0, 0), l(-1.000000, -1.000000, 0, 0)
mov o0.zw, l(0, 0, 0.500000, 1.000000)
utof o1.xyzw, v0.xxxx
ret
)";

// A pass-through pixel shader of TEXCOORD1.
const char kColourPixelShader[] = R"(ps_5_0
dcl_input_ps linear v1.xyzw
dcl_output o0.xyzw
mov o0.xyzw, v1.xyzw
ret
)";

// A pixel's centre in clip space.
float clipX(UINT x) { return (x + 0.5f) / (kSize / 2.0f) - 1.0f; }
float clipY(UINT y) { return 1.0f - (y + 0.5f) / (kSize / 2.0f); }

class GraphicsStages : public ConformanceTest {
protected:
    std::vector<Rgba32f> drawCovering(const char* pixelListing) {
        const ComRef<ID3D11VertexShader> vertex = vertexShaderOf(tpf_test::assembleBlob(kCoveringVertexShader));
        const ComRef<ID3D11PixelShader> pixel = pixelShaderOf(tpf_test::assembleBlob(pixelListing));
        if (!vertex || !pixel) return {};
        context->VSSetShader(vertex.get(), nullptr, 0);
        context->PSSetShader(pixel.get(), nullptr, 0);
        return drawWithoutVertices(kSize, kSize, 3, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    }
};

struct PixelRow {
    const char* name;
    const char* listing;
    // The colour of the pixel at (x, y).
    Rgba32f (*expected)(UINT x, UINT y);
    const char* knownFault = nullptr;
};

Words wordsOf(const std::vector<Rgba32f>& pixels) {
    Words words;
    for (const Rgba32f& p : pixels) {
        for (const float c : {p.r, p.g, p.b, p.a}) words.push_back(bitsOf(c));
    }
    return words;
}

TEST_F(GraphicsStages, PixelShaderFamilies) {
    // A 2 x 2 texture, one colour a quadrant.
    const float texels[16] = {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 0.5f};
    const D3D11_SUBRESOURCE_DATA data{texels, 32, 0};
    const ComRef<ID3D11Texture2D> texture =
        createTexture(textureDesc(2, 2, DXGI_FORMAT_R32G32B32A32_FLOAT, D3D11_BIND_SHADER_RESOURCE), &data);
    const ComRef<ID3D11ShaderResourceView> view = createShaderResourceView(texture.get());
    const ComRef<ID3D11SamplerState> sampler = createSampler(D3D11_FILTER_MIN_MAG_MIP_POINT, D3D11_TEXTURE_ADDRESS_CLAMP);
    ID3D11ShaderResourceView* views[] = {view.get()};
    ID3D11SamplerState* samplers[] = {sampler.get()};
    context->PSSetShaderResources(0, 1, views);
    context->PSSetSamplers(0, 1, samplers);

    const PixelRow rows[] = {
        {"SV_Position and a constant input", R"(ps_5_0
dcl_input_ps_siv linear noperspective v0.xy, position
dcl_input_ps constant v1.x
dcl_output o0.xyzw
mov o0.xy, v0.xyxx
mov o0.z, v1.x
mov o0.w, l(1.000000)
ret
)",
         [](UINT x, UINT y) { return Rgba32f{x + 0.5f, y + 0.5f, 0.0f, 1.0f}; }},
        {"a constant input takes the first vertex's value", R"(ps_5_0
dcl_input_ps constant v1.xyzw
dcl_output o0.xyzw
mov o0.xyzw, v1.xyzw
ret
)",
         [](UINT, UINT) { return Rgba32f{0, 0, 0, 0}; }},
        {"sample", R"(ps_5_0
dcl_sampler s0, mode_default
dcl_resource_texture2d (float,float,float,float) t0
dcl_input_ps_siv linear noperspective v0.xy, position
dcl_output o0.xyzw
dcl_temps 1
mul r0.xy, v0.xyxx, l(0.250000, 0.250000, 0, 0)
sample r0.xyzw, r0.xyxx, t0.xyzw, s0
mov o0.xyzw, r0.xyzw
ret
)",
         [](UINT x, UINT y) {
             const Rgba32f colours[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0.5f}};
             return colours[(y / 2) * 2 + x / 2];
         }},
        {"ld and resinfo", R"(ps_5_0
dcl_resource_texture2d (float,float,float,float) t0
dcl_input_ps_siv linear noperspective v0.xy, position
dcl_output o0.xyzw
dcl_temps 2
resinfo_uint r0.xy, l(0), t0.xyzw
ftou r1.xy, v0.xyxx
udiv r1.xy, null, r1.xyxx, r0.xyxx
mov r1.zw, l(0, 0, 0, 0)
ld r0.xyzw, r1.xyzw, t0.xyzw
mov o0.xyzw, r0.wzyx
ret
)",
         [](UINT x, UINT y) {
             const Rgba32f colours[4] = {{1, 0, 0, 1}, {1, 0, 1, 0}, {1, 1, 0, 0}, {0.5f, 1, 1, 1}};
             return colours[(y / 2) * 2 + x / 2];
         }},
        {"sample_l, sample_b and sample_d at the top level", R"(ps_5_0
dcl_sampler s0, mode_default
dcl_resource_texture2d (float,float,float,float) t0
dcl_input_ps_siv linear noperspective v0.xy, position
dcl_output o0.xyzw
dcl_temps 3
mul r0.xy, v0.xyxx, l(0.250000, 0.250000, 0, 0)
sample_l r1.xyzw, r0.xyxx, t0.xyzw, s0, l(0)
sample_b r2.xyzw, r0.xyxx, t0.xyzw, s0, l(0)
add r1.xyzw, r1.xyzw, r2.xyzw
sample_d r2.xyzw, r0.xyxx, t0.xyzw, s0, l(0, 0, 0, 0), l(0, 0, 0, 0)
add r1.xyzw, r1.xyzw, r2.xyzw
mul o0.xyzw, r1.xyzw, l(0.500000, 0.500000, 0.500000, 0.500000)
ret
)",
         [](UINT x, UINT y) {
             const Rgba32f colours[4] = {{1.5f, 0, 0, 1.5f}, {0, 1.5f, 0, 1.5f}, {0, 0, 1.5f, 1.5f}, {1.5f, 1.5f, 1.5f, 0.75f}};
             return colours[(y / 2) * 2 + x / 2];
         }},
        {"gather4 and gather4_po", R"(ps_5_0
dcl_sampler s0, mode_default
dcl_resource_texture2d (float,float,float,float) t0
dcl_input_ps_siv linear noperspective v0.xy, position
dcl_output o0.xyzw
dcl_temps 2
gather4 r0.xyzw, l(0.500000, 0.500000, 0, 0), t0.xyzw, s0.y
gather4_po r1.xyzw, l(0.250000, 0.250000, 0, 0), l(1, 1, 0, 0), t0.xyzw, s0.z
add o0.xyzw, r0.xyzw, r1.xyzw
ret
)",
         // Green of texels (0, 1), (1, 1), (1, 0) and (0, 0), plus blue of the texels one down and
         // right of the same footprint, which the clamp makes (1, 1) for all four.
         [](UINT, UINT) { return Rgba32f{1, 2, 2, 1}; }},
        {"ps_4_0, deriv_rtx and deriv_rty, sample_info of the rasterizer", R"(ps_4_1
dcl_input_ps_siv linear noperspective v0.xy, position
dcl_output o0.xyzw
dcl_temps 1
mul r0.xy, v0.xyxx, l(3.000000, 5.000000, 0, 0)
deriv_rtx o0.x, r0.x
deriv_rty o0.y, r0.y
sample_info_uint r0.x, rasterizer
utof o0.z, r0.x
mov o0.w, l(1.000000)
nop
ret
)",
         [](UINT, UINT) { return Rgba32f{3, 5, 1, 1}; }},
        {"derivatives", R"(ps_5_0
dcl_input_ps_siv linear noperspective v0.xy, position
dcl_output o0.xyzw
dcl_temps 1
mul r0.xy, v0.xyxx, v0.xyxx
deriv_rtx_coarse o0.x, v0.x
deriv_rty_coarse o0.y, v0.y
deriv_rtx_fine r0.x, r0.x
mov o0.z, r0.x
mov o0.w, l(1.000000)
ret
)",
         // d(x^2)/dx between the two columns of a 2 x 2 quad: (x1^2 - x0^2) = 2 * x0 + 2 with x0 even.
         [](UINT x, UINT) { return Rgba32f{1, 1, 2.0f * float(x - x % 2) + 2.0f, 1}; }},
        {"SV_IsFrontFace of a clockwise triangle", R"(ps_5_0
dcl_input_ps_sgv constant v2.x, is_front_face
dcl_output o0.xyzw
movc o0.xyzw, v2.xxxx, l(1.000000, 1.000000, 1.000000, 1.000000), l(0, 0.500000, 0, 1.000000)
ret
)",
         // The covering triangle winds counter-clockwise on screen: its back faces the viewer.
         [](UINT, UINT) { return Rgba32f{0, 0.5f, 0, 1}; }},
        {"discard", R"(ps_5_0
dcl_input_ps_siv linear noperspective v0.xy, position
dcl_output o0.xyzw
dcl_temps 1
lt r0.x, v0.x, l(2.000000)
discard_nz r0.x
mov o0.xyzw, l(1.000000, 1.000000, 1.000000, 1.000000)
ret
)",
         [](UINT x, UINT) { return x < 2 ? Rgba32f{0, 0, 0, 0} : Rgba32f{1, 1, 1, 1}; }},
    };
    for (const PixelRow& row : rows) {
        std::vector<Rgba32f> expected;
        for (UINT y = 0; y < kSize; ++y) {
            for (UINT x = 0; x < kSize; ++x) expected.push_back(row.expected(x, y));
        }
        checkRow(row.name, row.knownFault, wordsOf(expected), wordsOf(drawCovering(row.listing)));
    }
}

// The geometry shader's two ways of ending a strip: one point in, two separate triangles out
// (red in the top-left corner, green in the bottom-right), the strip cut between them. Without
// the cut the strip's joining triangles would cover the diagonal.
const char kTwoTriangles[] = R"(gs_5_0
dcl_input_siv v[1][0].xyzw, position
dcl_inputprimitive point
dcl_stream m0
dcl_outputtopology trianglestrip
dcl_output_siv o0.xyzw, position
dcl_output o1.xyzw
dcl_maxout 6
mov o1.xyzw, l(1.000000, 0, 0, 1.000000)
mov o0.xyzw, l(-1.000000, 1.000000, 0.500000, 1.000000)
emit_stream m0
mov o0.xyzw, l(0.100000, 1.000000, 0.500000, 1.000000)
emit_stream m0
mov o0.xyzw, l(-1.000000, -0.100000, 0.500000, 1.000000)
emit_stream m0
cut_stream m0
mov o1.xyzw, l(0, 1.000000, 0, 1.000000)
mov o0.xyzw, l(1.000000, -1.000000, 0.500000, 1.000000)
emit_stream m0
mov o0.xyzw, l(-0.100000, -1.000000, 0.500000, 1.000000)
emit_stream m0
mov o0.xyzw, l(1.000000, 0.100000, 0.500000, 1.000000)
)";

// The listing as shader model 4.0 writes it: gs_4_0, no stream declared, emit and cut alone.
std::string streamless(std::string listing) {
    const auto replaceAll = [&](const std::string& from, const std::string& to) {
        for (std::size_t at = listing.find(from); at != std::string::npos; at = listing.find(from, at + to.size())) {
            listing.replace(at, from.size(), to);
        }
    };
    replaceAll("gs_5_0", "gs_4_0");
    replaceAll("dcl_stream m0\n", "");
    replaceAll("emit_stream m0", "emit");
    replaceAll("cut_stream m0", "cut");
    return listing;
}

TEST_F(GraphicsStages, GeometryShaderEmitsAndCuts) {
    const struct {
        const char* name;
        const char* ending;
        bool streamless;  // shader model 4's emit and cut, without a stream register
        const char* knownFault;
    } rows[] = {
        {"emit_stream, cut_stream", "emit_stream m0\ncut_stream m0\nret\n", false, nullptr},
        {"emitThenCut_stream", "emitThenCut_stream m0\nret\n", false, nullptr},
        {"gs_4_0 emit, cut", "emit\ncut\nret\n", true, nullptr},
        {"gs_4_0 emitThenCut", "emitThenCut\nret\n", true, nullptr},
    };
    const ComRef<ID3D11VertexShader> vertex = vertexShaderOf(tpf_test::assembleBlob(kCoveringVertexShader));
    const ComRef<ID3D11PixelShader> pixel = pixelShaderOf(tpf_test::assembleBlob(R"(ps_5_0
dcl_input_ps linear v1.xyzw
dcl_output o0.xyzw
mov o0.xyzw, v1.xyzw
ret
)"));
    ASSERT_TRUE(vertex && pixel);
    std::vector<Rgba32f> expected;
    for (UINT y = 0; y < kSize; ++y) {
        for (UINT x = 0; x < kSize; ++x) {
            const float across = clipX(x) - clipY(y);
            expected.push_back(across < -0.9f  ? Rgba32f{1, 0, 0, 1}
                               : across > 0.9f ? Rgba32f{0, 1, 0, 1}
                                               : Rgba32f{0, 0, 0, 0});
        }
    }
    for (const auto& row : rows) {
        std::string listing = std::string(kTwoTriangles) + row.ending;
        if (row.streamless) listing = streamless(listing);
        const std::vector<std::uint8_t> blob = tpf_test::assembleBlob(listing);
        ID3D11GeometryShader* created = nullptr;
        std::vector<Rgba32f> pixels;
        if (device->CreateGeometryShader(blob.data(), blob.size(), nullptr, &created) == S_OK) {
            const ComRef<ID3D11GeometryShader> geometry = ComRef<ID3D11GeometryShader>::adopt(created);
            context->VSSetShader(vertex.get(), nullptr, 0);
            context->GSSetShader(geometry.get(), nullptr, 0);
            context->PSSetShader(pixel.get(), nullptr, 0);
            pixels = drawWithoutVertices(kSize, kSize, 1, D3D11_PRIMITIVE_TOPOLOGY_POINTLIST);
            context->GSSetShader(nullptr, nullptr, 0);
        }
        checkRow(row.name, row.knownFault, wordsOf(expected), wordsOf(pixels));
    }
}

// The hull shader passes the control points through and sets every tessellation factor to 1;
// the domain shader places each point by its domain coordinates and hands them on as its
// colour, so each pixel shows its own barycentric coordinates in the covering triangle.
TEST_F(GraphicsStages, HullPhasesFeedTheDomainShader) {
    const ComRef<ID3D11VertexShader> vertex = vertexShaderOf(tpf_test::assembleBlob(R"(vs_5_0
dcl_input_sgv v0.x, vertex_id
dcl_output o0.xyzw
dcl_temps 1
ieq r0.xy, v0.xxxx, l(1, 2, 0, 0)
movc o0.xy, r0.xyxx, l(3.000000, 3.000000, 0, 0), l(-1.000000, -1.000000, 0, 0)
mov o0.zw, l(0, 0, 0.500000, 1.000000)
ret
)"));
    const ComRef<ID3D11HullShader> hull = hullShaderOf(tpf_test::assembleBlob(R"(hs_5_0
hs_decls
dcl_input_control_point_count 3
dcl_output_control_point_count 3
dcl_tessellator_domain domain_tri
dcl_tessellator_partitioning partitioning_integer
dcl_tessellator_output_primitive output_triangle_cw
dcl_hs_max_tessfactor l(64.000000)
hs_control_point_phase
dcl_input vOutputControlPointID
dcl_input vicp[3][0].xyzw
dcl_output o0.xyzw
mov o0.xyzw, vicp[vOutputControlPointID][0].xyzw
ret
hs_fork_phase
dcl_output_siv o0.x, finalTriUeq0EdgeTessFactor
dcl_output_siv o1.x, finalTriVeq0EdgeTessFactor
dcl_output_siv o2.x, finalTriWeq0EdgeTessFactor
dcl_output_siv o3.x, finalTriInsideTessFactor
mov o0.x, l(1.000000)
mov o1.x, l(1.000000)
mov o2.x, l(1.000000)
mov o3.x, l(1.000000)
ret
)"));
    const ComRef<ID3D11DomainShader> domain = domainShaderOf(tpf_test::assembleBlob(R"(ds_5_0
dcl_input_control_point_count 3
dcl_tessellator_domain domain_tri
dcl_input vDomain.xyz
dcl_input vicp[3][0].xyzw
dcl_output_siv o0.xyzw, position
dcl_output o1.xyzw
dcl_temps 1
mul r0.xyzw, vDomain.yyyy, vicp[1][0].xyzw
mad r0.xyzw, vicp[0][0].xyzw, vDomain.xxxx, r0.xyzw
mad o0.xyzw, vicp[2][0].xyzw, vDomain.zzzz, r0.xyzw
mov o1.xyz, vDomain.xyzx
mov o1.w, l(1.000000)
ret
)"));
    const ComRef<ID3D11PixelShader> pixel = pixelShaderOf(tpf_test::assembleBlob(R"(ps_5_0
dcl_input_ps linear v1.xyzw
dcl_output o0.xyzw
mov o0.xyzw, v1.xyzw
ret
)"));
    ASSERT_TRUE(vertex && hull && domain && pixel);
    context->VSSetShader(vertex.get(), nullptr, 0);
    context->HSSetShader(hull.get(), nullptr, 0);
    context->DSSetShader(domain.get(), nullptr, 0);
    context->PSSetShader(pixel.get(), nullptr, 0);
    const std::vector<Rgba32f> pixels =
        drawWithoutVertices(kSize, kSize, 3, D3D11_PRIMITIVE_TOPOLOGY_3_CONTROL_POINT_PATCHLIST);
    ASSERT_EQ(pixels.size(), kSize * kSize);
    for (UINT y = 0; y < kSize; ++y) {
        for (UINT x = 0; x < kSize; ++x) {
            // Weights of (-1, -1), (3, -1) and (-1, 3) at the pixel's centre.
            const float second = (clipX(x) + 1) / 4, third = (clipY(y) + 1) / 4, first = 1 - second - third;
            const Rgba32f p = pixels[y * kSize + x];
            EXPECT_NEAR(p.r, first, 1e-5) << x << ", " << y;
            EXPECT_NEAR(p.g, second, 1e-5) << x << ", " << y;
            EXPECT_NEAR(p.b, third, 1e-5) << x << ", " << y;
            EXPECT_EQ(p.a, 1.0f) << x << ", " << y;
        }
    }
}

// Instances of the vertex shader and of the geometry shader: the second of each is moved half
// the target to the right and draws over the first there, in a colour of its own.
TEST_F(GraphicsStages, InstanceIdentifiersReachTheVertexAndGeometryStages) {
    const ComRef<ID3D11VertexShader> instancedVertex = vertexShaderOf(tpf_test::assembleBlob(R"(vs_5_0
dcl_input_sgv v0.x, vertex_id
dcl_input_sgv v1.x, instance_id
dcl_output_siv o0.xyzw, position
dcl_output o1.xyzw
dcl_temps 2
ieq r0.xy, v0.xxxx, l(1, 2, 0, 0)
movc r0.xy, r0.xyxx, l(3.000000, 3.000000, 0, 0), l(-1.000000, -1.000000, 0, 0)
utof r1.x, v1.x
add o0.x, r0.x, r1.x
mov o0.y, r0.y
mov o0.zw, l(0, 0, 0.500000, 1.000000)
mov o1.xzw, l(1.000000, 0, 0, 1.000000)
mov o1.y, r1.x
ret
)"));
    const ComRef<ID3D11VertexShader> pointVertex = vertexShaderOf(tpf_test::assembleBlob(kCoveringVertexShader));
    const ComRef<ID3D11GeometryShader> instancedGeometry = geometryShaderOf(tpf_test::assembleBlob(R"(gs_5_0
dcl_input_siv v[1][0].xyzw, position
dcl_inputprimitive point
dcl_stream m0
dcl_outputtopology trianglestrip
dcl_output_siv o0.xyzw, position
dcl_output o1.xyzw
dcl_gsinstances 2
dcl_maxout 3
dcl_input vGSInstanceID
dcl_temps 1
utof r0.x, vGSInstanceID
mov o1.xzw, l(1.000000, 0, 0, 1.000000)
mov o1.y, r0.x
add o0.x, r0.x, l(-1.000000)
mov o0.yzw, l(0, -1.000000, 0.500000, 1.000000)
emit_stream m0
mov o1.xzw, l(1.000000, 0, 0, 1.000000)
mov o1.y, r0.x
add o0.x, r0.x, l(3.000000)
mov o0.yzw, l(0, -1.000000, 0.500000, 1.000000)
emit_stream m0
mov o1.xzw, l(1.000000, 0, 0, 1.000000)
mov o1.y, r0.x
add o0.x, r0.x, l(-1.000000)
mov o0.yzw, l(0, 3.000000, 0.500000, 1.000000)
emit_stream m0
cut_stream m0
ret
)"));
    const ComRef<ID3D11PixelShader> pixel = pixelShaderOf(tpf_test::assembleBlob(kColourPixelShader));
    ASSERT_TRUE(instancedVertex && pointVertex && instancedGeometry && pixel);
    std::vector<Rgba32f> expected;
    for (UINT y = 0; y < kSize; ++y) {
        for (UINT x = 0; x < kSize; ++x) expected.push_back(x < kSize / 2 ? Rgba32f{1, 0, 0, 1} : Rgba32f{1, 1, 0, 1});
    }
    context->PSSetShader(pixel.get(), nullptr, 0);

    context->VSSetShader(instancedVertex.get(), nullptr, 0);
    checkRow("SV_InstanceID", nullptr, wordsOf(expected),
             wordsOf(drawWithoutVertices(kSize, kSize, 3, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST, 2)));

    context->VSSetShader(pointVertex.get(), nullptr, 0);
    context->GSSetShader(instancedGeometry.get(), nullptr, 0);
    checkRow("SV_GSInstanceID", nullptr, wordsOf(expected),
             wordsOf(drawWithoutVertices(kSize, kSize, 1, D3D11_PRIMITIVE_TOPOLOGY_POINTLIST)));
}

// A hull shader whose fork phase runs once per edge, then a join phase with a patch constant
// of its own.
const char kInstancedForkHull[] = R"(hs_5_0
hs_decls
dcl_input_control_point_count 3
dcl_output_control_point_count 3
dcl_tessellator_domain domain_tri
dcl_tessellator_partitioning partitioning_integer
dcl_tessellator_output_primitive output_triangle_cw
dcl_hs_max_tessfactor l(64.000000)
hs_fork_phase
dcl_hs_fork_phase_instance_count 3
dcl_input vForkInstanceID
dcl_output_siv o0.x, finalTriUeq0EdgeTessFactor
dcl_output_siv o1.x, finalTriVeq0EdgeTessFactor
dcl_output_siv o2.x, finalTriWeq0EdgeTessFactor
dcl_indexrange o0.x, 3
dcl_temps 1
mov r0.x, vForkInstanceID
mov o[r0.x + 0].x, l(1.000000)
ret
hs_join_phase
dcl_output_siv o3.x, finalTriInsideTessFactor
dcl_output o4.x
mov o3.x, l(1.000000)
mov o4.x, l(0.250000)
ret
)";

// A join phase after the fork phase writes a patch constant of its own, which the domain shader
// reads as its colour; the fork phase runs once per edge factor through its instance count. The
// patch constant is read from vpc4 after a control-point input, with the hull shader passing its
// control points on implicitly and through a control-point phase of its own.
TEST_F(GraphicsStages, JoinPhasePatchConstantsReachTheDomainShader) {
    const ComRef<ID3D11VertexShader> vertex = vertexShaderOf(tpf_test::assembleBlob(R"(vs_5_0
dcl_input_sgv v0.x, vertex_id
dcl_output o0.xyzw
dcl_temps 1
ieq r0.xy, v0.xxxx, l(1, 2, 0, 0)
movc o0.xy, r0.xyxx, l(3.000000, 3.000000, 0, 0), l(-1.000000, -1.000000, 0, 0)
mov o0.zw, l(0, 0, 0.500000, 1.000000)
ret
)"));
    const std::vector<std::uint8_t> domainCode = tpf_test::assembleBlob(R"(ds_5_0
dcl_input_control_point_count 3
dcl_tessellator_domain domain_tri
dcl_input vDomain.xyz
dcl_input vicp[3][0].xyzw
dcl_input vpc4.x
dcl_output_siv o0.xyzw, position
dcl_output o1.xyzw
dcl_temps 1
mul r0.xyzw, vDomain.yyyy, vicp[1][0].xyzw
mad r0.xyzw, vicp[0][0].xyzw, vDomain.xxxx, r0.xyzw
mad o0.xyzw, vicp[2][0].xyzw, vDomain.zzzz, r0.xyzw
mov o1.x, vpc4.x
mov o1.yzw, l(0, 0, 0, 1.000000)
ret
)");
    const ComRef<ID3D11PixelShader> pixel = pixelShaderOf(tpf_test::assembleBlob(kColourPixelShader));
    ID3D11DomainShader* domain = nullptr;
    ASSERT_EQ(device->CreateDomainShader(domainCode.data(), domainCode.size(), nullptr, &domain), S_OK);
    const ComRef<ID3D11DomainShader> domainRef = ComRef<ID3D11DomainShader>::adopt(domain);
    ASSERT_TRUE(vertex && pixel);
    const std::string tessFactor = "dcl_hs_max_tessfactor l(64.000000)\n";
    std::string copyingHull = kInstancedForkHull;
    copyingHull.insert(copyingHull.find(tessFactor) + tessFactor.size(), R"(hs_control_point_phase
dcl_input vOutputControlPointID
dcl_input vicp[3][0].xyzw
dcl_output o0.xyzw
mov o0.xyzw, vicp[vOutputControlPointID][0].xyzw
ret
)");
    // Without a control-point phase the input control points are passed through; the input
    // signature (which fxc writes from the patch's type) names them.
    const std::string forkInputs = "dcl_input vForkInstanceID\n";
    std::string passingHull = kInstancedForkHull;
    passingHull.insert(passingHull.find(forkInputs) + forkInputs.size(), "dcl_input vicp[3][0].xyzw\n");
    const struct {
        const char* name;
        const char* knownFault;
        std::string hull;
    } rows[] = {
        {"hs_join_phase, vpc", nullptr, passingHull},
        {"hs_join_phase, vpc, hs_control_point_phase", nullptr, copyingHull},
    };
    const std::vector<Rgba32f> expected(kSize * kSize, Rgba32f{0.25f, 0, 0, 1});
    for (const auto& row : rows) {
        const ComRef<ID3D11HullShader> hull = hullShaderOf(tpf_test::assembleBlob(row.hull));
        ASSERT_TRUE(hull) << row.name;
        context->VSSetShader(vertex.get(), nullptr, 0);
        context->HSSetShader(hull.get(), nullptr, 0);
        context->DSSetShader(domain, nullptr, 0);
        context->PSSetShader(pixel.get(), nullptr, 0);
        const std::vector<Rgba32f> pixels =
            drawWithoutVertices(kSize, kSize, 3, D3D11_PRIMITIVE_TOPOLOGY_3_CONTROL_POINT_PATCHLIST);
        context->HSSetShader(nullptr, nullptr, 0);
        context->DSSetShader(nullptr, nullptr, 0);
        checkRow(row.name, row.knownFault, wordsOf(expected), wordsOf(pixels));
    }
}

// A vertex shader of an input layout: a float position and an unsigned integer attribute from
// one vertex buffer, matched to the blob's input signature by semantic.
TEST_F(GraphicsStages, VertexShaderReadsAnInputLayout) {
    tpf_test::BlobOptions options;
    options.semantics = {{"v0", "POSITION", 0, 0}, {"v1", "BLENDINDICES", 0, D3D_REGISTER_COMPONENT_UINT32}};
    const std::vector<std::uint8_t> vertexCode = tpf_test::assembleBlob(R"(vs_5_0
dcl_input v0.xy
dcl_input v1.x
dcl_output_siv o0.xyzw, position
dcl_output o1.xyzw
mov o0.xy, v0.xyxx
mov o0.zw, l(0, 0, 0.500000, 1.000000)
utof o1.xyzw, v1.xxxx
ret
)",
                                                                        options);
    const ComRef<ID3D11VertexShader> vertex = vertexShaderOf(vertexCode);
    const ComRef<ID3D11PixelShader> pixel = pixelShaderOf(tpf_test::assembleBlob(kColourPixelShader));
    ASSERT_TRUE(vertex && pixel);
    const D3D11_INPUT_ELEMENT_DESC elements[] = {
        {"POSITION", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"BLENDINDICES", 0, DXGI_FORMAT_R32_UINT, 0, 8, D3D11_INPUT_PER_VERTEX_DATA, 0}};
    ID3D11InputLayout* layout = nullptr;
    ASSERT_EQ(device->CreateInputLayout(elements, 2, vertexCode.data(), vertexCode.size(), &layout), S_OK);
    const ComRef<ID3D11InputLayout> layoutRef = ComRef<ID3D11InputLayout>::adopt(layout);
    struct Point {
        float x, y;
        std::uint32_t index;
    };
    const Point points[3] = {{-1, -1, 7}, {3, -1, 7}, {-1, 3, 7}};
    const ComRef<ID3D11Buffer> buffer = createBuffer(D3D11_BIND_VERTEX_BUFFER, sizeof points, points);
    const UINT stride = sizeof(Point), offset = 0;
    ID3D11Buffer* vertices = buffer.get();
    context->IASetVertexBuffers(0, 1, &vertices, &stride, &offset);
    context->VSSetShader(vertex.get(), nullptr, 0);
    context->PSSetShader(pixel.get(), nullptr, 0);

    Target target = createTarget(kSize, kSize, DXGI_FORMAT_R32G32B32A32_FLOAT);
    D3D11_RASTERIZER_DESC rasterizer{};
    rasterizer.FillMode = D3D11_FILL_SOLID;
    rasterizer.CullMode = D3D11_CULL_NONE;
    rasterizer.DepthClipEnable = TRUE;
    applyRasterizer(rasterizer);
    context->IASetInputLayout(layout);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    context->Draw(3, 0);
    const std::vector<Rgba32f> expected(kSize * kSize, Rgba32f{7, 7, 7, 7});
    checkRow("an integer attribute", nullptr, wordsOf(expected), wordsOf(readRgba32f(target.texture.get())));
}

// A geometry shader's output vertices and instances, at and past their limits.
TEST_F(GraphicsStages, GeometryShaderLimits) {
    const std::string listing = std::string(kTwoTriangles) + "emit_stream m0\ncut_stream m0\nret\n";
    const struct {
        const char* from;
        const char* to;
        HRESULT expected;
    } kRows[] = {
        {"dcl_maxout 6", "dcl_maxout 1024", S_OK},
        {"dcl_maxout 6", "dcl_maxout 1025", E_INVALIDARG},
        {"dcl_maxout 6", "dcl_maxout 6\ndcl_gsinstances 32", S_OK},
        {"dcl_maxout 6", "dcl_maxout 6\ndcl_gsinstances 33", E_INVALIDARG},
    };
    for (const auto& row : kRows) {
        std::string changed = listing;
        changed.replace(changed.find(row.from), std::strlen(row.from), row.to);
        const std::vector<std::uint8_t> blob = tpf_test::assembleBlob(changed);
        ID3D11GeometryShader* shader = nullptr;
        EXPECT_EQ(device->CreateGeometryShader(blob.data(), blob.size(), nullptr, &shader), row.expected) << row.to;
        if (shader) shader->Release();
    }
}

// A fork phase of more instances than a patch has constants is refused.
TEST_F(GraphicsStages, HullPhaseInstanceLimit) {
    std::string listing = kInstancedForkHull;
    const std::string count = "dcl_hs_fork_phase_instance_count 3";
    listing.replace(listing.find(count), count.size(), "dcl_hs_fork_phase_instance_count 33");
    const std::vector<std::uint8_t> blob = tpf_test::assembleBlob(listing);
    ID3D11HullShader* shader = nullptr;
    EXPECT_EQ(device->CreateHullShader(blob.data(), blob.size(), nullptr, &shader), E_INVALIDARG);
    EXPECT_EQ(shader, nullptr);
}

// Outputs beside the first render target: a second target written through o1, and a clip
// distance from the vertex shader that removes the left half of the covering triangle.
TEST_F(GraphicsStages, SecondRenderTargetAndClipDistance) {
    const ComRef<ID3D11VertexShader> vertex = vertexShaderOf(tpf_test::assembleBlob(R"(vs_5_0
dcl_input_sgv v0.x, vertex_id
dcl_output_siv o0.xyzw, position
dcl_output_siv o1.x, clip_distance
dcl_temps 1
ieq r0.xy, v0.xxxx, l(1, 2, 0, 0)
movc r0.xy, r0.xyxx, l(3.000000, 3.000000, 0, 0), l(-1.000000, -1.000000, 0, 0)
mov o0.xy, r0.xyxx
mov o0.zw, l(0, 0, 0.500000, 1.000000)
mov o1.x, r0.x
ret
)"));
    const ComRef<ID3D11PixelShader> pixel = pixelShaderOf(tpf_test::assembleBlob(R"(ps_5_0
dcl_output o0.xyzw
dcl_output o1.xyzw
mov o0.xyzw, l(1.000000, 0, 0, 1.000000)
mov o1.xyzw, l(0, 0, 1.000000, 0.500000)
ret
)"));
    ASSERT_TRUE(vertex && pixel);
    Target first = createTarget(kSize, kSize, DXGI_FORMAT_R32G32B32A32_FLOAT);
    Target second = createTarget(kSize, kSize, DXGI_FORMAT_R32G32B32A32_FLOAT);
    ID3D11RenderTargetView* views[] = {first.view.get(), second.view.get()};
    const float clear[4] = {0, 0, 0, 0};
    for (ID3D11RenderTargetView* view : views) context->ClearRenderTargetView(view, clear);
    context->OMSetRenderTargets(2, views, nullptr);
    D3D11_RASTERIZER_DESC rasterizer{};
    rasterizer.FillMode = D3D11_FILL_SOLID;
    rasterizer.CullMode = D3D11_CULL_NONE;
    rasterizer.DepthClipEnable = TRUE;
    applyRasterizer(rasterizer);
    context->IASetInputLayout(nullptr);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    context->VSSetShader(vertex.get(), nullptr, 0);
    context->PSSetShader(pixel.get(), nullptr, 0);
    context->Draw(3, 0);
    std::vector<Rgba32f> expectedFirst, expectedSecond;
    for (UINT y = 0; y < kSize; ++y) {
        for (UINT x = 0; x < kSize; ++x) {
            const bool kept = clipX(x) > 0;
            expectedFirst.push_back(kept ? Rgba32f{1, 0, 0, 1} : Rgba32f{0, 0, 0, 0});
            expectedSecond.push_back(kept ? Rgba32f{0, 0, 1, 0.5f} : Rgba32f{0, 0, 0, 0});
        }
    }
    checkRow("o1 into the second target, SV_ClipDistance", nullptr, wordsOf(expectedFirst),
             wordsOf(readRgba32f(first.texture.get())));
    checkRow("the second target", nullptr, wordsOf(expectedSecond), wordsOf(readRgba32f(second.texture.get())));
}

// A pixel shader's oDepth replaces the rasterized depth in the depth buffer.
TEST_F(GraphicsStages, DepthOutput) {
    const ComRef<ID3D11VertexShader> vertex = vertexShaderOf(tpf_test::assembleBlob(kCoveringVertexShader));
    const ComRef<ID3D11PixelShader> pixel = pixelShaderOf(tpf_test::assembleBlob(R"(ps_5_0
dcl_input_ps_siv linear noperspective v0.xy, position
dcl_output o0.xyzw
dcl_output oDepth
mov o0.xyzw, l(1.000000, 1.000000, 1.000000, 1.000000)
mul oDepth, v0.x, l(0.125000)
ret
)"));
    ASSERT_TRUE(vertex && pixel);
    Target target = createTarget(kSize, kSize, DXGI_FORMAT_R32G32B32A32_FLOAT);
    const ComRef<ID3D11Texture2D> depth = createTexture(
        textureDesc(kSize, kSize, DXGI_FORMAT_R32_TYPELESS, D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_SHADER_RESOURCE));
    const ComRef<ID3D11DepthStencilView> depthView = createDepthStencilView(depth.get(), DXGI_FORMAT_D32_FLOAT);
    context->ClearDepthStencilView(depthView.get(), D3D11_CLEAR_DEPTH, 1.0f, 0);
    ID3D11RenderTargetView* views[] = {target.view.get()};
    context->OMSetRenderTargets(1, views, depthView.get());
    D3D11_RASTERIZER_DESC rasterizer{};
    rasterizer.FillMode = D3D11_FILL_SOLID;
    rasterizer.CullMode = D3D11_CULL_NONE;
    rasterizer.DepthClipEnable = TRUE;
    applyRasterizer(rasterizer);
    context->IASetInputLayout(nullptr);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    context->VSSetShader(vertex.get(), nullptr, 0);
    context->PSSetShader(pixel.get(), nullptr, 0);
    context->Draw(3, 0);
    context->OMSetRenderTargets(0, nullptr, nullptr);
    const std::vector<std::uint8_t> bytes = readBytes(depth.get(), 4);
    ASSERT_EQ(bytes.size(), kSize * kSize * 4);
    Words expected, actual(kSize * kSize);
    std::memcpy(actual.data(), bytes.data(), bytes.size());
    for (UINT y = 0; y < kSize; ++y) {
        for (UINT x = 0; x < kSize; ++x) expected.push_back(bitsOf((x + 0.5f) * 0.125f));
    }
    checkRow("oDepth", nullptr, expected, actual);
}

}  // namespace
}  // namespace d3d11_test
