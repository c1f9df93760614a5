// Programs rewritten before translation stay well formed: every one decodes, and every temporary
// an instruction names is declared by the dcl_temps of its scope (the program, or the hull
// shader phase it is in), including the temporaries the rewrites add.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dxbc_blob.h"
#include "hlsl/bytecode_rewrites.h"
#include "hlsl/dxbc_container.h"
#include "hlsl/tpf/tpf_program.h"

namespace {

using namespace platform::hlsl;

constexpr std::uint32_t kDclTemps = 104, kHsControlPointPhase = 114, kHsJoinPhase = 116, kTempOperand = 0;

// The program of the rewritten container; nothing when it was not rewritten.
std::optional<tpf::Program> rewrittenProgram(const std::string& listing) {
    const std::vector<std::uint8_t> blob = tpf_test::assembleBlob(listing);
    const std::optional<std::vector<dxbc::Part>> parts = dxbc::parse(blob.data(), blob.size());
    if (!parts) return std::nullopt;
    const TranslatableBytecode rewritten = withTranslatableInstructions(*parts);
    EXPECT_TRUE(rewritten.refusal.empty()) << rewritten.refusal;
    if (!rewritten.container) return std::nullopt;
    const std::optional<std::vector<dxbc::Part>> rewrittenParts =
        dxbc::parse(rewritten.container->data(), rewritten.container->size());
    if (!rewrittenParts) return std::nullopt;
    const dxbc::Part* code = dxbc::find(*rewrittenParts, dxbc::fourCc("SHEX"));
    if (!code) return std::nullopt;
    tpf::Decoded decoded = tpf::decode(code->data, code->size);
    EXPECT_TRUE(decoded.error.empty()) << decoded.error;
    return decoded.program;
}

// Each scope's declared temporaries against the highest one its instructions name.
void expectTemporariesDeclared(const tpf::Program& program, const std::string& what) {
    std::uint64_t declared = 0;
    std::int64_t highest = -1;
    const auto check = [&] { EXPECT_LT(highest, std::int64_t(declared)) << what; };
    for (const tpf::Instruction& instruction : program.instructions) {
        if (instruction.opcode >= kHsControlPointPhase && instruction.opcode <= kHsJoinPhase) {
            check();
            declared = 0;
            highest = -1;
        }
        if (instruction.opcode == kDclTemps) declared = instruction.literals.at(0);
        for (const tpf::Operand& operand : instruction.operands) {
            if (operand.type == kTempOperand && operand.indexCount == 1 && operand.indices[0].immediate) {
                highest = std::max(highest, std::int64_t(*operand.indices[0].immediate));
            }
        }
    }
    check();
}

TEST(BytecodeRewrites, RewrittenProgramsDecodeAndDeclareTheirTemporaries) {
    const struct {
        const char* what;
        const char* listing;
    } rows[] = {
        {"a program without dcl_temps",
         "vs_5_0\ndcl_input v0.x\ndcl_output o0.xyzw\nfirstbit_hi o0.xy, v0.xxxx\nuaddc o0.z, o0.w, v0.x, l(1)\nret\n"},
        {"every rewrite in one program",
         "cs_5_0\ndcl_uav_raw u0\ndcl_temps 3\ndcl_thread_group 1, 1, 1\nmov r0.xyzw, l(1, 2, 3, 4)\n"
         "umul r1.xy, r1.zw, r0.xyzw, r0.zwxy\nimul r2.x, null, r0.x, r0.y\nusubb r0.xy, null, r0.xyzw, r0.zwxy\n"
         "firstbit_shi r2.yz, r0.xxyx\natomic_imax u0, l(0), r2.x\nimm_atomic_imin r2.w, u0, l(4), r1.y\n"
         "mov r1.yw, r0.xyzw\nstore_raw u0.xyzw, l(0), r1.xyzw\nret\n"},
        {"a subroutine returning from inside its loop, in a program without dcl_temps",
         "cs_5_0\ndcl_uav_raw u0\ndcl_thread_group 1, 1, 1\ncall l0\nret\n"
         "label l0\nloop\n  store_raw u0.x, l(0), l(1)\n  ret\nendloop\nret\n"},
        // The control-point phase declares temporaries, the first fork phase declares fewer than
        // the rewrite needs, the second none.
        {"hull shader phases",
         "hs_5_0\nhs_decls\ndcl_input_control_point_count 3\ndcl_output_control_point_count 3\n"
         "dcl_tessellator_domain domain_tri\ndcl_tessellator_partitioning partitioning_integer\n"
         "dcl_tessellator_output_primitive output_triangle_cw\n"
         "hs_control_point_phase\ndcl_input vicp[3][0].xyzw\ndcl_output o0.xyzw\ndcl_temps 4\n"
         "mov r3.xyzw, vicp[0][0].xyzw\nmov o0.xyzw, r3.xyzw\nret\n"
         "hs_fork_phase\ndcl_output_siv o0.x, finalTriUeq0EdgeTessFactor\ndcl_temps 1\n"
         "umul r0.x, null, l(3), l(5)\nimul o0.x, r0.y, r0.x, l(7)\nret\n"
         "hs_fork_phase\ndcl_output_siv o1.x, finalTriVeq0EdgeTessFactor\nfirstbit_hi o1.x, l(8)\nret\n"},
    };
    for (const auto& row : rows) {
        const std::optional<tpf::Program> program = rewrittenProgram(row.listing);
        ASSERT_TRUE(program) << row.what;
        expectTemporariesDeclared(*program, row.what);
    }
}

}  // namespace
