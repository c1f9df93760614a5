// The shaders of these tests as fxc lists them, assembled by the tests' assembler into DXBC
// containers with the signatures and resource definitions of their declarations.
#pragma once

#include <cstdint>
#include <vector>

#include "dxbc_blob.h"
#include "hlsl/dxbc_container.h"
#include "hlsl/signature_part.h"

namespace d3d11_test::bytecode {

// Position and texture coordinate through, as a vertex shader fed by the fixture's Vertex.
inline std::vector<std::uint8_t> passThroughVertexShader() {
    return tpf_test::assembleBlob(R"(vs_5_0
dcl_globalFlags refactoringAllowed
dcl_input v0.xyz
dcl_input v1.xy
dcl_output_siv o0.xyzw, position
dcl_output o1.xy
mov o0.xyz, v0.xyzx
mov o0.w, l(1.000000)
mov o1.xy, v1.xyxx
ret
)",
                                  {{{"v0", "POSITION", 0}, {"v1", "TEXCOORD", 0}, {"o1", "TEXCOORD", 0}}});
}

// The texture's colour at the coordinate times the constant buffer's first vector.
inline std::vector<std::uint8_t> tintedTexturePixelShader() {
    return tpf_test::assembleBlob(R"(ps_5_0
dcl_globalFlags refactoringAllowed
dcl_constantbuffer cb0[1], immediateIndexed
dcl_sampler s0, mode_default
dcl_resource_texture2d (float,float,float,float) t0
dcl_input_ps linear v1.xy
dcl_output o0.xyzw
dcl_temps 1
sample r0.xyzw, v1.xyxx, t0.xyzw, s0
mul o0.xyzw, r0.xyzw, cb0[0].xyzw
ret
)",
                                  {{{"v1", "TEXCOORD", 0}}});
}

// Shader model 4 (an SHDR part): the texture coordinate as red and green.
inline std::vector<std::uint8_t> coordinatePixelShader() {
    return tpf_test::assembleBlob(R"(ps_4_0
dcl_input_ps linear v1.xy
dcl_output o0.xyzw
mov o0.xy, v1.xyxx
mov o0.zw, l(0, 0, 0, 1.000000)
ret
)",
                                  {{{"v1", "TEXCOORD", 0}}});
}

// The first component of the texture coordinate as red: the code reads no other, so the input is
// declared by that one, while the signature has the element's two.
inline std::vector<std::uint8_t> firstCoordinatePixelShader() {
    tpf_test::Program program = tpf_test::assemble(R"(ps_4_0
dcl_input_ps linear v1.x
dcl_output o0.xyzw
mov o0.x, v1.x
mov o0.yzw, l(0, 0, 0, 1.000000)
ret
)");
    program.inputs[0].mask = 0x3;
    return tpf_test::containerOf(program, {{{"v1", "TEXCOORD", 0}}});
}

// Each of 4 threads stores its index plus 100 in a RWStructuredBuffer<uint>.
inline std::vector<std::uint8_t> indexWritingComputeShader() {
    return tpf_test::assembleBlob(R"(cs_5_0
dcl_globalFlags refactoringAllowed
dcl_uav_structured u0, 4
dcl_input vThreadID.x
dcl_temps 1
dcl_thread_group 4, 1, 1
iadd r0.x, vThreadID.x, l(100)
store_structured u0.x, vThreadID.x, l(0), r0.x
ret
)");
}

// A point's position through as POSITION, for geometry and hull shaders.
inline std::vector<std::uint8_t> positionVertexShader() {
    return tpf_test::assembleBlob(R"(vs_4_0
dcl_input v0.xyzw
dcl_output o0.xyzw
mov o0.xyzw, v0.xyzw
ret
)",
                                  {{{"v0", "POSITION", 0}, {"o0", "POSITION", 0}}});
}

// Each point becomes two points, the second moved by one on every axis.
inline std::vector<std::uint8_t> doublingGeometryShader() {
    return tpf_test::assembleBlob(R"(gs_4_0
dcl_input v[1][0].xyzw
dcl_inputprimitive point
dcl_outputtopology pointlist
dcl_output o0.xyzw
dcl_maxout 2
mov o0.xyzw, v[0][0].xyzw
emit
add o0.xyzw, v[0][0].xyzw, l(1.000000, 1.000000, 1.000000, 1.000000)
emit
ret
)",
                                  {{{"v0", "POSITION", 0}, {"o0", "POSITION", 0}}});
}

// Three control points through unchanged, every factor 4, the edges written by three instances
// of one fork phase as fxc writes them.
inline std::vector<std::uint8_t> factorFourHullShader() {
    return tpf_test::assembleBlob(R"(hs_5_0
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
dcl_hs_fork_phase_instance_count 3
dcl_input vForkInstanceID
dcl_output_siv o0.x, finalTriUeq0EdgeTessFactor
dcl_output_siv o1.x, finalTriVeq0EdgeTessFactor
dcl_output_siv o2.x, finalTriWeq0EdgeTessFactor
dcl_temps 1
dcl_indexrange o0.x, 3
mov r0.x, vForkInstanceID
mov o[r0.x + 0].x, l(4.000000)
ret
hs_fork_phase
dcl_output_siv o3.x, finalTriInsideTessFactor
mov o3.x, l(4.000000)
ret
)",
                                  {{{"v0", "POSITION", 0}, {"o0", "POSITION", 0}}});
}

// The control points' positions weighted by the domain location.
inline std::vector<std::uint8_t> interpolatingDomainShader() {
    return tpf_test::assembleBlob(R"(ds_5_0
dcl_input_control_point_count 3
dcl_tessellator_domain domain_tri
dcl_input vDomain.xyz
dcl_input vicp[3][0].xyzw
dcl_output_siv o0.xyzw, position
dcl_temps 1
mul r0.xyzw, vDomain.yyyy, vicp[1][0].xyzw
mad r0.xyzw, vDomain.xxxx, vicp[0][0].xyzw, r0.xyzw
mad o0.xyzw, vDomain.zzzz, vicp[2][0].xyzw, r0.xyzw
ret
)",
                                  {{{"v0", "POSITION", 0}}});
}

// Opaque green.
inline std::vector<std::uint8_t> greenPixelShader() {
    return tpf_test::assembleBlob(R"(ps_4_0
dcl_output o0.xyzw
mov o0.xyzw, l(0, 1.000000, 0, 1.000000)
ret
)");
}

// A listing's code with signatures given element by element, for registers that hold two.
inline std::vector<std::uint8_t> withSignatures(const char* listing,
                                                const std::vector<platform::hlsl::SignatureParameter>& inputs,
                                                const std::vector<platform::hlsl::SignatureParameter>& outputs,
                                                const std::vector<platform::hlsl::SignatureParameter>& patch = {}) {
    namespace dxbc = platform::hlsl::dxbc;
    const tpf_test::Program program = tpf_test::assemble(listing);
    std::vector<std::uint8_t> code(program.tokens.size() * 4);
    for (std::size_t i = 0; i < program.tokens.size(); ++i) {
        for (int b = 0; b < 4; ++b) code[4 * i + b] = std::uint8_t(program.tokens[i] >> (8 * b));
    }
    std::vector<dxbc::OwnedPart> parts = {{dxbc::fourCc("ISGN"), platform::hlsl::writeSignaturePart(inputs)},
                                          {dxbc::fourCc("OSGN"), platform::hlsl::writeSignaturePart(outputs)}};
    if (!patch.empty()) parts.push_back({dxbc::fourCc("PCSG"), platform::hlsl::writeSignaturePart(patch)});
    parts.push_back({dxbc::fourCc("SHEX"), std::move(code)});
    return dxbc::build(parts);
}

inline platform::hlsl::SignatureParameter element(const char* semantic, std::uint32_t index, std::uint32_t reg,
                                                  std::uint8_t mask, std::uint32_t systemValue = 0) {
    platform::hlsl::SignatureParameter p;
    p.semanticName = semantic;
    p.semanticIndex = index;
    p.systemValue = systemValue;
    p.componentType = 3;  // D3D_REGISTER_COMPONENT_FLOAT32
    p.registerIndex = reg;
    p.mask = mask;
    p.readWriteMask = mask;
    return p;
}

// The texture coordinate as TEXCOORD0 and one minus it as TEXCOORD1, packed into one register
// as fxc packs two float2 outputs.
inline std::vector<std::uint8_t> packedVertexShader() {
    return withSignatures(R"(vs_5_0
dcl_input v0.xyz
dcl_input v1.xy
dcl_output_siv o0.xyzw, position
dcl_output o1.xy
dcl_output o1.zw
mov o0.xyz, v0.xyzx
mov o0.w, l(1.000000)
mov o1.xy, v1.xyxx
add o1.zw, -v1.xxxy, l(0, 0, 1.000000, 1.000000)
ret
)",
                          {element("POSITION", 0, 0, 0x7), element("TEXCOORD", 0, 1, 0x3)},
                          {element("SV_Position", 0, 0, 0xF, 1), element("TEXCOORD", 0, 1, 0x3),
                           element("TEXCOORD", 1, 1, 0xC)});
}

// TEXCOORD0 and TEXCOORD1 from one register, as the colour (TEXCOORD0, TEXCOORD1).
inline std::vector<std::uint8_t> packedPixelShader() {
    return withSignatures(R"(ps_5_0
dcl_input_ps linear v1.xy
dcl_input_ps linear v1.zw
dcl_output o0.xyzw
mov o0.xyzw, v1.xyzw
ret
)",
                          {element("SV_Position", 0, 0, 0xF, 1), element("TEXCOORD", 0, 1, 0x3),
                           element("TEXCOORD", 1, 1, 0xC)},
                          {element("SV_Target", 0, 0, 0xF)});
}

// A triangle's vertices through, their TEXCOORD0 and TEXCOORD1 (separate registers) emitted
// packed into one register, as fxc packs a geometry shader's outputs.
inline std::vector<std::uint8_t> packingGeometryShader() {
    return withSignatures(R"(gs_5_0
dcl_input_siv v[3][0].xyzw, position
dcl_input v[3][1].xy
dcl_input v[3][2].xy
dcl_inputprimitive triangle
dcl_stream m0
dcl_outputtopology trianglestrip
dcl_output_siv o0.xyzw, position
dcl_output o1.xy
dcl_output o1.zw
dcl_maxout 3
mov o0.xyzw, v[0][0].xyzw
mov o1.xy, v[0][1].xyxx
mov o1.zw, v[0][2].xxxy
emit_stream m0
mov o0.xyzw, v[1][0].xyzw
mov o1.xy, v[1][1].xyxx
mov o1.zw, v[1][2].xxxy
emit_stream m0
mov o0.xyzw, v[2][0].xyzw
mov o1.xy, v[2][1].xyxx
mov o1.zw, v[2][2].xxxy
emit_stream m0
ret
)",
                          {element("SV_Position", 0, 0, 0xF, 1), element("TEXCOORD", 0, 1, 0x3),
                           element("TEXCOORD", 1, 2, 0x3)},
                          {element("SV_Position", 0, 0, 0xF, 1), element("TEXCOORD", 0, 1, 0x3),
                           element("TEXCOORD", 1, 1, 0xC)});
}

// A triangle's vertices through, their TEXCOORD0 and TEXCOORD1 read packed from one register
// and emitted in separate registers.
inline std::vector<std::uint8_t> unpackingGeometryShader() {
    return withSignatures(R"(gs_5_0
dcl_input_siv v[3][0].xyzw, position
dcl_input v[3][1].xy
dcl_input v[3][1].zw
dcl_inputprimitive triangle
dcl_stream m0
dcl_outputtopology trianglestrip
dcl_output_siv o0.xyzw, position
dcl_output o1.xy
dcl_output o2.xy
dcl_maxout 3
mov o0.xyzw, v[0][0].xyzw
mov o1.xy, v[0][1].xyxx
mov o2.xy, v[0][1].zwzz
emit_stream m0
mov o0.xyzw, v[1][0].xyzw
mov o1.xy, v[1][1].xyxx
mov o2.xy, v[1][1].zwzz
emit_stream m0
mov o0.xyzw, v[2][0].xyzw
mov o1.xy, v[2][1].xyxx
mov o2.xy, v[2][1].zwzz
emit_stream m0
ret
)",
                          {element("SV_Position", 0, 0, 0xF, 1), element("TEXCOORD", 0, 1, 0x3),
                           element("TEXCOORD", 1, 1, 0xC)},
                          {element("SV_Position", 0, 0, 0xF, 1), element("TEXCOORD", 0, 1, 0x3),
                           element("TEXCOORD", 1, 2, 0x3)});
}

// factorFourHullShader's patch of control points, their TEXCOORD0 and TEXCOORD1 read packed
// from one register and passed on in separate registers.
inline std::vector<std::uint8_t> unpackingHullShader() {
    return withSignatures(R"(hs_5_0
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
dcl_input vicp[3][1].xy
dcl_input vicp[3][1].zw
dcl_output o0.xyzw
dcl_output o1.xy
dcl_output o2.xy
mov o0.xyzw, vicp[vOutputControlPointID][0].xyzw
mov o1.xy, vicp[vOutputControlPointID][1].xyxx
mov o2.xy, vicp[vOutputControlPointID][1].zwzz
ret
hs_fork_phase
dcl_output_siv o0.x, finalTriUeq0EdgeTessFactor
dcl_output_siv o1.x, finalTriVeq0EdgeTessFactor
dcl_output_siv o2.x, finalTriWeq0EdgeTessFactor
dcl_output_siv o3.x, finalTriInsideTessFactor
mov o0.x, l(4.000000)
mov o1.x, l(4.000000)
mov o2.x, l(4.000000)
mov o3.x, l(4.000000)
ret
)",
                          {element("SV_Position", 0, 0, 0xF, 1), element("TEXCOORD", 0, 1, 0x3),
                           element("TEXCOORD", 1, 1, 0xC)},
                          {element("POSITION", 0, 0, 0xF), element("TEXCOORD", 0, 1, 0x3),
                           element("TEXCOORD", 1, 2, 0x3)},
                          {element("SV_TessFactor", 0, 0, 0x1, 13), element("SV_TessFactor", 1, 1, 0x1, 13),
                           element("SV_TessFactor", 2, 2, 0x1, 13), element("SV_InsideTessFactor", 0, 3, 0x1, 14)});
}

// The control points' position, TEXCOORD0 and TEXCOORD1 weighted by the domain location.
inline std::vector<std::uint8_t> coordinateDomainShader() {
    return withSignatures(R"(ds_5_0
dcl_input_control_point_count 3
dcl_tessellator_domain domain_tri
dcl_input vDomain.xyz
dcl_input vicp[3][0].xyzw
dcl_input vicp[3][1].xy
dcl_input vicp[3][2].xy
dcl_output_siv o0.xyzw, position
dcl_output o1.xy
dcl_output o2.xy
dcl_temps 1
mul r0.xyzw, vDomain.yyyy, vicp[1][0].xyzw
mad r0.xyzw, vDomain.xxxx, vicp[0][0].xyzw, r0.xyzw
mad o0.xyzw, vDomain.zzzz, vicp[2][0].xyzw, r0.xyzw
mul r0.xy, vDomain.yyyy, vicp[1][1].xyxx
mad r0.xy, vDomain.xxxx, vicp[0][1].xyxx, r0.xyxx
mad o1.xy, vDomain.zzzz, vicp[2][1].xyxx, r0.xyxx
mul r0.xy, vDomain.yyyy, vicp[1][2].xyxx
mad r0.xy, vDomain.xxxx, vicp[0][2].xyxx, r0.xyxx
mad o2.xy, vDomain.zzzz, vicp[2][2].xyxx, r0.xyxx
ret
)",
                          {element("POSITION", 0, 0, 0xF), element("TEXCOORD", 0, 1, 0x3),
                           element("TEXCOORD", 1, 2, 0x3)},
                          {element("SV_Position", 0, 0, 0xF, 1), element("TEXCOORD", 0, 1, 0x3),
                           element("TEXCOORD", 1, 2, 0x3)});
}

// A triangle's vertices through with the first component of their TEXCOORD0 only, read and
// written as one component.
inline std::vector<std::uint8_t> firstCoordinateGeometryShader() {
    return tpf_test::assembleBlob(R"(gs_5_0
dcl_input_siv v[3][0].xyzw, position
dcl_input v[3][1].x
dcl_inputprimitive triangle
dcl_stream m0
dcl_outputtopology trianglestrip
dcl_output_siv o0.xyzw, position
dcl_output o1.x
dcl_maxout 3
mov o0.xyzw, v[0][0].xyzw
mov o1.x, v[0][1].x
emit_stream m0
mov o0.xyzw, v[1][0].xyzw
mov o1.x, v[1][1].x
emit_stream m0
mov o0.xyzw, v[2][0].xyzw
mov o1.x, v[2][1].x
emit_stream m0
ret
)",
                                  {{{"v1", "TEXCOORD", 0}, {"o1", "TEXCOORD", 0}}});
}

// interpolatingDomainShader's position with TEXCOORD0 (0.25, 0.5) and TEXCOORD1 (0.75, 1.0)
// packed into one register, as fxc packs a domain shader's outputs.
inline std::vector<std::uint8_t> packingDomainShader() {
    return withSignatures(R"(ds_5_0
dcl_input_control_point_count 3
dcl_tessellator_domain domain_tri
dcl_input vDomain.xyz
dcl_input vicp[3][0].xyzw
dcl_output_siv o0.xyzw, position
dcl_output o1.xy
dcl_output o1.zw
dcl_temps 1
mul r0.xyzw, vDomain.yyyy, vicp[1][0].xyzw
mad r0.xyzw, vDomain.xxxx, vicp[0][0].xyzw, r0.xyzw
mad o0.xyzw, vDomain.zzzz, vicp[2][0].xyzw, r0.xyzw
mov o1.xy, l(0.250000, 0.500000, 0, 0)
mov o1.zw, l(0, 0, 0.750000, 1.000000)
ret
)",
                          {element("POSITION", 0, 0, 0xF)},
                          {element("SV_Position", 0, 0, 0xF, 1), element("TEXCOORD", 0, 1, 0x3),
                           element("TEXCOORD", 1, 1, 0xC)});
}

}  // namespace d3d11_test::bytecode
