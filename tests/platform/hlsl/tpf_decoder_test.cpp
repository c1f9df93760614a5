// The layer's reading of fxc's bytecode: the declarations and counts reflection reports for
// assembled programs, and hostile token streams refused without a read outside the part.
#include <d3dcompiler.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/com_object.h"
#include "dxbc_blob.h"
#include "hlsl/tpf/tpf_program.h"
#include "tpf_assembler.h"

namespace {

using platform::ComRef;
using Words = std::vector<std::uint32_t>;

ComRef<ID3D11ShaderReflection> reflect(const std::vector<std::uint8_t>& blob) {
    void* reflection = nullptr;
    EXPECT_EQ(D3DReflect(blob.data(), blob.size(), IID_ID3D11ShaderReflection, &reflection), S_OK);
    return ComRef<ID3D11ShaderReflection>::adopt(static_cast<ID3D11ShaderReflection*>(reflection));
}

bool decodes(const Words& words) {
    return platform::hlsl::tpf::decode(reinterpret_cast<const std::uint8_t*>(words.data()), words.size() * 4)
        .program.has_value();
}

TEST(TpfReflection, ComputeShaderReportsItsThreadGroup) {
    const ComRef<ID3D11ShaderReflection> reflection = reflect(tpf_test::assembleBlob(R"(
        cs_5_0
        dcl_globalFlags refactoringAllowed
        dcl_uav_raw u0
        dcl_tgsm_structured g0, 4, 64
        dcl_input vThreadIDInGroupFlattened
        dcl_temps 2
        dcl_thread_group 8, 4, 2
        ishl r0.x, vThreadIDInGroupFlattened, l(2)
        store_structured g0.x, vThreadIDInGroupFlattened, l(0), r0.x
        sync_g_t
        ld_structured r1.x, vThreadIDInGroupFlattened, l(0), g0.xxxx
        atomic_iadd u0, l(0), r1.x
        store_raw u0.x, r0.x, r1.x
        ret
    )"));
    UINT x = 0, y = 0, z = 0;
    EXPECT_EQ(reflection->GetThreadGroupSize(&x, &y, &z), 64u);
    EXPECT_EQ(x, 8u);
    EXPECT_EQ(y, 4u);
    EXPECT_EQ(z, 2u);
    D3D11_SHADER_DESC desc{};
    ASSERT_EQ(reflection->GetDesc(&desc), S_OK);
    EXPECT_EQ(desc.Version, UINT(D3D11_SHVER_COMPUTE_SHADER << 16 | 0x50));
    EXPECT_EQ(desc.InstructionCount, 7u);
    EXPECT_EQ(desc.DclCount, 6u);
    EXPECT_EQ(desc.TempRegisterCount, 2u);
    EXPECT_EQ(desc.IntInstructionCount, 1u);
    EXPECT_EQ(desc.cBarrierInstructions, 1u);
    EXPECT_EQ(desc.cInterlockedInstructions, 1u);
    EXPECT_EQ(desc.cTextureStoreInstructions, 2u);
    EXPECT_EQ(desc.TextureLoadInstructions, 1u);
}

TEST(TpfReflection, GeometryAndTessellationDeclarationsFillTheDescription) {
    struct Case {
        const char* listing;
        D3D_PRIMITIVE inputPrimitive;
        D3D_PRIMITIVE_TOPOLOGY outputTopology;
        UINT maxVertices, instances, controlPoints;
        D3D_TESSELLATOR_DOMAIN domain;
        D3D_TESSELLATOR_PARTITIONING partitioning;
        D3D_TESSELLATOR_OUTPUT_PRIMITIVE outputPrimitive;
        UINT emits, cuts;
    };
    const Case kCases[] = {
        {R"(gs_5_0
            dcl_input v[3][0].xyzw
            dcl_inputprimitive triangle
            dcl_stream m0
            dcl_outputtopology trianglestrip
            dcl_output_siv o0.xyzw, position
            dcl_gsinstances 2
            dcl_maxout 6
            mov o0.xyzw, v[0][0].xyzw
            emit_stream m0
            emitThenCut_stream m0
            cut_stream m0
            ret)",
         D3D_PRIMITIVE_TRIANGLE, D3D_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP, 6, 2, 0, D3D_TESSELLATOR_DOMAIN_UNDEFINED,
         D3D_TESSELLATOR_PARTITIONING_UNDEFINED, D3D_TESSELLATOR_OUTPUT_UNDEFINED, 2, 2},
        {R"(gs_4_0
            dcl_input v[1][0].xyzw
            dcl_inputprimitive point
            dcl_outputtopology linestrip
            dcl_output_siv o0.xyzw, position
            dcl_maxout 2
            mov o0.xyzw, v[0][0].xyzw
            emit
            emit
            ret)",
         D3D_PRIMITIVE_POINT, D3D_PRIMITIVE_TOPOLOGY_LINESTRIP, 2, 0, 0, D3D_TESSELLATOR_DOMAIN_UNDEFINED,
         D3D_TESSELLATOR_PARTITIONING_UNDEFINED, D3D_TESSELLATOR_OUTPUT_UNDEFINED, 2, 0},
        {R"(hs_5_0
            hs_decls
            dcl_input_control_point_count 3
            dcl_output_control_point_count 4
            dcl_tessellator_domain domain_quad
            dcl_tessellator_partitioning partitioning_fractional_even
            dcl_tessellator_output_primitive output_triangle_ccw
            dcl_hs_max_tessfactor l(64.000000)
            hs_fork_phase
            dcl_output_siv o0.x, finalQuadUeq0EdgeTessFactor
            mov o0.x, l(1.000000)
            ret)",
         D3D_PRIMITIVE_UNDEFINED, D3D_PRIMITIVE_TOPOLOGY_UNDEFINED, 0, 0, 4, D3D_TESSELLATOR_DOMAIN_QUAD,
         D3D_TESSELLATOR_PARTITIONING_FRACTIONAL_EVEN, D3D_TESSELLATOR_OUTPUT_TRIANGLE_CCW, 0, 0},
        {R"(ds_5_0
            dcl_input_control_point_count 3
            dcl_tessellator_domain domain_tri
            dcl_input vDomain.xyz
            dcl_input vicp[3][0].xyzw
            dcl_output_siv o0.xyzw, position
            mul o0.xyzw, vDomain.xxxx, vicp[0][0].xyzw
            ret)",
         D3D_PRIMITIVE_UNDEFINED, D3D_PRIMITIVE_TOPOLOGY_UNDEFINED, 0, 0, 3, D3D_TESSELLATOR_DOMAIN_TRI,
         D3D_TESSELLATOR_PARTITIONING_UNDEFINED, D3D_TESSELLATOR_OUTPUT_UNDEFINED, 0, 0},
    };
    for (const Case& c : kCases) {
        const ComRef<ID3D11ShaderReflection> reflection = reflect(tpf_test::assembleBlob(c.listing));
        D3D11_SHADER_DESC desc{};
        ASSERT_EQ(reflection->GetDesc(&desc), S_OK) << c.listing;
        EXPECT_EQ(desc.InputPrimitive, c.inputPrimitive) << c.listing;
        EXPECT_EQ(reflection->GetGSInputPrimitive(), c.inputPrimitive) << c.listing;
        EXPECT_EQ(desc.GSOutputTopology, c.outputTopology) << c.listing;
        EXPECT_EQ(desc.GSMaxOutputVertexCount, c.maxVertices) << c.listing;
        EXPECT_EQ(desc.cGSInstanceCount, c.instances) << c.listing;
        EXPECT_EQ(desc.cControlPoints, c.controlPoints) << c.listing;
        EXPECT_EQ(desc.TessellatorDomain, c.domain) << c.listing;
        EXPECT_EQ(desc.HSPartitioning, c.partitioning) << c.listing;
        EXPECT_EQ(desc.HSOutputPrimitive, c.outputPrimitive) << c.listing;
        EXPECT_EQ(desc.EmitInstructionCount, c.emits) << c.listing;
        EXPECT_EQ(desc.CutInstructionCount, c.cuts) << c.listing;
    }
}

TEST(TpfReflection, SampleFrequencyDoublesAndKindsOfInstructions) {
    const ComRef<ID3D11ShaderReflection> reflection = reflect(tpf_test::assembleBlob(R"(
        ps_5_0
        dcl_globalFlags refactoringAllowed | enableDoublePrecisionFloatOps
        dcl_input_ps linear sample v1.xy
        dcl_output o0.xyzw
        dcl_temps 1
        mov r0.xy, v1.xyxx
        movc r0.z, r0.x, l(1.000000), l(0)
        ftoi r0.w, r0.y
        itof o0.w, r0.w
        and r0.x, r0.x, l(1)
        countbits r0.y, r0.y
        mov o0.xyz, r0.xyzx
        ret
    )"));
    EXPECT_TRUE(reflection->IsSampleFrequencyShader());
    EXPECT_EQ(reflection->GetRequiresFlags(), UINT64(D3D_SHADER_REQUIRES_DOUBLES));
    EXPECT_EQ(reflection->GetMovInstructionCount(), 2u);
    EXPECT_EQ(reflection->GetMovcInstructionCount(), 1u);
    EXPECT_EQ(reflection->GetConversionInstructionCount(), 2u);
    EXPECT_EQ(reflection->GetBitwiseInstructionCount(), 2u);
    UINT x = 1, y = 1, z = 1;
    EXPECT_EQ(reflection->GetThreadGroupSize(&x, &y, &z), 0u);
}

// Without RDEF, as D3DStripShader can leave a blob, the version is the code's own.
TEST(TpfReflection, VersionComesFromTheCodeWithoutResourceDefinitions) {
    tpf_test::BlobOptions options;
    options.resourceDefinitions = false;
    const ComRef<ID3D11ShaderReflection> reflection = reflect(tpf_test::assembleBlob("gs_4_1\nret\n", options));
    D3D11_SHADER_DESC desc{};
    ASSERT_EQ(reflection->GetDesc(&desc), S_OK);
    EXPECT_EQ(desc.Version, UINT(D3D11_SHVER_GEOMETRY_SHADER << 16 | 0x41));
    EXPECT_EQ(desc.InstructionCount, 1u);
    EXPECT_EQ(desc.StaticFlowControlCount, 1u);
}

const char kProgram[] = R"(
    ps_5_0
    dcl_constantbuffer cb0[2], dynamicIndexed
    dcl_sampler s0, mode_default
    dcl_resource_texture2d (float,float,float,float) t0
    dcl_input_ps linear v0.xy
    dcl_output o0.xyzw
    dcl_temps 2
    dcl_indexableTemp x0[2], 4
    dcl_immediateConstantBuffer { { 1.000000, 0, 0, 0 }, { 0, 1.000000, 0, 0 } }
    ftou r0.x, v0.x
    mov x0[r0.x + 1].xyzw, icb[r0.x + 0].xyzw
    sample_aoffimmi(1,-1,0) r1.xyzw, v0.xyxx, t0.xyzw, s0
    add_sat o0.xyzw, -|r1.xyzw|, cb0[x0[r0.x].x + 1].xyzw
    ret
)";

// Every prefix of a valid program that cuts an instruction, and every word of it replaced by
// values that break its encoding, decode or fail inside the words given: the address
// sanitizer sees any read past them.
TEST(TpfDecoder, HostileTokenStreamsStayInsideThePart) {
    const Words program = tpf_test::assemble(kProgram).tokens;
    ASSERT_TRUE(decodes(program));
    for (std::size_t size = 0; size < program.size(); ++size) {
        Words cut(program.begin(), program.begin() + std::ptrdiff_t(size));
        if (size >= 2) cut[1] = std::uint32_t(size);
        std::vector<std::uint8_t> exact(cut.size() * 4);
        if (!exact.empty()) std::memcpy(exact.data(), cut.data(), exact.size());
        (void)platform::hlsl::tpf::decode(exact.data(), exact.size());
        Words truncated(program.begin(), program.begin() + std::ptrdiff_t(size));
        EXPECT_FALSE(decodes(truncated)) << size;  // the length token says more than there is
    }
    const std::uint32_t kNasty[] = {0, 0xFFFFFFFFu, 0x7F000000u, 0x80000000u, 0x00000003u, 0x00F00000u,
                                    0x7FFFFFFFu, 0x01000035u, 0x0FC00000u};
    for (std::size_t at = 0; at < program.size(); ++at) {
        for (const std::uint32_t value : kNasty) {
            Words changed = program;
            changed[at] = value;
            (void)decodes(changed);
        }
    }
}

TEST(TpfDecoder, RefusesBrokenEncodings) {
    const std::uint32_t ps = 0x00000050;
    const struct {
        const char* what;
        Words words;
    } kBroken[] = {
        {"a length token past the part", {ps, 3}},
        {"a length token shorter than the header", {ps, 1}},
        {"an unknown program type", {0x00060050, 2}},
        {"an unknown shader model", {0x00000030, 2}},
        {"an instruction of length zero", {ps, 3, 0x0000003E}},
        {"an instruction longer than the program", {ps, 3, 0x0200003E}},
        {"an unknown opcode", {ps, 3, 0x010000F0}},
        {"an operand of N components", {ps, 5, 0x03000036, 0x00100003, 0}},
        {"an operand index past the instruction", {ps, 4, 0x02000036, 0x001000F2, 0}},
        {"an unknown index representation", {ps, 6, 0x04000036, 0x001000F2, 0, 0x01E00000}},
        {"an extended opcode token past the instruction", {ps, 3, 0x8100003E}},
        {"an unknown extended operand", {ps, 8, 0x06000036, 0x801000F2, 0x3F, 0, 0x00004001, 1}},
        {"a custom-data block longer than the program", {ps, 4, 0x00001835, 9}},
        {"relative indices nested without end",
         {ps, 14, 0x0C000036, 0x001000F2, 0, 0x00A01E46, 0x00A01E46, 0x00A01E46, 0x00A01E46, 0x00A01E46,
          0x00A01E46, 0x00A01E46, 0x00A01E46, 0x00A01E46}},
        {"tokens left over after the operands", {ps, 6, 0x04000068, 1, 2, 3}},
        {"a thread group of two sizes", {0x00050050, 5, 0x0300009B, 8, 8}},
        {"a declaration of two registers", {ps, 6, 0x0500005F, 0x00101012, 0, 0x00101012, 1}},
    };
    for (const auto& c : kBroken) EXPECT_FALSE(decodes(c.words)) << c.what;
}

// D3DReflect answers E_INVALIDARG for a container whose code does not decode.
TEST(TpfDecoder, ReflectionRefusesCodeThatDoesNotDecode) {
    tpf_test::Program program = tpf_test::assemble(kProgram);
    program.tokens[program.tokens.size() - 1] = 0x050000F0;  // an unknown opcode in place of ret
    const std::vector<std::uint8_t> blob = tpf_test::containerOf(program);
    void* reflection = nullptr;
    EXPECT_EQ(D3DReflect(blob.data(), blob.size(), IID_ID3D11ShaderReflection, &reflection), E_INVALIDARG);
    EXPECT_EQ(reflection, nullptr);
}

}  // namespace
