#include "stage_fixture.h"

#include <algorithm>

namespace d3d11_test {

ComRef<ID3D11HullShader> StageTest::hullShader(const char* source) {
    const std::vector<std::uint8_t> code = compile(source, "hs_5_0");
    ID3D11HullShader* shader = nullptr;
    EXPECT_EQ(device->CreateHullShader(code.data(), code.size(), nullptr, &shader), S_OK);
    return ComRef<ID3D11HullShader>::adopt(shader);
}

ComRef<ID3D11DomainShader> StageTest::domainShader(const char* source) {
    const std::vector<std::uint8_t> code = compile(source, "ds_5_0");
    ID3D11DomainShader* shader = nullptr;
    EXPECT_EQ(device->CreateDomainShader(code.data(), code.size(), nullptr, &shader), S_OK);
    return ComRef<ID3D11DomainShader>::adopt(shader);
}

ComRef<ID3D11GeometryShader> StageTest::geometryShader(const char* source) {
    const std::vector<std::uint8_t> code = compile(source, "gs_5_0");
    ID3D11GeometryShader* shader = nullptr;
    EXPECT_EQ(device->CreateGeometryShader(code.data(), code.size(), nullptr, &shader), S_OK);
    return ComRef<ID3D11GeometryShader>::adopt(shader);
}

void StageTest::bindVertices(const char* vertexSource, const std::vector<Vertex>& vertices,
                             D3D11_PRIMITIVE_TOPOLOGY topology) {
    const std::vector<std::uint8_t> code = compile(vertexSource, "vs_5_0");
    ID3D11VertexShader* shader = nullptr;
    ASSERT_EQ(device->CreateVertexShader(code.data(), code.size(), nullptr, &shader), S_OK);
    vertexStage = ComRef<ID3D11VertexShader>::adopt(shader);
    const D3D11_INPUT_ELEMENT_DESC elements[] = {
        {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
    };
    ID3D11InputLayout* layout = nullptr;
    ASSERT_EQ(device->CreateInputLayout(elements, 2, code.data(), code.size(), &layout), S_OK);
    vertexLayout = ComRef<ID3D11InputLayout>::adopt(layout);
    vertexBuffer = createBuffer(D3D11_BIND_VERTEX_BUFFER, UINT(vertices.size() * sizeof(Vertex)), vertices.data());

    ID3D11Buffer* buffers[] = {vertexBuffer.get()};
    const UINT stride = sizeof(Vertex);
    const UINT offset = 0;
    context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
    context->IASetInputLayout(vertexLayout.get());
    context->IASetPrimitiveTopology(topology);
    context->VSSetShader(vertexStage.get(), nullptr, 0);
}

void StageTest::setRasterizer(D3D11_CULL_MODE cull, BOOL frontCounterClockwise) {
    applyRasterizer({D3D11_FILL_SOLID, cull, frontCounterClockwise, 0, 0.0f, 0.0f, TRUE, FALSE, FALSE, FALSE});
}

ComRef<ID3D11Query> StageTest::createQuery(D3D11_QUERY type) {
    const D3D11_QUERY_DESC desc{type, 0};
    ID3D11Query* query = nullptr;
    EXPECT_EQ(device->CreateQuery(&desc, &query), S_OK);
    return ComRef<ID3D11Query>::adopt(query);
}

std::size_t countLit(const std::vector<Rgba8>& pixels) {
    return std::size_t(std::count_if(pixels.begin(), pixels.end(), [](const Rgba8& p) { return p.r != 0; }));
}

}  // namespace d3d11_test
