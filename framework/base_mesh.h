// The base of every mesh: an immutable vertex buffer and index buffer built once from the
// arrays a device-free generator produces, and the input-assembler binding every draw uses.
#pragma once

#include <d3d11.h>

#include "mesh_data.h"

class BaseMesh {
public:
    BaseMesh(const BaseMesh&) = delete;
    BaseMesh& operator=(const BaseMesh&) = delete;

    // Binds the vertex buffer to slot 0 (stride 32, offset 0), the 32-bit index buffer and the topology.
    virtual void bindBuffers(ID3D11DeviceContext* deviceContext, D3D_PRIMITIVE_TOPOLOGY topology);
    virtual void buildBuffers(ID3D11Device* device) = 0;

    int indexCount() const { return indexCount_; }

protected:
    BaseMesh() = default;
    // Owners destroy meshes through their concrete types.
    ~BaseMesh();

    // Sets both counts from the arrays and creates the two buffers. Creation results are not
    // examined: a buffer that could not be created stays null and draws nothing.
    void createBuffers(ID3D11Device* device, const MeshData& mesh);

    ID3D11Buffer* vertexBuffer_ = nullptr;
    ID3D11Buffer* indexBuffer_ = nullptr;
    int vertexCount_ = 0;
    int indexCount_ = 0;
};
