// Running assembled shader model 4 and 5 programs on a headless device and reading back what
// they wrote: compute programs dispatched over a raw UAV buffer, graphics programs of any
// stage drawn into a small target. Conformance tables are rows of a listing, the inputs and
// the exact words expected; a row the translation is known to get wrong names its fault and
// is still run, so that a fix shows up as a row to unmark.
#pragma once

#include <d3d11.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "d3d11_fixture.h"
#include "dxbc_blob.h"

namespace d3d11_test {

using Words = std::vector<std::uint32_t>;

inline std::uint32_t bitsOf(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

// A table row's expected words against the words read back, failing the test for a row without
// a known fault that differs and for a row with one that no longer differs.
void checkRow(const char* name, const char* knownFault, const Words& expected, const Words& actual);

enum class GraphicsStage { Vertex, Hull, Domain, Geometry, Pixel };

class ConformanceTest : public D3D11Test {
protected:
    // Runs `body` in cs_5_0 with cb0 (4 vectors) holding `constants`, u0 a raw buffer of
    // `outputWords` words (zero at first), `declarations` after the common ones, and returns u0.
    // Declarations that name global flags replace the common ones.
    // Temps r0-r7 are declared; vThreadIDInGroupFlattened is the thread's index in its group of
    // `threads` along x. Nothing when the device refuses the program.
    Words dispatch(const std::string& declarations, const std::string& body, const Words& constants,
                   std::size_t outputWords, UINT threads = 1);
    // Bound from u1 on by dispatch().
    std::vector<ComRef<ID3D11UnorderedAccessView>> moreUavs;
    // A buffer UAV of `words` 32-bit elements: typed R32_UINT, or structured with a counter.
    ComRef<ID3D11UnorderedAccessView> bufferUav(std::size_t words, bool structuredWithCounter);

    // Runs `body` in a shader of the stage with cb0 as dispatch() does and returns r0 as it is
    // at the end: the stages after it hand it on to the pixel shader unchanged (flat), which
    // writes it to a 1 x 1 R32G32B32A32_UINT target. A hull shader runs it in its control-point
    // phase. Temps r0-r6 are the body's. Nothing when the device refuses a program.
    Words shade(GraphicsStage stage, const std::string& body, const Words& constants);
    template <typename Shader>
    bool make(const std::string& listing, const tpf_test::BlobOptions& options, ComRef<Shader>& shader,
              HRESULT (STDMETHODCALLTYPE ID3D11Device::*create)(const void*, SIZE_T, ID3D11ClassLinkage*, Shader**));

    // Created from an assembled listing; null (with a test failure) when creation fails.
    ComRef<ID3D11VertexShader> vertexShaderOf(const std::vector<std::uint8_t>& blob);
    ComRef<ID3D11PixelShader> pixelShaderOf(const std::vector<std::uint8_t>& blob);
    ComRef<ID3D11GeometryShader> geometryShaderOf(const std::vector<std::uint8_t>& blob);
    ComRef<ID3D11HullShader> hullShaderOf(const std::vector<std::uint8_t>& blob);
    ComRef<ID3D11DomainShader> domainShaderOf(const std::vector<std::uint8_t>& blob);
    ComRef<ID3D11ComputeShader> computeShaderOf(const std::vector<std::uint8_t>& blob);

    // A buffer of structured, raw or typed contents, with its shader-resource view.
    struct BufferResource {
        ComRef<ID3D11Buffer> buffer;
        ComRef<ID3D11ShaderResourceView> view;
    };
    BufferResource structuredBuffer(const Words& contents, UINT stride);

    // Draws `vertexCount` vertices of each of the instances without vertex buffers (the vertex
    // shader reads SV_VertexID) with the topology into a target of the size, and returns its pixels.
    std::vector<Rgba32f> drawWithoutVertices(UINT width, UINT height, UINT vertexCount, D3D11_PRIMITIVE_TOPOLOGY topology,
                                             UINT instances = 1);
};

}  // namespace d3d11_test
