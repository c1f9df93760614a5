// The instruction families of shader model 4 and 5, each a table of assembled compute
// programs (the arithmetic ones also in each graphics stage) whose results are read back exactly: float, int and uint arithmetic, comparisons
// and movc, bit operations and conversions, flow control, resource loads, UAV atomics, and
// barriers over groupshared memory.
#include <gtest/gtest.h>

#include "conformance_fixture.h"
#include "dxbc_blob.h"

namespace d3d11_test {
namespace {

std::uint32_t f(float value) { return bitsOf(value); }
constexpr std::uint32_t kTrue = 0xFFFFFFFFu;

// cb0[0] floats, cb0[1] ints, cb0[2] uints, cb0[3] small counts.
const Words kConstants = {f(1.5f), f(-2.0f), f(4.0f), f(0.25f),            //
                          7,       std::uint32_t(-3), 100, 12,              //
                          0xF0F0F0F0u, 5,  0xFFFFFFFFu, 3,                  //
                          0,       1,      2,      3};

// A row leaves its result in r0, which starts as zero.
struct Row {
    const char* name;
    std::string body;
    Words expected;
    const char* knownFault = nullptr;
};

class ComputeFamilies : public ConformanceTest {
protected:
    // Each row in a compute shader; rows of arithmetic alone also in each graphics stage.
    void run(const std::vector<Row>& rows, const char* declarations = "") {
        for (const Row& row : rows) {
            const std::string body = "mov r0.xyzw, l(0, 0, 0, 0)\n" + row.body +
                                     "\nstore_raw u0.xyzw, l(0), r0.xyzw";
            checkRow(row.name, row.knownFault, row.expected, dispatch(declarations, body, kConstants, 4));
            if (*declarations || row.body.find("u0") != std::string::npos) continue;
            using S = GraphicsStage;
            const std::pair<S, const char*> kStages[] = {{S::Vertex, " in a vertex shader"},
                                                         {S::Hull, " in a hull shader"},
                                                         {S::Domain, " in a domain shader"},
                                                         {S::Geometry, " in a geometry shader"},
                                                         {S::Pixel, " in a pixel shader"}};
            for (const auto& [stage, where] : kStages) {
                checkRow((row.name + std::string(where)).c_str(), row.knownFault, row.expected,
                         shade(stage, row.body, kConstants));
            }
        }
    }
};

TEST_F(ComputeFamilies, FloatArithmetic) {
    run({
        {"add", "add r0.xyzw, cb0[0].xyzw, cb0[0].yxwz", {f(-0.5f), f(-0.5f), f(4.25f), f(4.25f)}},
        {"mul", "mul r0.xyzw, cb0[0].xyzw, cb0[0].zzzz", {f(6), f(-8), f(16), f(1)}},
        {"mad", "mad r0.xyzw, cb0[0].xyzw, cb0[0].zzzz, l(1.000000, 1.000000, 1.000000, 1.000000)",
         {f(7), f(-7), f(17), f(2)}},
        {"div", "div r0.xyzw, cb0[0].xyzw, cb0[0].wwww", {f(6), f(-8), f(16), f(1)}},
        {"dp2 dp3 dp4",
         "dp2 r0.x, cb0[0].xyxx, cb0[0].zwzz\n"
         "dp3 r0.y, cb0[0].xyzx, cb0[0].xyzx\n"
         "dp4 r0.z, cb0[0].xyzw, l(1.000000, 1.000000, 1.000000, 1.000000)",
         {f(5.5f), f(22.25f), f(3.75f), 0}},
        {"min max", "min r0.xy, cb0[0].xyxx, cb0[0].zwzz\nmax r0.zw, cb0[0].xxxy, cb0[0].zzzw",
         {f(1.5f), f(-2), f(4), f(0.25f)}},
        {"sqrt rsq rcp", "sqrt r0.x, cb0[0].z\nrsq r0.y, cb0[0].w\nrcp r0.z, cb0[0].z", {f(2), f(2), f(0.25f), 0}},
        {"exp log", "exp r0.x, cb0[0].y\nlog r0.y, cb0[0].z", {f(0.25f), f(2), 0, 0}},
        {"frc and rounding",
         "frc r0.x, cb0[0].x\nround_ne r0.y, l(2.500000)\nround_ni r0.z, l(-2.500000)\nround_pi r0.w, cb0[0].x",
         {f(0.5f), f(2), f(-3), f(2)}},
        {"round_z", "round_z r0.xyzw, l(-1.500000, 1.500000, -0.250000, 2.750000)", {f(-1), f(1), f(-0.0f), f(2)}},
        {"saturate", "mov_sat r0.xyzw, cb0[0].xyzw", {f(1), f(0), f(1), f(0.25f)}},
        {"negate and absolute value", "mov r0.xy, -cb0[0].xyxx\nmov r0.zw, -|cb0[0].zzzy|", {f(-1.5f), f(2), f(-4), f(-2)}},
        {"sincos", "sincos r0.x, r0.y, l(0)", {f(0), f(1), 0, 0}},
    });
}

TEST_F(ComputeFamilies, ComparisonsAndMovc) {
    run({
        {"eq ne", "eq r0.xy, cb0[0].xyxx, l(1.500000, 1.500000, 0, 0)\nne r0.zw, cb0[0].zzzw, l(0, 0, 4.000000, 4.000000)",
         {kTrue, 0, 0, kTrue}},
        {"lt ge", "lt r0.xy, cb0[0].xyxx, l(0, 0, 0, 0)\nge r0.zw, cb0[0].zzzw, l(0, 0, 4.000000, 4.000000)",
         {0, kTrue, kTrue, 0}},
        {"ieq ine ilt ige",
         "ieq r0.x, cb0[1].x, l(7)\nine r0.y, cb0[1].x, l(7)\nilt r0.z, cb0[1].y, l(0)\nige r0.w, cb0[1].y, l(0)",
         {kTrue, 0, kTrue, 0}},
        {"ult uge", "ult r0.x, cb0[2].y, cb0[2].z\nuge r0.y, cb0[2].y, cb0[2].z\nult r0.z, cb0[1].y, l(0)",
         {kTrue, 0, 0, 0}},
        {"mov to some components, swizzle xyzw",
         "mov r1.xyzw, l(1, 2, 3, 4)\nmov r0.yw, r1.xyzw\nmov r2.xyzw, r1.wzyx\nmov r0.x, r2.xyzw", {4, 2, 0, 4}},
        {"movc", "movc r0.xyzw, cb0[3].xyzw, cb0[0].xyzw, cb0[2].xyzw", {0xF0F0F0F0u, f(-2), f(4), f(0.25f)}},
        {"swapc", "swapc r0.xy, r1.xy, cb0[3].xyxx, cb0[1].xyxx, cb0[2].xyxx\nmov r0.zw, r1.xxxy",
         {7, 5, 0xF0F0F0F0u, std::uint32_t(-3)}},
    });
}

TEST_F(ComputeFamilies, IntAndUintArithmetic) {
    run({
        {"iadd ineg", "iadd r0.xy, cb0[1].xyxx, cb0[1].yxyy\nineg r0.zw, cb0[1].xxxy", {4, 4, std::uint32_t(-7), 3}},
        {"imul", "imul r0.x, r0.y, cb0[1].x, cb0[1].y", {kTrue, std::uint32_t(-21), 0, 0}},
        {"imad imin imax",
         "imad r0.x, cb0[1].x, cb0[1].y, cb0[1].w\nimin r0.y, cb0[1].x, cb0[1].y\nimax r0.z, cb0[1].x, cb0[1].y",
         {std::uint32_t(-9), std::uint32_t(-3), 7, 0}},
        {"ishl ishr ushr",
         "ishl r0.x, cb0[1].y, l(2)\nishr r0.y, cb0[1].y, l(1)\nushr r0.z, cb0[2].x, l(4)\nishl r0.w, l(1), l(33)",
         {std::uint32_t(-12), std::uint32_t(-2), 0x0F0F0F0Fu, 2}},
        {"udiv", "udiv r0.x, r0.y, cb0[1].w, cb0[2].y\nudiv r0.z, r0.w, l(1), l(0)", {2, 2, kTrue, kTrue}},
        {"umul", "umul r0.x, r0.y, cb0[2].z, cb0[2].w", {2, 0xFFFFFFFDu, 0, 0}},
        {"umul without its high half", "umul null, r0.y, cb0[2].z, cb0[2].w", {0, 0xFFFFFFFDu, 0, 0}},
        {"umad", "umad r0.z, cb0[2].y, cb0[2].w, l(1)", {0, 0, 16, 0}},
        {"umin umax", "umin r0.x, cb0[2].x, cb0[2].z\numax r0.y, cb0[2].y, cb0[1].y", {0xF0F0F0F0u, std::uint32_t(-3), 0, 0}},
        {"uaddc", "uaddc r0.x, r0.y, cb0[2].z, cb0[2].w", {2, 1, 0, 0}},
        {"usubb", "usubb r0.z, r0.w, cb0[2].w, cb0[2].y", {0, 0, 0xFFFFFFFEu, 1}},
        // Destinations that are also sources, each half of a result in its own components.
        {"umul and imul of four components into their sources",
         "mov r1.xyzw, l(0x12345678, -5, 0x9abcdef0, 0x10001)\n"
         "umul r1.xy, r1.zw, r1.xyzw, r1.zwxy\nmov r0.xy, r1.xyxx\n"
         "mov r1.xyzw, l(0x12345678, -5, 0x9abcdef0, 0x10001)\n"
         "imul r1.xy, r1.zw, r1.xyzw, r1.zwxy\nmov r0.zw, r1.xxxy",
         {0x0B00EA4Eu, 0x10000, 0xF8CC93D6u, kTrue}},
        {"umul and imul low halves of four components",
         "mov r1.xyzw, l(0x12345678, -5, 0x9abcdef0, 0x10001)\n"
         "umul r2.xy, r2.zw, r1.xyzw, r1.zwxy\nimul r3.xy, r3.zw, r1.xyzw, r1.zwxy\nmov r0.xy, r2.zwzz\nmov r0.zw, r3.zzzw",
         {0x242D2080u, 0xFFFAFFFBu, 0x242D2080u, 0xFFFAFFFBu}},
        {"uaddc into a source, carries in other components",
         "mov r1.xyzw, cb0[2].xyzw\nuaddc r1.xy, r0.zw, r1.xyzw, r1.zwxy\nmov r0.xy, r1.xyxx",
         {0xF0F0F0EFu, 8, 1, 0}},
        {"usubb into both sources",
         "mov r0.xyzw, cb0[2].yxwz\nusubb r0.xy, r0.zw, r0.xyzw, r0.zwxy", {2, 0xF0F0F0F1u, 1, 0}},
    });
}

TEST_F(ComputeFamilies, BitsAndConversions) {
    run({
        {"and or xor not",
         "and r0.x, cb0[2].x, l(0xff)\nor r0.y, cb0[2].x, l(15)\nxor r0.z, cb0[2].x, cb0[2].z\nnot r0.w, cb0[2].y",
         {0xF0, 0xF0F0F0FFu, 0x0F0F0F0Fu, ~5u}},
        {"countbits firstbit",
         "countbits r0.x, cb0[2].x\nfirstbit_hi r0.y, l(0x0f0f0f0f)\nfirstbit_lo r0.z, cb0[2].x\nfirstbit_shi r0.w, cb0[1].y",
         {16, 4, 4, 30}},
        {"firstbit_lo of zero", "firstbit_lo r0.x, l(0)", {kTrue, 0, 0, 0}},
        {"firstbit_hi and firstbit_shi without a bit to find",
         "firstbit_hi r0.y, l(0)\nfirstbit_shi r0.z, l(-1)", {0, kTrue, kTrue, 0}},
        {"firstbit_hi and firstbit_shi into their source, found and not",
         "mov r0.xyzw, l(0, 0x00f00000, -1, 5)\nfirstbit_hi r0.xy, r0.xyxx\nfirstbit_shi r0.zw, r0.xxzw",
         {kTrue, 8, kTrue, 29}},
        {"bfrev ubfe ibfe bfi",
         "bfrev r0.x, l(1)\nubfe r0.y, l(4), l(4), cb0[2].x\nibfe r0.z, l(4), l(4), cb0[2].x\nbfi r0.w, l(8), l(8), l(171), l(0)",
         {0x80000000u, 0xF, kTrue, 0xAB00}},
        {"ftoi ftou itof utof",
         "ftoi r0.x, cb0[0].y\nftou r0.y, cb0[0].z\nitof r0.z, cb0[1].y\nutof r0.w, cb0[2].z",
         {std::uint32_t(-2), 4, f(-3), f(4294967296.0f)}},
        {"float to integer rounds toward zero", "ftoi r0.xy, l(1.500000, -1.500000, 0, 0)\nftou r0.z, l(2.750000)",
         {1, std::uint32_t(-1), 2, 0}},
        {"f32tof16 f16tof32", "f32tof16 r0.x, cb0[0].x\nf16tof32 r0.y, l(15872)\nf32tof16 r0.z, cb0[0].y",
         {0x3E00, f(1.5f), 0xC000, 0}},
    });
}

// Subroutines l0 to l(depth - 1), each calling the next from the main program on; the last sets r0.x.
std::string subroutineChain(int depth) {
    std::string listing = "call l0\nstore_raw u0.xyzw, l(0), r0.xyzw\nret\n";
    for (int level = 0; level + 1 < depth; ++level) {
        listing += "label l" + std::to_string(level) + "\ncall l" + std::to_string(level + 1) + "\nret\n";
    }
    return listing + "label l" + std::to_string(depth - 1) + "\nmov r0.x, l(1)\nret";
}

TEST_F(ComputeFamilies, FlowControl) {
    run({
        {"if else",
         "if_nz cb0[3].y\n  mov r0.x, l(1)\nelse\n  mov r0.x, l(2)\nendif\n"
         "if_z cb0[3].y\n  mov r0.y, l(3)\nelse\n  mov r0.y, l(4)\nendif",
         {1, 4, 0, 0}},
        {"loop breakc",
         "mov r1.x, l(1)\nloop\n  uge r1.y, r1.x, l(6)\n  breakc_nz r1.y\n  iadd r0.x, r0.x, r1.x\n"
         "  iadd r1.x, r1.x, l(1)\nendloop",
         {15, 0, 0, 0}},
        {"loop continuec break",
         "mov r1.x, l(0)\nloop\n  iadd r1.x, r1.x, l(1)\n  and r1.y, r1.x, l(1)\n  continuec_nz r1.y\n"
         "  iadd r0.x, r0.x, r1.x\n  uge r1.z, r1.x, l(10)\n  if_nz r1.z\n    break\n  endif\nendloop",
         {30, 0, 0, 0}},
        {"switch",
         "switch cb0[3].z\ncase l(1)\n  mov r0.x, l(10)\n  break\ncase l(2)\ncase l(3)\n  mov r0.x, l(20)\n  break\n"
         "default\n  mov r0.x, l(30)\n  break\nendswitch\n"
         "switch cb0[3].w\ncase l(1)\n  mov r0.y, l(10)\n  break\ndefault\n  mov r0.y, l(30)\n  break\nendswitch",
         {20, 30, 0, 0}},
        {"call", "call l0\nstore_raw u0.xyzw, l(0), r0.xyzw\nret\nlabel l0\nmov r0.x, l(42)\nret", {42, 0, 0, 0}},
        {"call label",
         "call l0\ncallc_nz cb0[3].x, l1\ncallc_z cb0[3].x, l1\nstore_raw u0.xyzw, l(0), r0.xyzw\nret\n"
         "label l0\nmov r0.x, l(42)\nret\nlabel l1\niadd r0.y, r0.y, l(1)\nret",
         {42, 1, 0, 0}},
        {"subroutines returning early and calling each other",
         "mov r1.x, l(0)\nloop\n  uge r1.y, r1.x, l(3)\n  breakc_nz r1.y\n  call l0\n  iadd r1.x, r1.x, l(1)\nendloop\n"
         "callc_nz cb0[3].y, l1\nstore_raw u0.xyzw, l(0), r0.xyzw\nret\n"
         "label l0\niadd r0.x, r0.x, l(1)\nieq r1.z, r1.x, l(1)\nretc_nz r1.z\niadd r0.y, r0.y, l(10)\nret\n"
         "label l1\ncall l2\nif_nz cb0[3].y\n  ret\nendif\nmov r0.w, l(99)\nret\n"
         "label l2\nmov r0.z, l(7)\nret",
         {3, 20, 7, 0}},
        // l0 returns from inside a loop and from inside a switch in that loop; l1 calls it in a
        // loop of its own, which goes on after the call.
        {"returns from inside a subroutine's loops",
         "call l1\nstore_raw u0.xyzw, l(0), r0.xyzw\nret\n"
         "label l0\nmov r1.x, l(0)\nloop\n  iadd r1.x, r1.x, l(1)\n  iadd r0.x, r0.x, l(1)\n"
         "  switch r1.x\n  case l(2)\n    ieq r1.w, r1.z, l(1)\n    retc_nz r1.w\n    break\n  default\n    break\n"
         "  endswitch\n  uge r1.y, r1.x, l(3)\n  if_nz r1.y\n    ret\n  endif\nendloop\nret\n"
         "label l1\nmov r1.z, l(0)\nloop\n  uge r2.x, r1.z, l(2)\n  breakc_nz r2.x\n  call l0\n"
         "  iadd r0.y, r0.y, l(1)\n  iadd r1.z, r1.z, l(1)\nendloop\nmov r0.z, l(5)\nret",
         {5, 2, 5, 0}},
        {"calls 32 deep", subroutineChain(32), {1, 0, 0, 0}},
        {"a call with 32 returns pending is skipped", subroutineChain(33), {0, 0, 0, 0}},
        {"retc", "mov r0.x, l(5)\nstore_raw u0.xyzw, l(0), r0.xyzw\nretc_nz cb0[3].y\nmov r0.x, l(6)", {5, 0, 0, 0}},
    });
}

TEST_F(ComputeFamilies, ResourceLoads) {
    const Words structured = {10, 11, 12, 13, 20, 21, 22, 23};
    BufferResource elements = structuredBuffer(structured, 16);
    BufferResource raw = structuredBuffer({100, 101, 102, 103}, 0);
    const std::uint32_t texels[4] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0x80FFFFFFu};
    const D3D11_SUBRESOURCE_DATA data{texels, 8, 0};
    const ComRef<ID3D11Texture2D> texture =
        createTexture(textureDesc(2, 2, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE), &data);
    const ComRef<ID3D11ShaderResourceView> textureView = createShaderResourceView(texture.get());
    const ComRef<ID3D11SamplerState> sampler = createSampler(D3D11_FILTER_MIN_MAG_MIP_POINT, D3D11_TEXTURE_ADDRESS_CLAMP);
    ID3D11ShaderResourceView* views[] = {elements.view.get(), raw.view.get(), textureView.get()};
    ID3D11SamplerState* samplers[] = {sampler.get()};
    context->CSSetShaderResources(0, 3, views);
    context->CSSetSamplers(0, 1, samplers);
    run(
        {
            {"ld_structured", "ld_structured r0.xyzw, l(1), l(0), t0.xyzw", {20, 21, 22, 23}},
            {"ld_structured at an offset", "ld_structured r0.x, l(0), l(8), t0.xxxx", {12, 0, 0, 0}},
            {"ld_raw", "ld_raw r0.xy, l(4), t1.xyxx", {101, 102, 0, 0}},
            {"ld", "ld r0.xyzw, l(1, 1, 0, 0), t2.xyzw", {f(1), f(1), f(1), f(128 / 255.0f)}},
            {"resinfo", "resinfo_uint r0.xyzw, l(0), t2.xyzw", {2, 2, 0, 1}},
            {"sample_l", "sample_l r0.xyzw, l(0.750000, 0.250000, 0, 0), t2.xyzw, s0, l(0)", {0, f(1), 0, f(1)}},
            {"gather4", "gather4 r0.xyzw, l(0.500000, 0.500000, 0, 0), t2.xyzw, s0", {0, f(1), 0, f(1)}},
            {"bufinfo", "bufinfo r0.x, t0.xxxx\nbufinfo r0.y, t1.xxxx", {2, 16, 0, 0}},
        },
        "dcl_resource_structured t0, 16\n"
        "dcl_resource_raw t1\n"
        "dcl_resource_texture2d (float,float,float,float) t2\n"
        "dcl_sampler s0, mode_default");
}

// Eight threads at once on one raw UAV buffer: the atomics' sums and extremes, and what the
// immediate forms return.
TEST_F(ComputeFamilies, UavAtomics) {
    struct AtomicRow {
        const char* name;
        const char* body;
        Words expected;
        const char* knownFault = nullptr;
    };
    const AtomicRow rows[] = {
        {"atomic_iadd", "ishl r0.x, vThreadIDInGroupFlattened, l(0)\natomic_iadd u0, l(0), l(1)\natomic_iadd u0, l(4), r0.x",
         {8, 28, 0, 0}},
        {"atomic_or and xor",
         "ishl r0.x, l(1), vThreadIDInGroupFlattened\natomic_or u0, l(0), r0.x\natomic_xor u0, l(4), r0.x\n"
         "atomic_and u0, l(8), l(0)",
         {0xFF, 0xFF, 0, 0}},
        {"atomic umax umin imax imin",
         "atomic_umax u0, l(0), vThreadIDInGroupFlattened\natomic_umin u0, l(4), vThreadIDInGroupFlattened\n"
         "ineg r0.x, vThreadIDInGroupFlattened\natomic_imin u0, l(8), r0.x\natomic_imax u0, l(12), r0.x",
         {7, 0, std::uint32_t(-7), 0}},
        {"imm_atomic_imin imm_atomic_imax compare signed and return what was there",
         "imm_atomic_imin r0.x, u0, l(8), l(-2)\natomic_umax u0, l(12), r0.x\n"
         "imm_atomic_imax r0.y, u0, l(0), l(-1)\natomic_or u0, l(4), r0.y",
         {0, 0, 0xFFFFFFFEu, 0xFFFFFFFEu}},
        {"atomic_cmp_store", "atomic_cmp_store u0, l(0), l(0), l(9)\natomic_cmp_store u0, l(4), l(5), l(9)",
         {9, 0, 0, 0}},
        {"imm_atomic_iadd returns distinct old values",
         "imm_atomic_iadd r0.x, u0, l(0), l(1)\nishl r0.y, l(1), r0.x\natomic_or u0, l(4), r0.y", {8, 0xFF, 0, 0}},
        {"imm_atomic_exch and cmp_exch",
         "imm_atomic_exch r0.x, u0, l(0), l(3)\nimm_atomic_cmp_exch r0.y, u0, l(4), l(0), l(6)\n"
         "ieq r0.z, r0.y, l(0)\nand r0.z, r0.z, l(1)\natomic_iadd u0, l(8), r0.z\natomic_umax u0, l(12), r0.x",
         {3, 6, 1, 3}},
        {"imm_atomic_umax imm_atomic_or",
         "imm_atomic_umax r0.x, u0, l(0), vThreadIDInGroupFlattened\nult r0.x, r0.x, l(8)\nand r0.x, r0.x, l(1)\n"
         "atomic_iadd u0, l(4), r0.x\nimm_atomic_or r0.y, u0, l(8), l(2)\natomic_or u0, l(12), r0.y",
         {7, 8, 2, 2}},
    };
    for (const AtomicRow& row : rows) {
        checkRow(row.name, row.knownFault, row.expected, dispatch("", row.body, kConstants, 4, 8));
    }
}

// Typed UAV stores and loads, and a structured UAV's hidden counter handing out slots.
TEST_F(ComputeFamilies, TypedUavsAndCounters) {
    moreUavs = {bufferUav(8, false), bufferUav(8, true)};
    const struct {
        const char* name;
        const char* body;
        Words expected;
        const char* knownFault;
    } rows[] = {
        {"store_uav_typed then ld_uav_typed",
         "mov r3.x, vThreadIDInGroupFlattened\nimul null, r0.x, r3.x, l(3)\n"
         "store_uav_typed u1.xyzw, r3.xxxx, r0.xxxx\nld_uav_typed r1.x, r3.xxxx, u1.xyzw\nishl r2.x, r3.x, l(2)\n"
         "store_raw u0.x, r2.x, r1.x",
         {0, 3, 6, 9, 12, 15, 18, 21}, nullptr},
        // The slot row one stored 0 in: after the first thread's, each finds -2 there.
        {"imm_atomic_imin on a typed UAV compares signed",
         "imm_atomic_imin r0.x, u1, l(0), l(-2)\natomic_umax u0, l(0), r0.x", {0xFFFFFFFEu, 0, 0, 0, 0, 0, 0, 0}, nullptr},
        {"imm_atomic_alloc hands out each slot once",
         "imm_atomic_alloc r0.x, u2\nishl r0.y, l(1), r0.x\natomic_or u0, l(0), r0.y\n"
         "store_structured u2.x, r0.x, l(0), vThreadIDInGroupFlattened",
         {0xFF, 0, 0, 0, 0, 0, 0, 0}, nullptr},
    };
    for (const auto& row : rows) {
        checkRow(row.name, row.knownFault, row.expected,
                 dispatch("dcl_uav_typed_buffer (uint,uint,uint,uint) u1\ndcl_uav_structured_opc u2, 4", row.body,
                          kConstants, 8, 8));
    }
}

// Doubles in register pairs: converted from floats, added, multiplied, compared and converted back.
TEST_F(ComputeFamilies, DoublePrecision) {
    constexpr const char* kNoDoubles =
        "libvkd3d-shader 1.2 reads no double-precision instruction: CreateComputeShader returns E_INVALIDARG";
    // 1.5 and -2.0 as the words of two doubles: the low word first.
    const char kPair[] = "mov r1.xyzw, l(0, 1073217536, 0, -1073741824)\n";
    run({{"dadd", std::string(kPair) + "dadd r0.xy, r1.xyxy, r1.xyxy\ndadd r0.zw, r1.xyxy, r1.zwzw",
          {0, 0x40080000u, 0, 0xBFE00000u}, kNoDoubles},
         {"dmul", std::string(kPair) + "dmul r0.xy, r1.xyxy, r1.zwzw", {0, 0xC0080000u, 0, 0}, kNoDoubles},
         {"dmin dmax", std::string(kPair) + "dmin r0.xy, r1.xyxy, r1.zwzw\ndmax r0.zw, r1.xyxy, r1.zwzw",
          {0, 0xC0000000u, 0, 0x3FF80000u}, kNoDoubles},
         {"deq dlt dge dne", std::string(kPair) +
              "deq r0.x, r1.xyxy, r1.xyxy\ndlt r0.y, r1.zwzw, r1.xyxy\ndge r0.z, r1.zwzw, r1.xyxy\n"
              "dne r0.w, r1.zwzw, r1.xyxy",
          {kTrue, kTrue, 0, kTrue}, kNoDoubles},
         {"dmov dmovc", std::string(kPair) + "dmov r2.xy, r1.zwzw\ndmovc r0.xy, l(0, 0, 0, 0), r1.xyxy, r2.xyxy",
          {0, 0xC0000000u, 0, 0}, kNoDoubles},
         {"dtof", std::string(kPair) + "dtof r0.x, r1.xyxy\ndtof r0.y, r1.zwzw", {f(1.5f), f(-2), 0, 0}, kNoDoubles},
         {"ftod", "ftod r1.xy, cb0[0].x\ndtof r0.x, r1.xyxy", {f(1.5f), 0, 0, 0}, kNoDoubles}},
        "dcl_globalFlags refactoringAllowed | enableDoublePrecisionFloatOps");
}

// A depth texture sampled with comparison: less passes where the reference lies below the
// stored 0.5.
TEST_F(ComputeFamilies, ComparisonSampling) {
    D3D11_TEXTURE2D_DESC desc = textureDesc(2, 2, DXGI_FORMAT_R32_TYPELESS,
                                            D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_SHADER_RESOURCE);
    const ComRef<ID3D11Texture2D> depth = createTexture(desc);
    const ComRef<ID3D11DepthStencilView> depthView = createDepthStencilView(depth.get(), DXGI_FORMAT_D32_FLOAT);
    context->ClearDepthStencilView(depthView.get(), D3D11_CLEAR_DEPTH, 0.5f, 0);
    D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc{};
    viewDesc.Format = DXGI_FORMAT_R32_FLOAT;
    viewDesc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
    viewDesc.Texture2D.MipLevels = 1;
    const ComRef<ID3D11ShaderResourceView> view = createShaderResourceView(depth.get(), &viewDesc);
    D3D11_SAMPLER_DESC samplerDesc{};
    samplerDesc.Filter = D3D11_FILTER_COMPARISON_MIN_MAG_MIP_POINT;
    samplerDesc.AddressU = samplerDesc.AddressV = samplerDesc.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
    samplerDesc.ComparisonFunc = D3D11_COMPARISON_LESS;
    samplerDesc.MaxLOD = D3D11_FLOAT32_MAX;
    ID3D11SamplerState* sampler = nullptr;
    ASSERT_EQ(device->CreateSamplerState(&samplerDesc, &sampler), S_OK);
    const ComRef<ID3D11SamplerState> samplerRef = ComRef<ID3D11SamplerState>::adopt(sampler);
    ID3D11ShaderResourceView* views[] = {view.get()};
    context->CSSetShaderResources(0, 1, views);
    context->CSSetSamplers(0, 1, &sampler);
    run({{"sample_c_lz",
          "sample_c_lz r0.x, l(0.500000, 0.500000, 0, 0), t0.xxxx, s0, l(0.250000)\n"
          "sample_c_lz r0.y, l(0.500000, 0.500000, 0, 0), t0.xxxx, s0, l(0.750000)",
          {f(1), f(0), 0, 0}},
         {"gather4_c", "gather4_c r0.xyzw, l(0.500000, 0.500000, 0, 0), t0.xyzw, s0.x, l(0.250000)",
          {f(1), f(1), f(1), f(1)}}},
        "dcl_resource_texture2d (float,float,float,float) t0\ndcl_sampler s0, mode_comparison");
}

// Each thread writes its square to groupshared memory; after the barrier each reads its
// neighbour's and writes it out.
TEST_F(ComputeFamilies, BarriersOverGroupsharedMemory) {
    const struct {
        const char* name;
        const char* declarations;
        const char* body;
    } rows[] = {
        {"dcl_tgsm_structured", "dcl_tgsm_structured g0, 4, 8",
         "imul null, r0.x, vThreadIDInGroupFlattened, vThreadIDInGroupFlattened\n"
         "store_structured g0.x, vThreadIDInGroupFlattened, l(0), r0.x\nsync_g_t\n"
         "iadd r1.x, vThreadIDInGroupFlattened, l(1)\nand r1.x, r1.x, l(7)\n"
         "ld_structured r2.x, r1.x, l(0), g0.xxxx\nishl r3.x, vThreadIDInGroupFlattened, l(2)\n"
         "store_raw u0.x, r3.x, r2.x"},
        {"dcl_tgsm_raw", "dcl_tgsm_raw g0, 32",
         "imul null, r0.x, vThreadIDInGroupFlattened, vThreadIDInGroupFlattened\n"
         "ishl r3.x, vThreadIDInGroupFlattened, l(2)\nstore_raw g0.x, r3.x, r0.x\nsync_g_t\n"
         "iadd r1.x, vThreadIDInGroupFlattened, l(1)\nand r1.x, r1.x, l(7)\nishl r1.x, r1.x, l(2)\n"
         "ld_raw r2.x, r1.x, g0.xxxx\nstore_raw u0.x, r3.x, r2.x"},
        {"groupshared atomics", "dcl_tgsm_raw g0, 4",
         "ieq r0.x, vThreadIDInGroupFlattened, l(0)\nif_nz r0.x\n  store_raw g0.x, l(0), l(0)\nendif\nsync_g_t\n"
         "atomic_iadd g0, l(0), l(1)\nsync_g_t\nld_raw r1.x, l(0), g0.xxxx\n"
         "iadd r2.y, vThreadIDInGroupFlattened, l(1)\nand r2.y, r2.y, l(7)\nimul null, r2.y, r2.y, r2.y\n"
         "ieq r2.z, r1.x, l(8)\nmovc r2.x, r2.z, r2.y, l(-1)\nishl r3.x, vThreadIDInGroupFlattened, l(2)\n"
         "store_raw u0.x, r3.x, r2.x"},
    };
    const Words expected = {1, 4, 9, 16, 25, 36, 49, 0};
    for (const auto& row : rows) {
        checkRow(row.name, nullptr, expected, dispatch(row.declarations, row.body, kConstants, 8, 8));
    }
}

// Code whose tokens break the format is refused before it is translated, whatever the
// translator would make of it.
TEST_F(ComputeFamilies, MalformedCodeIsRefused) {
    const tpf_test::Program valid = tpf_test::assemble(R"(cs_5_0
dcl_uav_raw u0
dcl_temps 1
dcl_thread_group 1, 1, 1
mov r0.x, l(1)
store_raw u0.x, l(0), r0.x
ret
)");
    // Token 2 is dcl_uav_raw, 5 dcl_temps, 7 dcl_thread_group, 11 mov and 12 its destination.
    const struct {
        const char* what;
        std::size_t at;
        std::uint32_t word;
    } kBreaks[] = {
        {"an operand of N components", 12, 0x00100003},
        {"an unknown operand type", 12, 0x000FF012},
        {"an instruction running past the program", 11, 0x7F000036},
        {"an unknown opcode", 11, 0x050000F0},
        {"a thread group of two sizes", 7, 0x0300009B},
    };
    for (const auto& b : kBreaks) {
        tpf_test::Program broken = valid;
        broken.tokens.at(b.at) = b.word;
        const std::vector<std::uint8_t> blob = tpf_test::containerOf(broken);
        ID3D11ComputeShader* shader = nullptr;
        EXPECT_EQ(device->CreateComputeShader(blob.data(), blob.size(), nullptr, &shader), E_INVALIDARG) << b.what;
        EXPECT_EQ(shader, nullptr) << b.what;
        if (shader) shader->Release();
    }
}

// Direct3D 11's limits of a compute shader's thread group, groupshared memory and register
// files, at and past each bound.
TEST_F(ComputeFamilies, ThreadGroupGroupsharedAndRegisterLimits) {
    const struct {
        const char* declarations;
        HRESULT expected;
    } kRows[] = {
        {"dcl_thread_group 1024, 1, 1", S_OK},
        {"dcl_thread_group 1, 1024, 1", S_OK},
        {"dcl_thread_group 1, 1, 64", S_OK},
        {"dcl_thread_group 1025, 1, 1", E_INVALIDARG},
        {"dcl_thread_group 1, 1, 65", E_INVALIDARG},
        {"dcl_thread_group 0, 1, 1", E_INVALIDARG},
        {"dcl_thread_group 32, 32, 2", E_INVALIDARG},
        {"dcl_tgsm_raw g0, 32768\ndcl_thread_group 1, 1, 1", S_OK},
        {"dcl_tgsm_raw g0, 32772\ndcl_thread_group 1, 1, 1", E_INVALIDARG},
        {"dcl_tgsm_structured g0, 16, 2048\ndcl_tgsm_raw g1, 4\ndcl_thread_group 1, 1, 1", E_INVALIDARG},
        {"dcl_tgsm_structured g0, 65536, 65536\ndcl_thread_group 1, 1, 1", E_INVALIDARG},
        // The register files.
        {"dcl_temps 4000\ndcl_indexableTemp x0[96], 4\ndcl_thread_group 1, 1, 1", S_OK},
        {"dcl_temps 4097\ndcl_thread_group 1, 1, 1", E_INVALIDARG},
        {"dcl_temps 4000\ndcl_indexableTemp x0[97], 4\ndcl_thread_group 1, 1, 1", E_INVALIDARG},
        {"dcl_indexableTemp x0[4], 5\ndcl_thread_group 1, 1, 1", E_INVALIDARG},
        {"dcl_constantbuffer cb13[4096], immediateIndexed\ndcl_thread_group 1, 1, 1", S_OK},
        {"dcl_constantbuffer cb15[1], immediateIndexed\ndcl_thread_group 1, 1, 1", E_INVALIDARG},
        {"dcl_constantbuffer cb0[4097], immediateIndexed\ndcl_thread_group 1, 1, 1", E_INVALIDARG},
        {"dcl_resource_texture2d (float,float,float,float) t127\ndcl_thread_group 1, 1, 1", S_OK},
        {"dcl_resource_texture2d (float,float,float,float) t128\ndcl_thread_group 1, 1, 1", E_INVALIDARG},
        {"dcl_sampler s15, mode_default\ndcl_thread_group 1, 1, 1", S_OK},
        {"dcl_sampler s16, mode_default\ndcl_thread_group 1, 1, 1", E_INVALIDARG},
        {"dcl_uav_raw u64\ndcl_thread_group 1, 1, 1", E_INVALIDARG},
        // Subroutines that call themselves, directly and through another.
        {"dcl_thread_group 1, 1, 1\ncall l0\nret\nlabel l0\ncall l0\nret", E_INVALIDARG},
        {"dcl_thread_group 1, 1, 1\ncall l0\nret\nlabel l0\ncallc_nz l(1), l1\nret\nlabel l1\ncall l0\nret", E_INVALIDARG},
    };
    for (const auto& row : kRows) {
        const std::vector<std::uint8_t> blob = tpf_test::assembleBlob(std::string("cs_5_0\ndcl_uav_raw u0\n") +
                                                                      row.declarations +
                                                                      "\nstore_raw u0.x, l(0), l(1)\nret\n");
        ID3D11ComputeShader* shader = nullptr;
        EXPECT_EQ(device->CreateComputeShader(blob.data(), blob.size(), nullptr, &shader), row.expected)
            << row.declarations;
        if (shader) shader->Release();
    }
}

}  // namespace
}  // namespace d3d11_test
