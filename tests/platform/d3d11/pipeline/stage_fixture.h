// Drawing through the hull, domain and geometry stages: run-time compiled shaders of every
// stage, a vertex buffer of the fixture's vertices drawn with any topology, rasterizer states
// and pixel counting on the read-back target.
#pragma once

#include <d3d11.h>

#include <cstddef>
#include <vector>

#include "d3d11_fixture.h"

namespace d3d11_test {

class StageTest : public D3D11Test {
protected:
    ComRef<ID3D11HullShader> hullShader(const char* source);
    ComRef<ID3D11DomainShader> domainShader(const char* source);
    ComRef<ID3D11GeometryShader> geometryShader(const char* source);

    // Binds a vertex shader whose input is the fixture's Vertex (POSITION, TEXCOORD0), its
    // input layout and a buffer of the vertices, with the topology.
    void bindVertices(const char* vertexSource, const std::vector<Vertex>& vertices,
                      D3D11_PRIMITIVE_TOPOLOGY topology);

    void setRasterizer(D3D11_CULL_MODE cull, BOOL frontCounterClockwise);

    // A constant buffer of the bytes, for binding to any stage.
    template <typename T>
    ComRef<ID3D11Buffer> constantBuffer(const T& contents) {
        return createBuffer(D3D11_BIND_CONSTANT_BUFFER, UINT(sizeof(T)), &contents);
    }

    ComRef<ID3D11Query> createQuery(D3D11_QUERY type);
    // Polls GetData until the result is in.
    template <typename T>
    T queryResult(ID3D11Query* query) {
        T result{};
        HRESULT status = S_FALSE;
        while ((status = context->GetData(query, &result, sizeof(T), 0)) == S_FALSE) {
        }
        EXPECT_EQ(status, S_OK);
        return result;
    }
    // The primitives the draws generate, counted by a stream-output statistics query.
    template <typename Draw>
    UINT64 primitivesGenerated(Draw draw) {
        ComRef<ID3D11Query> query = createQuery(D3D11_QUERY_SO_STATISTICS);
        context->Begin(query.get());
        draw();
        context->End(query.get());
        return queryResult<D3D11_QUERY_DATA_SO_STATISTICS>(query.get()).PrimitivesStorageNeeded;
    }

private:
    ComRef<ID3D11VertexShader> vertexStage;
    ComRef<ID3D11InputLayout> vertexLayout;
    ComRef<ID3D11Buffer> vertexBuffer;
};

// Pixels whose red channel is set.
std::size_t countLit(const std::vector<Rgba8>& pixels);

}  // namespace d3d11_test
