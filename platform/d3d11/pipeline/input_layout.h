// ID3D11InputLayout: the application's vertex elements matched, by semantic, to a vertex
// shader's input signature and resolved to GL vertex attributes.
#pragma once

#include <d3d11.h>

#include <vector>

#include "d3d11/device/device_child.h"
#include "d3d11/gl/gl.h"

namespace platform::d3d11 {

struct VertexAttribute {
    GLuint location;
    GLint components;  // 1 to 4, or GL_BGRA for B8G8R8A8 data
    GLenum type;
    GLboolean normalized;
    bool integer;  // read with glVertexArrayAttribIFormat
    UINT inputSlot;
    UINT offset;  // D3D11_APPEND_ALIGNED_ELEMENT already resolved
    bool perInstance;
    UINT instanceDataStepRate;
};

class InputLayout final : public DeviceChild<ID3D11InputLayout> {
public:
    InputLayout(DeviceServices& device, std::vector<VertexAttribute> attributes)
        : DeviceChild(device), vertexAttributes(std::move(attributes)) {}

    // Only the elements the vertex shader reads, in the shader's input order.
    const std::vector<VertexAttribute>& attributes() const { return vertexAttributes; }

private:
    std::vector<VertexAttribute> vertexAttributes;
};

// True when vertex elements may be of the format (what CheckFormatSupport reports as
// D3D11_FORMAT_SUPPORT_IA_VERTEX_BUFFER).
bool isVertexFormat(DXGI_FORMAT format);

// Validates the elements as the runtime does and matches them against the input signature of
// the vertex-shader container: E_INVALIDARG for an unknown format, a bad slot or offset, a
// container that is not a vertex shader, or a signature element the layout does not supply.
HRESULT createInputLayout(Device& device, const D3D11_INPUT_ELEMENT_DESC* elements, UINT elementCount,
                          const void* bytecode, SIZE_T length, ID3D11InputLayout** layout);

}  // namespace platform::d3d11
