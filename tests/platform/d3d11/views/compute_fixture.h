// Helpers for compute shaders and unordered access: buffers of every kind, their views, and
// read-back of a buffer's contents through a STAGING copy.
#pragma once

#include <d3d11.h>

#include <cstdint>
#include <vector>

#include "d3d11_fixture.h"

namespace d3d11_test {

class ComputeTest : public D3D11Test {
protected:
    // Draws cull nothing, so the counter-clockwise full-screen quad covers the target.
    void SetUp() override;

    ComRef<ID3D11ComputeShader> computeShader(const char* source);

    // A DEFAULT buffer of the binding and misc flags (a structured buffer takes the stride),
    // filled with data when given.
    ComRef<ID3D11Buffer> createBufferOf(UINT byteWidth, UINT bindFlags, UINT miscFlags = 0, UINT stride = 0,
                                        const void* data = nullptr);
    ComRef<ID3D11UnorderedAccessView> createUav(ID3D11Resource* resource, const D3D11_UNORDERED_ACCESS_VIEW_DESC* desc);
    // Views of count elements from the first: structured (format UNKNOWN), raw (R32_TYPELESS)
    // or typed.
    static D3D11_UNORDERED_ACCESS_VIEW_DESC bufferUavDesc(DXGI_FORMAT format, UINT first, UINT count, UINT flags = 0);
    static D3D11_SHADER_RESOURCE_VIEW_DESC bufferSrvDesc(DXGI_FORMAT format, UINT first, UINT count, bool raw = false);

    // The buffer's bytes as 32-bit words, through CopyResource into a STAGING buffer.
    std::vector<std::uint32_t> readWords(ID3D11Buffer* buffer);
    std::vector<float> readFloats(ID3D11Buffer* buffer);

    // Binds the shader with one unordered-access view per slot from u0 and dispatches.
    void dispatch(ID3D11ComputeShader* shader, const std::vector<ID3D11UnorderedAccessView*>& views, UINT x,
                  UINT y = 1, UINT z = 1, const UINT* initialCounts = nullptr);
};

}  // namespace d3d11_test
