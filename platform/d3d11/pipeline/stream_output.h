// A stream-output declaration as CreateGeometryShaderWithStreamOutput validates it, and its
// translation to GL transform feedback.
//
// GL captures whole output variables into buffers, one after another, with gl_SkipComponentsN
// for gaps and gl_NextBuffer between buffers. A D3D entry may take only some components of an
// output (POSITION.yz): such an entry gets an output variable of its own, assigned from the
// captured components where the stage's outputs are complete (before each EmitVertex of a
// geometry shader, at the end of main otherwise).
#pragma once

#include <d3d11.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "d3d11/debug/debug_layer.h"
#include "d3d11/gl/gl.h"
#include "hlsl/reflection.h"

namespace platform::d3d11 {

constexpr UINT kStreamOutputSlots = D3D11_SO_BUFFER_SLOT_COUNT;

struct StreamOutputEntry {
    bool gap = false;          // a null SemanticName: componentCount components left unwritten
    std::string semanticName;  // upper case, as in the shader's signature
    std::uint32_t semanticIndex = 0;
    std::uint32_t startComponent = 0;
    std::uint32_t componentCount = 0;
    std::uint32_t slot = 0;
};

struct StreamOutputLayout {
    std::vector<StreamOutputEntry> entries;  // stream 0 only: the others cannot be written (see below)
    std::array<UINT, kStreamOutputSlots> strides{};  // bytes per vertex in each buffer
    UINT rasterizedStream = 0;

    bool usesSlot(UINT slot) const;
    // GL rasterizes stream 0 only, and nothing when the declaration asks for no stream.
    bool rasterizes() const { return rasterizedStream == 0; }
};

// Validates the declaration against the output signature of the shader it is created with, as
// CreateGeometryShaderWithStreamOutput does: E_INVALIDARG (through the debug layer) or S_OK
// with the layout filled in.
HRESULT buildStreamOutputLayout(DebugLayer& debug, const std::vector<hlsl::SignatureElement>& outputs,
                                const D3D11_SO_DECLARATION_ENTRY* entries, UINT entryCount, const UINT* strides,
                                UINT strideCount, UINT rasterizedStream, StreamOutputLayout& layout);

// The last vertex-processing stage's GLSL with the output variables of partial captures added,
// and the names to hand to glTransformFeedbackVaryings, both from the stage's reflection (each
// output's variable, components and type). Empty when an entry names an output the stage does
// not have as a variable of up to four components.
struct TransformFeedbackSource {
    std::string glsl;
    std::vector<std::string> varyings;
};
std::optional<TransformFeedbackSource> transformFeedbackSource(const hlsl::CompiledShader& code,
                                                               const StreamOutputLayout& layout);

// The primitive type the stage sends to transform feedback: GL_POINTS, GL_LINES or GL_TRIANGLES
// for a geometry shader's output, 0 when the draw's topology decides.
GLenum geometryOutputPrimitive(const hlsl::GeometryModes& geometry);

}  // namespace platform::d3d11
