#include "tessellation_sphere_mesh.h"

#include "sphere_mesh.h"

TessellationSphereMesh::TessellationSphereMesh(ID3D11Device* device, ID3D11DeviceContext*, int resolution)
    : resolution_(resolution) {
    buildBuffers(device);
}

void TessellationSphereMesh::buildBuffers(ID3D11Device* device) { createBuffers(device, generate(resolution_)); }

MeshData TessellationSphereMesh::generate(int resolution) { return SphereMesh::generate(resolution); }

void TessellationSphereMesh::bindBuffers(ID3D11DeviceContext* deviceContext) {
    BaseMesh::bindBuffers(deviceContext, D3D11_PRIMITIVE_TOPOLOGY_3_CONTROL_POINT_PATCHLIST);
}
