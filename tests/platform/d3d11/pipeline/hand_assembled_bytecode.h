// Shader Model 4 and 5 programs written token by token from the documented token format (an
// opcode token with the instruction's length in bits 24-30, operand tokens with their type in
// bits 12-19, component mask or swizzle in bits 4-11 and index dimension in bits 20-21), put in
// DXBC containers with the signatures fxc writes beside them. Each program lists its assembly.
#pragma once

#include <cstdint>
#include <vector>

#include "hlsl/dxbc_container.h"
#include "hlsl/rdef_part.h"
#include "hlsl/signature_part.h"

namespace d3d11_test::bytecode {

using platform::hlsl::SignatureParameter;

constexpr std::uint32_t kFloat = 3;  // D3D_REGISTER_COMPONENT_FLOAT32
constexpr std::uint32_t kPositionValue = 1;  // D3D_NAME_POSITION

inline SignatureParameter element(const char* semantic, std::uint32_t index, std::uint32_t reg, std::uint8_t mask,
                                  std::uint32_t systemValue = 0) {
    SignatureParameter p;
    p.semanticName = semantic;
    p.semanticIndex = index;
    p.systemValue = systemValue;
    p.componentType = kFloat;
    p.registerIndex = reg;
    p.mask = mask;
    p.readWriteMask = mask;
    return p;
}

struct Program {
    std::vector<std::uint32_t> tokens;  // from the version token; the length token is filled in
    std::vector<SignatureParameter> inputs;
    std::vector<SignatureParameter> outputs;
    std::vector<platform::hlsl::dxbc::OwnedPart> extraParts;  // RDEF, as fxc writes it first
    const char* codePart = "SHEX";
    std::vector<SignatureParameter> patchConstants;  // PCSG of hull and domain shaders
};

inline std::vector<std::uint8_t> container(Program program) {
    using namespace platform::hlsl;
    program.tokens[1] = std::uint32_t(program.tokens.size());
    std::vector<std::uint8_t> code(program.tokens.size() * 4);
    for (std::size_t i = 0; i < program.tokens.size(); ++i) {
        for (int b = 0; b < 4; ++b) code[4 * i + b] = std::uint8_t(program.tokens[i] >> (8 * b));
    }
    std::vector<dxbc::OwnedPart> parts = std::move(program.extraParts);
    parts.push_back({dxbc::fourCc("ISGN"), writeSignaturePart(program.inputs)});
    parts.push_back({dxbc::fourCc("OSGN"), writeSignaturePart(program.outputs)});
    if (!program.patchConstants.empty()) {
        parts.push_back({dxbc::fourCc("PCSG"), writeSignaturePart(program.patchConstants)});
    }
    const char* c = program.codePart;
    parts.push_back({std::uint32_t(std::uint8_t(c[0])) | std::uint32_t(std::uint8_t(c[1])) << 8 |
                         std::uint32_t(std::uint8_t(c[2])) << 16 | std::uint32_t(std::uint8_t(c[3])) << 24,
                     std::move(code)});
    return dxbc::build(parts);
}

// vs_5_0: position and texture coordinate through.
//   dcl_globalFlags refactoringAllowed
//   dcl_input v0.xyz
//   dcl_input v1.xy
//   dcl_output_siv o0.xyzw, position
//   dcl_output o1.xy
//   mov o0.xyz, v0.xyzx
//   mov o0.w, l(1.0)
//   mov o1.xy, v1.xyxx
//   ret
inline std::vector<std::uint8_t> passThroughVertexShader() {
    return container({{0x00010050, 0, 0x0100086A, 0x0300005F, 0x00101072, 0, 0x0300005F, 0x00101032, 1,
                       0x04000067, 0x001020F2, 0, 1, 0x03000065, 0x00102032, 1,
                       0x05000036, 0x00102072, 0, 0x00101246, 0,
                       0x05000036, 0x00102082, 0, 0x00004001, 0x3F800000,
                       0x05000036, 0x00102032, 1, 0x00101046, 1, 0x0100003E},
                      {element("POSITION", 0, 0, 0x7), element("TEXCOORD", 0, 1, 0x3)},
                      {element("SV_Position", 0, 0, 0xF, kPositionValue), element("TEXCOORD", 0, 1, 0x3)}});
}

// The RDEF of a pixel shader reading cbuffer Tint { float4 tint; } at b0, t0 and s0.
inline std::vector<std::uint8_t> tintResourceDefinitions() {
    using namespace platform::hlsl;
    ResourceDefinitions rdef;
    rdef.version = 0x00000050;  // as D3D11_SHADER_DESC::Version: a pixel shader, 5.0
    rdef.creator = "hand assembled";
    VariableDescription tint;
    tint.name = "tint";
    tint.size = 16;
    tint.flags = 2;                                        // D3D_SVF_USED
    tint.type = {1, 3, 1, 4, 0, "float4", {}};              // D3D_SVC_VECTOR, D3D_SVT_FLOAT
    rdef.buffers.push_back({"Tint", 0, 16, 0, {tint}});
    rdef.bindings.push_back({"pointSampler", 3, 0, 0, 0, 0, 1, 0});   // D3D_SIT_SAMPLER
    rdef.bindings.push_back({"image", 2, 5, 4, 0xFFFFFFFF, 0, 1, 0xC});  // D3D_SIT_TEXTURE, float, 2D
    rdef.bindings.push_back({"Tint", 0, 0, 0, 0, 0, 1, 0});             // D3D_SIT_CBUFFER
    return writeRdefPart(rdef);
}

// ps_5_0: the texture's colour at the coordinate times the constant buffer's first vector.
//   dcl_globalFlags refactoringAllowed
//   dcl_constantbuffer cb0[1], immediateIndexed
//   dcl_sampler s0, mode_default
//   dcl_resource_texture2d (float,float,float,float) t0
//   dcl_input_ps linear v1.xy
//   dcl_output o0.xyzw
//   dcl_temps 1
//   sample r0.xyzw, v1.xyxx, t0.xyzw, s0
//   mul o0.xyzw, r0.xyzw, cb0[0].xyzw
//   ret
inline std::vector<std::uint8_t> tintedTexturePixelShader(const char* codePart = "SHEX") {
    return container({{0x00000050, 0, 0x0100086A, 0x04000059, 0x00208E46, 0, 1, 0x0300005A, 0x00106000, 0,
                       0x04001858, 0x00107000, 0, 0x00005555, 0x03001062, 0x00101032, 1, 0x03000065, 0x001020F2, 0,
                       0x02000068, 1,
                       0x09000045, 0x001000F2, 0, 0x00101046, 1, 0x00107E46, 0, 0x00106000, 0,
                       0x08000038, 0x001020F2, 0, 0x00100E46, 0, 0x00208E46, 0, 0, 0x0100003E},
                      {element("SV_Position", 0, 0, 0xF, kPositionValue), element("TEXCOORD", 0, 1, 0x3)},
                      {element("SV_Target", 0, 0, 0xF)},
                      {{platform::hlsl::dxbc::fourCc("RDEF"), tintResourceDefinitions()}},
                      codePart});
}

// ps_4_0 (an SHDR part): the texture coordinate as red and green.
//   dcl_input_ps linear v1.xy
//   dcl_output o0.xyzw
//   mov o0.xy, v1.xyxx
//   mov o0.zw, l(0, 0, 0, 1.0)
//   ret
inline std::vector<std::uint8_t> coordinatePixelShader() {
    return container({{0x00000040, 0, 0x03001062, 0x00101032, 1, 0x03000065, 0x001020F2, 0,
                       0x05000036, 0x00102032, 0, 0x00101046, 1,
                       0x08000036, 0x001020C2, 0, 0x00004002, 0, 0, 0, 0x3F800000, 0x0100003E},
                      {element("SV_Position", 0, 0, 0xF, kPositionValue), element("TEXCOORD", 0, 1, 0x3)},
                      {element("SV_Target", 0, 0, 0xF)},
                      {},
                      "SHDR"});
}

// ps_4_0: the first component of the texture coordinate as red; the code reads no other, so
// fxc declares the input by that one, while the signature has the element's two.
//   dcl_input_ps linear v1.x
//   dcl_output o0.xyzw
//   mov o0.x, v1.x
//   mov o0.yzw, l(0, 0, 0, 1.0)
//   ret
inline std::vector<std::uint8_t> firstCoordinatePixelShader() {
    return container({{0x00000040, 0, 0x03001062, 0x00101012, 1, 0x03000065, 0x001020F2, 0,
                       0x05000036, 0x00102012, 0, 0x0010100A, 1,
                       0x08000036, 0x001020E2, 0, 0x00004002, 0, 0, 0, 0x3F800000, 0x0100003E},
                      {element("SV_Position", 0, 0, 0xF, kPositionValue), element("TEXCOORD", 0, 1, 0x3)},
                      {element("SV_Target", 0, 0, 0xF)},
                      {},
                      "SHDR"});
}

// cs_5_0: each of 4 threads stores its index plus 100 in a RWStructuredBuffer<uint>.
//   dcl_globalFlags refactoringAllowed
//   dcl_uav_structured u0, 4
//   dcl_input vThreadID.x
//   dcl_temps 1
//   dcl_thread_group 4, 1, 1
//   iadd r0.x, vThreadID.x, l(100)
//   store_structured u0.x, vThreadID.x, l(0), r0.x
//   ret
inline std::vector<std::uint8_t> indexWritingComputeShader() {
    return container({{0x00050050, 0, 0x0100086A, 0x0400009E, 0x0011E000, 0, 4, 0x0200005F, 0x00020012,
                       0x02000068, 1, 0x0400009B, 4, 1, 1,
                       0x0600001E, 0x00100012, 0, 0x0002000A, 0x00004001, 100,
                       0x080000A8, 0x0011E012, 0, 0x0002000A, 0x00004001, 0, 0x0010000A, 0, 0x0100003E},
                      {},
                      {}});
}

// vs_4_0: a point's position through as POSITION, for a geometry shader.
//   dcl_input v0.xyzw
//   dcl_output o0.xyzw
//   mov o0.xyzw, v0.xyzw
//   ret
inline std::vector<std::uint8_t> positionVertexShader() {
    return container({{0x00010040, 0, 0x0300005F, 0x001010F2, 0, 0x03000065, 0x001020F2, 0,
                       0x05000036, 0x001020F2, 0, 0x00101E46, 0, 0x0100003E},
                      {element("POSITION", 0, 0, 0xF)},
                      {element("POSITION", 0, 0, 0xF)},
                      {},
                      "SHDR"});
}

// gs_4_0: each point becomes two points, the second moved by one on every axis.
//   dcl_input v[1][0].xyzw
//   dcl_inputprimitive point
//   dcl_outputtopology pointlist
//   dcl_output o0.xyzw
//   dcl_maxout 2
//   mov o0.xyzw, v[0][0].xyzw
//   emit
//   add o0.xyzw, v[0][0].xyzw, l(1.0, 1.0, 1.0, 1.0)
//   emit
//   ret
inline std::vector<std::uint8_t> doublingGeometryShader() {
    return container({{0x00020040, 0, 0x0400005F, 0x002010F2, 1, 0, 0x0100085D, 0x0100085C, 0x03000065, 0x001020F2,
                       0, 0x0200005E, 2,
                       0x06000036, 0x001020F2, 0, 0x00201E46, 0, 0, 0x01000013,
                       0x0B000000, 0x001020F2, 0, 0x00201E46, 0, 0, 0x00004002, 0x3F800000, 0x3F800000, 0x3F800000,
                       0x3F800000, 0x01000013, 0x0100003E},
                      {element("POSITION", 0, 0, 0xF)},
                      {element("POSITION", 0, 0, 0xF)},
                      {},
                      "SHDR"});
}

// The factors of a triangle patch, as PCSG lists them: three edges and the inside.
inline std::vector<SignatureParameter> triangleFactors() {
    constexpr std::uint32_t kEdge = 13, kInside = 14;  // D3D_NAME_FINAL_TRI_EDGE/INSIDE_TESSFACTOR
    return {element("SV_TessFactor", 0, 0, 0x1, kEdge), element("SV_TessFactor", 1, 1, 0x1, kEdge),
            element("SV_TessFactor", 2, 2, 0x1, kEdge), element("SV_InsideTessFactor", 0, 3, 0x1, kInside)};
}

// hs_5_0: three control points through unchanged, every factor 4, the edges written by three
// instances of one fork phase as fxc writes them.
//   hs_decls
//   dcl_input_control_point_count 3
//   dcl_output_control_point_count 3
//   dcl_tessellator_domain domain_tri
//   dcl_tessellator_partitioning partitioning_integer
//   dcl_tessellator_output_primitive output_triangle_cw
//   dcl_hs_max_tessfactor l(64.0)
//   hs_fork_phase
//   dcl_hs_fork_phase_instance_count 3
//   dcl_input vForkInstanceID
//   dcl_output_siv o0.x, finalTriUeq0EdgeTessFactor
//   dcl_output_siv o1.x, finalTriVeq0EdgeTessFactor
//   dcl_output_siv o2.x, finalTriWeq0EdgeTessFactor
//   dcl_temps 1
//   dcl_indexrange o0.x 3
//   mov r0.x, vForkInstanceID
//   mov o[r0.x + 0].x, l(4.0)
//   ret
//   hs_fork_phase
//   dcl_output_siv o3.x, finalTriInsideTessFactor
//   mov o3.x, l(4.0)
//   ret
inline std::vector<std::uint8_t> factorFourHullShader() {
    Program program{{0x00030050, 0, 0x01000071, 0x01001893, 0x01001894, 0x01001095, 0x01000896, 0x01001897,
                     0x02000098, 0x42800000,
                     0x01000073, 0x02000099, 3, 0x0200005F, 0x00017001,
                     0x04000067, 0x00102012, 0, 17, 0x04000067, 0x00102012, 1, 18, 0x04000067, 0x00102012, 2, 19,
                     0x02000068, 1, 0x0400005B, 0x00102012, 0, 3,
                     0x04000036, 0x00100012, 0, 0x00017001,
                     0x07000036, 0x00D02012, 0, 0x0010000A, 0, 0x00004001, 0x40800000, 0x0100003E,
                     0x01000073, 0x04000067, 0x00102012, 3, 20, 0x05000036, 0x00102012, 3, 0x00004001, 0x40800000,
                     0x0100003E},
                    {element("POSITION", 0, 0, 0xF)},
                    {element("POSITION", 0, 0, 0xF)}};
    program.patchConstants = triangleFactors();
    return container(std::move(program));
}

// ds_5_0: the control points' positions weighted by the domain location.
//   dcl_input_control_point_count 3
//   dcl_tessellator_domain domain_tri
//   dcl_input vDomain.xyz
//   dcl_input vicp[3][0].xyzw
//   dcl_output_siv o0.xyzw, position
//   dcl_temps 1
//   mul r0.xyzw, vDomain.yyyy, vicp[1][0].xyzw
//   mad r0.xyzw, vDomain.xxxx, vicp[0][0].xyzw, r0.xyzw
//   mad o0.xyzw, vDomain.zzzz, vicp[2][0].xyzw, r0.xyzw
//   ret
inline std::vector<std::uint8_t> interpolatingDomainShader() {
    Program program{{0x00040050, 0, 0x01001893, 0x01001095, 0x0200005F, 0x0001C072, 0x0400005F, 0x002190F2, 3, 0,
                     0x04000067, 0x001020F2, 0, 1, 0x02000068, 1,
                     0x07000038, 0x001000F2, 0, 0x0001C556, 0x00219E46, 1, 0,
                     0x09000032, 0x001000F2, 0, 0x0001C006, 0x00219E46, 0, 0, 0x00100E46, 0,
                     0x09000032, 0x001020F2, 0, 0x0001CAA6, 0x00219E46, 2, 0, 0x00100E46, 0, 0x0100003E},
                    {element("POSITION", 0, 0, 0xF)},
                    {element("SV_Position", 0, 0, 0xF, kPositionValue)}};
    program.patchConstants = triangleFactors();
    return container(std::move(program));
}

// ps_4_0: opaque green.
//   dcl_output o0.xyzw
//   mov o0.xyzw, l(0, 1.0, 0, 1.0)
//   ret
inline std::vector<std::uint8_t> greenPixelShader() {
    return container({{0x00000040, 0, 0x03000065, 0x001020F2, 0, 0x08000036, 0x001020F2, 0, 0x00004002, 0, 0x3F800000,
                       0, 0x3F800000, 0x0100003E},
                      {},
                      {element("SV_Target", 0, 0, 0xF)},
                      {},
                      "SHDR"});
}

}  // namespace d3d11_test::bytecode
