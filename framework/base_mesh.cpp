/*
 * Turns generated vertex and index arrays into two GPU buffers and binds them for indexed drawing.
 * createBuffers must run before bindBuffers, and the index count it stores is what a draw needs.
 */
#include "base_mesh.h"

#include "release_and_null.h"

namespace {

ID3D11Buffer* createImmutableBuffer(ID3D11Device* device, const void* contents, UINT byteWidth, UINT bindFlags) {
    D3D11_BUFFER_DESC description = {};
    // Default usage without CPU access: the buffer cannot be mapped, so its contents are supplied
    // at creation.
    description.Usage = D3D11_USAGE_DEFAULT;
    description.ByteWidth = byteWidth;
    description.BindFlags = bindFlags;
    description.CPUAccessFlags = 0;
    description.MiscFlags = 0;
    description.StructureByteStride = 0;

    D3D11_SUBRESOURCE_DATA initialData = {};
    initialData.pSysMem = contents;
    initialData.SysMemPitch = 0;
    initialData.SysMemSlicePitch = 0;

    ID3D11Buffer* buffer = nullptr;
    device->CreateBuffer(&description, &initialData, &buffer);
    return buffer;
}

}  // namespace

BaseMesh::~BaseMesh() {
    releaseAndNull(indexBuffer_);
    releaseAndNull(vertexBuffer_);
}

void BaseMesh::bindBuffers(ID3D11DeviceContext* deviceContext, D3D_PRIMITIVE_TOPOLOGY topology) {
    // The stride must equal the vertex size used in createBuffers, or the input assembler would
    // read fields from the wrong bytes.
    const UINT stride = sizeof(MeshVertex);
    const UINT offset = 0;
    deviceContext->IASetVertexBuffers(0, 1, &vertexBuffer_, &stride, &offset);
    deviceContext->IASetIndexBuffer(indexBuffer_, DXGI_FORMAT_R32_UINT, 0);
    deviceContext->IASetPrimitiveTopology(topology);
}

void BaseMesh::createBuffers(ID3D11Device* device, const MeshData& mesh) {
    vertexCount_ = static_cast<int>(mesh.vertices.size());
    indexCount_ = static_cast<int>(mesh.indices.size());
    // Expects both pointers to be null, as they are overwritten without a release. Sizes are in
    // bytes: 24 vertices of 32 bytes take 768, and 36 four-byte indices take 144.
    vertexBuffer_ = createImmutableBuffer(device, mesh.vertices.data(), sizeof(MeshVertex) * vertexCount_,
                                          D3D11_BIND_VERTEX_BUFFER);
    indexBuffer_ = createImmutableBuffer(device, mesh.indices.data(), sizeof(unsigned) * indexCount_,
                                         D3D11_BIND_INDEX_BUFFER);
}
