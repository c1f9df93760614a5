// The ground grid's outline as one quad: the two triangles of a PlaneMesh cell stretched over
// the whole grid, with the grid's corner positions, texture coordinates and normal. The grid is
// flat and its attributes change linearly across it, so a filled draw of the quad is the grid's
// picture; it spares a software rasteriser the partly covered pixel blocks along the edges of
// the grid's ~20,000 small triangles, each shaded once per triangle.
#pragma once

#include "base_mesh.h"

class PlaneQuadMesh final : public BaseMesh {
public:
    // resolution is that of the PlaneMesh whose outline this is.
    PlaneQuadMesh(ID3D11Device* device, int resolution);

    void buildBuffers(ID3D11Device* device) override;

    // Six unshared vertices in the winding of a grid cell; empty where the grid is.
    static MeshData generate(int resolution);

private:
    int resolution_;
};
