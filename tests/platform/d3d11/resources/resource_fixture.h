// Helpers for textures of every kind: creation with per-subresource data, and read-back of any
// subresource through a STAGING copy of the same shape.
#pragma once

#include <d3d11.h>

#include <cstdint>
#include <vector>

#include "d3d11_fixture.h"

namespace d3d11_test {

class ResourceTest : public D3D11Test {
protected:
    // The tightly packed bytes of one subresource, read from a STAGING copy made by CopyResource;
    // the mapped pitches are checked against the tight ones on the way.
    std::vector<std::uint8_t> readSubresource(ID3D11Resource* resource, UINT subresource, UINT bytesPerTexel);
    std::vector<Rgba8> readRgba8(ID3D11Resource* resource, UINT subresource);
    using D3D11Test::readRgba8;

    // A pixel shader of one line that returns its expression, with the given declarations.
    ComRef<ID3D11PixelShader> pixelShaderReturning(const char* declarations, const char* expression);
    // Draws a full-screen quad with the pixel shader into whatever is bound.
    void drawQuad(ID3D11PixelShader* shader) { drawTriangles(shader, fullScreenQuad()); }
};

// A solid texel of one colour per slice or level, easy to tell apart.
Rgba8 colourOf(UINT index);

}  // namespace d3d11_test
