// The tests' assembler against words worked out by hand from the token format, so that
// bytecode made with it means what its listing says.
#include <gtest/gtest.h>

#include <d3dcommon.h>

#include <vector>

#include "dxbc_blob.h"
#include "hlsl/dxbc_container.h"
#include "hlsl/rdef_part.h"
#include "hlsl/signature_part.h"
#include "tpf_assembler.h"

namespace {

using Words = std::vector<std::uint32_t>;

struct EncodingCase {
    const char* line;
    Words words;
};

const EncodingCase kEncodings[] = {
    {"mov o0.xyzw, v0.xyzw", {0x05000036, 0x001020F2, 0, 0x00101E46, 0}},
    {"add_sat r0.xy, -r1.xxxx, |cb0[2].yzwx|",
     {0x0A002000, 0x00100032, 0, 0x80100006, 0x41, 1, 0x80208396, 0x81, 0, 2}},
    {"dp4 r0.x, cb0[r1.w + 3].xyzw, l(1.000000, 0, -1, 0x3f000000)",
     {0x0D000011, 0x00100012, 0, 0x06208E46, 0, 3, 0x0010003A, 1, 0x00004002, 0x3F800000, 0, 0xFFFFFFFF,
      0x3F000000}},
    {"mov r0.x, x2[r1.y].x", {0x07000036, 0x00100012, 0, 0x0420300A, 2, 0x0010001A, 1}},
    {"if_nz r0.x", {0x0304001F, 0x0010000A, 0}},
    {"breakc_z r3.w", {0x03000003, 0x0010003A, 3}},
    {"sample_indexable(texture2d)(float,float,float,float) r0.xyzw, v1.xyxx, t0.xyzw, s0",
     {0x8B000045, 0x800000C2, 0x00155543, 0x001000F2, 0, 0x00101046, 1, 0x00107E46, 0, 0x00106000, 0}},
    {"ld_aoffimmi(-1,2,0) r0.xyzw, r1.xyzw, t0.xyzw",
     {0x8800002D, 0x00005E01, 0x001000F2, 0, 0x00100E46, 1, 0x00107E46, 0}},
    {"resinfo_uint r0.xy, l(0), t1.xyzw", {0x0700103D, 0x00100032, 0, 0x00004001, 0, 0x00107E46, 1}},
    {"mov o0.xyzw, v[2][1].xyzw", {0x06000036, 0x001020F2, 0, 0x00201E46, 2, 1}},
    {"store_raw u0.x, r0.x, l(7)", {0x070000A6, 0x0011E012, 0, 0x0010000A, 0, 0x00004001, 7}},
    {"imm_atomic_iadd r0.x, u1, l(0), l(1)",
     {0x090000B4, 0x00100012, 0, 0x0011E000, 1, 0x00004001, 0, 0x00004001, 1}},
    {"sync_g_t", {0x010018BE}},
    {"sync_uglobal", {0x010040BE}},
    {"emit_stream m0", {0x03000075, 0x00110000, 0}},
    {"dcl_globalFlags refactoringAllowed | enableRawAndStructuredBuffers", {0x0100486A}},
    {"dcl_constantbuffer cb0[4], dynamicIndexed", {0x04000859, 0x00208E46, 0, 4}},
    {"dcl_sampler s2, mode_comparison", {0x0300085A, 0x00106000, 2}},
    {"dcl_resource_texture2d (float,float,float,float) t3", {0x04001858, 0x00107000, 3, 0x5555}},
    {"dcl_resource_texture2dms(4) (uint,uint,uint,uint) t0", {0x04042058, 0x00107000, 0, 0x4444}},
    {"dcl_resource_structured t1, 16", {0x040000A2, 0x00107000, 1, 16}},
    {"dcl_uav_typed_texture2d_glc (sint,sint,sint,sint) u2", {0x0401189C, 0x0011E000, 2, 0x3333}},
    {"dcl_uav_structured_opc u0, 4", {0x0480009E, 0x0011E000, 0, 4}},
    {"dcl_tgsm_raw g0, 1024", {0x0400009F, 0x0011F000, 0, 1024}},
    {"dcl_tgsm_structured g1, 4, 64", {0x050000A0, 0x0011F000, 1, 4, 64}},
    {"dcl_temps 3", {0x02000068, 3}},
    {"dcl_indexableTemp x1[8], 4", {0x04000069, 1, 8, 4}},
    {"dcl_thread_group 8, 4, 1", {0x0400009B, 8, 4, 1}},
    {"dcl_input v2.xy", {0x0300005F, 0x00101032, 2}},
    {"dcl_input vThreadID.xyz", {0x0200005F, 0x00020072}},
    {"dcl_input vPrim", {0x0200005F, 0x0000B001}},
    {"dcl_input_sgv v1.x, vertex_id", {0x04000060, 0x00101012, 1, 6}},
    {"dcl_input_ps constant v1.x", {0x03000862, 0x00101012, 1}},
    {"dcl_input_ps_siv linear noperspective v0.xy, position", {0x04002064, 0x00101032, 0, 1}},
    {"dcl_output_siv o0.xyzw, position", {0x04000067, 0x001020F2, 0, 1}},
    {"dcl_output oDepth", {0x02000065, 0x0000C001}},
    {"dcl_inputprimitive triangle", {0x0100185D}},
    {"dcl_inputprimitive patch3", {0x0100505D}},
    {"dcl_outputtopology trianglestrip", {0x0100285C}},
    {"dcl_maxout 3", {0x0200005E, 3}},
    {"dcl_gsinstances 2", {0x020000CE, 2}},
    {"dcl_input_control_point_count 3", {0x01001893}},
    {"dcl_tessellator_domain domain_quad", {0x01001895}},
    {"dcl_tessellator_partitioning partitioning_fractional_odd", {0x01001896}},
    {"dcl_tessellator_output_primitive output_triangle_cw", {0x01001897}},
    {"dcl_hs_max_tessfactor l(64.000000)", {0x02000098, 0x42800000}},
    {"dcl_input vicp[3][0].xyzw", {0x0400005F, 0x002190F2, 3, 0}},
    {"dcl_immediateConstantBuffer { { 1.000000, 0, 0, 0 },\n { 0, 2, 0, 0 } }",
     {0x00001835, 10, 0x3F800000, 0, 0, 0, 0, 2, 0, 0}},
};

TEST(TpfAssembler, EncodesEachLineAsTheTokenFormatDefinesIt) {
    for (const EncodingCase& c : kEncodings) {
        const tpf_test::Program program = tpf_test::assemble(std::string("ps_5_0\n") + c.line);
        const Words body(program.tokens.begin() + 2, program.tokens.end());
        EXPECT_EQ(body, c.words) << c.line;
        EXPECT_EQ(program.tokens[0], 0x00000050u);
        EXPECT_EQ(program.tokens[1], program.tokens.size()) << c.line;
    }
}

TEST(TpfAssembler, VersionTokenCarriesTheProfile) {
    const struct {
        const char* profile;
        std::uint32_t token;
    } kProfiles[] = {{"ps_4_0", 0x00000040}, {"vs_4_1", 0x00010041}, {"gs_5_0", 0x00020050},
                     {"hs_5_0", 0x00030050}, {"ds_5_0", 0x00040050}, {"cs_4_0", 0x00050040}};
    for (const auto& p : kProfiles) EXPECT_EQ(tpf_test::assemble(p.profile).tokens, Words({p.token, 2})) << p.profile;
}

TEST(TpfAssembler, RefusesWhatItCannotEncode) {
    const char* const kRefused[] = {
        "frobnicate r0.x",                  // no such instruction
        "mov r0.yx, r1.xyzw",              // a mask lists components in order
        "mov r0.x, r1.xyz",                // a source selects one component or swizzles four
        "mov r0.x, cb0[1.x",               // an unclosed index
        "ld_aoffimmi(8,0,0) r0.xyzw, r1.xyzw, t0.xyzw",  // offsets lie in [-8, 7]
        "mov -r0.x, r1.x",                 // destinations take no modifiers
        "mov r0.x, vPrim.x",               // vPrim has one component
        "dcl_resource_texture9d (float,float,float,float) t0",
        "dcl_input_ps bilinear v0.x",
        "dcl_constantbuffer cb0[1], sometimesIndexed",
        "dcl_immediateConstantBuffer { { 1, 2, 3 } }",
    };
    for (const char* line : kRefused) {
        EXPECT_THROW(tpf_test::assemble(std::string("vs_5_0\n") + line), tpf_test::AssemblyError) << line;
    }
    EXPECT_THROW(tpf_test::assemble("mov r0.x, r1.x"), tpf_test::AssemblyError);  // no profile first
    EXPECT_THROW(tpf_test::assemble("vs_6_0\nret"), tpf_test::AssemblyError);
}

// The container carries each part the runtime and reflection read, with a valid checksum.
TEST(TpfAssembler, BlobHoldsSignaturesResourcesAndCode) {
    namespace hlsl = platform::hlsl;
    const std::vector<std::uint8_t> blob = tpf_test::assembleBlob(R"(
        ps_4_0
        dcl_constantbuffer cb1[2], immediateIndexed
        dcl_sampler s0, mode_default
        dcl_resource_texture2d (float,float,float,float) t2
        dcl_input_ps_siv linear noperspective v0.xyzw, position
        dcl_input_ps linear v1.xy
        dcl_output o0.xyzw
        dcl_output oDepth
        sample r0.xyzw, v1.xyxx, t2.xyzw, s0
        mul o0.xyzw, r0.xyzw, cb1[1].xyzw
        mov oDepth, l(0.500000)
        ret
    )", {{{"v1", "COLOR", 2}}});
    const auto parts = hlsl::dxbc::parse(blob.data(), blob.size());
    ASSERT_TRUE(parts);
    std::vector<std::uint32_t> codes;
    for (const auto& part : *parts) codes.push_back(part.fourCc);
    EXPECT_EQ(codes, Words({hlsl::dxbc::fourCc("RDEF"), hlsl::dxbc::fourCc("ISGN"), hlsl::dxbc::fourCc("OSGN"),
                            hlsl::dxbc::fourCc("SHDR")}));

    const auto inputs = hlsl::readSignaturePart(*hlsl::dxbc::find(*parts, hlsl::dxbc::fourCc("ISGN")));
    ASSERT_TRUE(inputs);
    ASSERT_EQ(inputs->size(), 2u);
    EXPECT_EQ((*inputs)[0].semanticName, "SV_Position");
    EXPECT_EQ((*inputs)[0].systemValue, std::uint32_t(D3D_NAME_POSITION));
    EXPECT_EQ((*inputs)[1].semanticName, "COLOR");
    EXPECT_EQ((*inputs)[1].semanticIndex, 2u);
    EXPECT_EQ((*inputs)[1].mask, 0x3);

    const auto outputs = hlsl::readSignaturePart(*hlsl::dxbc::find(*parts, hlsl::dxbc::fourCc("OSGN")));
    ASSERT_TRUE(outputs);
    ASSERT_EQ(outputs->size(), 2u);
    EXPECT_EQ((*outputs)[0].semanticName, "SV_Target");
    EXPECT_EQ((*outputs)[1].semanticName, "SV_Depth");
    EXPECT_EQ((*outputs)[1].registerIndex, 0xFFFFFFFFu);

    const auto resources = hlsl::readRdefPart(*hlsl::dxbc::find(*parts, hlsl::dxbc::fourCc("RDEF")));
    ASSERT_TRUE(resources);
    EXPECT_EQ(resources->version, 0x00000040u);
    ASSERT_EQ(resources->buffers.size(), 1u);
    EXPECT_EQ(resources->buffers[0].name, "cb1");
    EXPECT_EQ(resources->buffers[0].size, 32u);
    ASSERT_EQ(resources->bindings.size(), 3u);
    EXPECT_EQ(resources->bindings[0].type, std::uint32_t(D3D_SIT_CBUFFER));
    EXPECT_EQ(resources->bindings[0].bindPoint, 1u);
    EXPECT_EQ(resources->bindings[1].type, std::uint32_t(D3D_SIT_SAMPLER));
    EXPECT_EQ(resources->bindings[2].type, std::uint32_t(D3D_SIT_TEXTURE));
    EXPECT_EQ(resources->bindings[2].bindPoint, 2u);
    EXPECT_EQ(resources->bindings[2].dimension, std::uint32_t(D3D_SRV_DIMENSION_TEXTURE2D));
}

// A hull shader's fork-phase outputs are its patch constants; a domain shader reads them.
TEST(TpfAssembler, PatchConstantsGoToTheirOwnSignature) {
    namespace hlsl = platform::hlsl;
    const std::vector<std::uint8_t> blob = tpf_test::assembleBlob(R"(
        hs_5_0
        hs_decls
        dcl_input_control_point_count 3
        dcl_output_control_point_count 3
        dcl_tessellator_domain domain_tri
        dcl_tessellator_partitioning partitioning_integer
        dcl_tessellator_output_primitive output_triangle_cw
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
    )");
    const auto parts = hlsl::dxbc::parse(blob.data(), blob.size());
    ASSERT_TRUE(parts);
    const auto patch = hlsl::readSignaturePart(*hlsl::dxbc::find(*parts, hlsl::dxbc::fourCc("PCSG")));
    ASSERT_TRUE(patch);
    ASSERT_EQ(patch->size(), 4u);
    EXPECT_EQ((*patch)[2].semanticName, "SV_TessFactor");
    EXPECT_EQ((*patch)[2].semanticIndex, 2u);
    EXPECT_EQ((*patch)[2].systemValue, std::uint32_t(D3D_NAME_FINAL_TRI_EDGE_TESSFACTOR));
    EXPECT_EQ((*patch)[3].semanticName, "SV_InsideTessFactor");
    EXPECT_EQ((*patch)[3].systemValue, std::uint32_t(D3D_NAME_FINAL_TRI_INSIDE_TESSFACTOR));
    const auto outputs = hlsl::readSignaturePart(*hlsl::dxbc::find(*parts, hlsl::dxbc::fourCc("OSGN")));
    ASSERT_TRUE(outputs);
    EXPECT_TRUE(outputs->empty());
}

}  // namespace
