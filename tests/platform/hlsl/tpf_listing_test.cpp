// D3DDisassemble lists fxc's bytecode in the syntax it was assembled from: for each listing
// below, the code that D3DDisassemble gives back for the assembled blob is the listing itself,
// below the header comments, followed by fxc's count of instruction slots.
#include <d3dcompiler.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/com_object.h"
#include "dxbc_blob.h"
#include "hlsl/tpf/tpf_listing.h"
#include "hlsl/tpf/tpf_opcodes.h"
#include "tpf_assembler.h"

namespace {

using platform::ComRef;

std::string disassembled(const std::vector<std::uint8_t>& blob) {
    ID3DBlob* text = nullptr;
    EXPECT_EQ(D3DDisassemble(blob.data(), blob.size(), 0, nullptr, &text), S_OK);
    const ComRef<ID3DBlob> ref = ComRef<ID3DBlob>::adopt(text);
    if (!text) return {};
    // The listing ends with its NUL, as the runtime's does.
    std::string listing(static_cast<const char*>(text->GetBufferPointer()), text->GetBufferSize());
    EXPECT_EQ(listing.back(), '\0');
    listing.pop_back();
    return listing;
}

struct RoundTrip {
    const char* listing;
    unsigned slots;
};

const RoundTrip kListings[] = {
    {R"(vs_4_0
dcl_constantbuffer cb0[4], immediateIndexed
dcl_input v0.xyz
dcl_input_sgv v1.x, vertex_id
dcl_output_siv o0.xyzw, position
dcl_output o1.xy
dcl_temps 1
dp4 o0.x, v0.xyzx, cb0[0].xyzw
mad r0.xyzw, v0.xxxx, cb0[1].xyzw, -cb0[2].wzyx
mov_sat o0.yzw, |r0.yyzw|
utof o1.x, v1.x
mov o1.y, l(0.500000)
ret
)",
     6},
    {R"(ps_5_0
dcl_globalFlags refactoringAllowed
dcl_constantbuffer cb0[2], dynamicIndexed
dcl_sampler s0, mode_default
dcl_sampler s1, mode_comparison
dcl_resource_texture2d (float,float,float,float) t0
dcl_resource_texture2dms(4) (uint,uint,uint,uint) t1
dcl_resource_structured t2, 16
dcl_resource_raw t3
dcl_input_ps_siv linear noperspective v0.xy, position
dcl_input_ps linear centroid v1.xy
dcl_input_ps constant v2.x
dcl_output o0.xyzw
dcl_output oDepth
dcl_temps 3
dcl_indexableTemp x0[2], 4
dcl_immediateConstantBuffer { { 1.000000, 0, 0, 0 },
  { 0, -1, 2, 2147483647 } }
ftou r0.x, v2.x
mov x0[r0.x + 1].xyzw, icb[r0.x + 0].xyzw
sample_indexable(texture2d)(float,float,float,float) r1.xyzw, v1.xyxx, t0.xyzw, s0
sample_aoffimmi(1,-1,0) r2.xyzw, v1.xyxx, t0.xyzw, s0
sample_c_lz r2.x, v1.xyxx, t0.xxxx, s1, l(0.250000)
ld_structured_indexable(structured_buffer, stride=16)(mixed,mixed,mixed,mixed) r2.y, l(0), l(4), t2.xxxx
ld_raw r2.z, l(8), t3.xxxx
resinfo_uint r0.yz, l(0), t0.xxyz
if_nz r0.x
  discard_z r2.x
else
  loop
    breakc_nz r0.y
    iadd r0.y, r0.y, l(-1)
  endloop
endif
switch r0.z
case l(1)
  mov r1.x, cb0[x0[r0.x].x + 1].x
  break
default
  break
endswitch
add_sat o0.xyzw, -|r1.xyzw|, r2.xyzw
mov oDepth, l(1.000000)
ret
)",
     26},
    {R"(gs_5_0
dcl_input v[3][0].xyzw
dcl_inputprimitive triangle
dcl_stream m0
dcl_outputtopology trianglestrip
dcl_output_siv o0.xyzw, position
dcl_gsinstances 2
dcl_maxout 3
dcl_input vGSInstanceID
dcl_input vPrim
mov o0.xyzw, v[0][0].xyzw
emit_stream m0
mov o0.xyzw, v[1][0].xyzw
emitThenCut_stream m0
ret
)",
     5},
    {R"(hs_5_0
hs_decls
dcl_input_control_point_count 3
dcl_output_control_point_count 3
dcl_tessellator_domain domain_tri
dcl_tessellator_partitioning partitioning_fractional_odd
dcl_tessellator_output_primitive output_triangle_cw
dcl_hs_max_tessfactor l(64.000000)
hs_control_point_phase
dcl_input vOutputControlPointID
dcl_input vicp[3][0].xyzw
dcl_output o0.xyzw
mov o0.xyzw, vicp[vOutputControlPointID][0].xyzw
ret
hs_fork_phase
dcl_hs_fork_phase_instance_count 3
dcl_input vForkInstanceID
dcl_output_siv o0.x, finalTriUeq0EdgeTessFactor
dcl_output_siv o1.x, finalTriVeq0EdgeTessFactor
dcl_output_siv o2.x, finalTriWeq0EdgeTessFactor
dcl_indexrange o0.x, 3
dcl_temps 1
mov r0.x, vForkInstanceID
mov o[r0.x + 0].x, l(4.000000)
ret
hs_join_phase
dcl_output_siv o3.x, finalTriInsideTessFactor
mov o3.x, l(2.000000)
ret
)",
     7},
    {R"(ds_5_0
dcl_input_control_point_count 3
dcl_tessellator_domain domain_tri
dcl_input vDomain.xyz
dcl_input vicp[3][0].xyzw
dcl_input vpc3.x
dcl_output_siv o0.xyzw, position
dcl_temps 1
mul r0.xyzw, vDomain.yyyy, vicp[1][0].xyzw
mad r0.xyzw, vicp[0][0].xyzw, vDomain.xxxx, r0.xyzw
mad o0.xyzw, vicp[2][0].xyzw, vDomain.zzzz, r0.xyzw
ret
)",
     4},
    {R"(cs_5_0
dcl_globalFlags refactoringAllowed | enableRawAndStructuredBuffers
dcl_uav_typed_texture2d (float,float,float,float) u0
dcl_uav_raw_glc u1
dcl_uav_structured_opc u2, 4
dcl_tgsm_raw g0, 256
dcl_tgsm_structured g1, 4, 64
dcl_input vThreadID.xy
dcl_input vThreadIDInGroupFlattened
dcl_input vThreadGroupID.x
dcl_temps 2
dcl_thread_group 8, 8, 1
ishl r0.x, vThreadIDInGroupFlattened, l(2)
store_raw g0.x, r0.x, vThreadGroupID.x
store_structured g1.x, vThreadIDInGroupFlattened, l(0), r0.x
sync_g_t
sync_uglobal_g_t
ld_raw r0.y, r0.x, g0.xxxx
atomic_iadd u1, l(0), r0.y
imm_atomic_cmp_exch r1.x, u1, l(4), l(0), r0.y
imm_atomic_alloc r1.y, u2
udiv r1.z, null, r1.x, l(3)
store_uav_typed u0.xyzw, vThreadID.xyyy, r1.xyzx
ret
)",
     12},
};

TEST(TpfListing, DisassemblyGivesBackTheAssembledListing) {
    for (const RoundTrip& c : kListings) {
        const std::string text = disassembled(tpf_test::assembleBlob(c.listing));
        const std::size_t header = text.find("//\n" + std::string(c.listing, 6) + "\n");
        ASSERT_NE(header, std::string::npos) << text;
        EXPECT_EQ(text.substr(header + 3),
                  std::string(c.listing) + "// Approximately " + std::to_string(c.slots) + " instruction slots used\n");
    }
}

// The header comments come first: the caller's comment, the creator and the signatures.
TEST(TpfListing, HeaderCommentsPrecedeTheCode) {
    const std::vector<std::uint8_t> blob = tpf_test::assembleBlob(kListings[0].listing, {{{"v0", "POSITION", 0}}});
    ID3DBlob* text = nullptr;
    ASSERT_EQ(D3DDisassemble(blob.data(), blob.size(), 0, "// assembled", &text), S_OK);
    const ComRef<ID3DBlob> ref = ComRef<ID3DBlob>::adopt(text);
    const std::string listing(static_cast<const char*>(text->GetBufferPointer()), text->GetBufferSize());
    EXPECT_EQ(listing.rfind("// assembled\n", 0), 0u);
    const std::size_t creator = listing.find("// Generated by Tessera test assembler");
    const std::size_t input = listing.find("// POSITION ");
    const std::size_t code = listing.find("\nvs_4_0\n");
    EXPECT_LT(creator, input);
    EXPECT_LT(input, code);
    EXPECT_NE(code, std::string::npos);
}

// Every instruction the layer names, listed by the layer and assembled by the tests' assembler,
// gives back its own tokens: the two agree on each opcode's name and number.
TEST(TpfListing, EveryInstructionNameAssemblesToItsOpcode) {
    namespace tpf = platform::hlsl::tpf;
    for (std::uint32_t opcode = 0; opcode < tpf::kOpcodeCount; ++opcode) {
        const tpf::OpcodeInfo& info = tpf::opcodeInfo(opcode);
        if (!info.name || info.kind == tpf::Kind::Declaration || info.shape != tpf::Shape::Operands) continue;
        // The instruction with two null operands, which read alike as destinations and sources.
        const std::vector<std::uint32_t> words = {0x00000050, 5, opcode | 3u << 24, 0x0000D000, 0x0000D000};
        const tpf::Decoded decoded = tpf::decode(reinterpret_cast<const std::uint8_t*>(words.data()), words.size() * 4);
        ASSERT_TRUE(decoded.program) << info.name;
        const std::string listing = tpf::listing(*decoded.program);
        const std::string code = listing.substr(0, listing.find("// Approximately"));
        try {
            EXPECT_EQ(tpf_test::assemble(code).tokens, words) << code;
        } catch (const tpf_test::AssemblyError& e) {
            ADD_FAILURE() << code << e.what();
        }
    }
}

TEST(TpfListing, CodeThatDoesNotDecodeIsRefused) {
    tpf_test::Program program = tpf_test::assemble(kListings[0].listing);
    program.tokens.back() = 0x0100FFFF;  // no such opcode
    const std::vector<std::uint8_t> blob = tpf_test::containerOf(program);
    ID3DBlob* text = nullptr;
    EXPECT_EQ(D3DDisassemble(blob.data(), blob.size(), 0, nullptr, &text), E_INVALIDARG);
    EXPECT_EQ(text, nullptr);
}

}  // namespace
