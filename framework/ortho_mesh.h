// A rectangle in pixel units in the XY plane, facing the camera's fixed orthographic view:
// puts a texture on the screen or on a render target.
#pragma once

#include "base_mesh.h"

class OrthoMesh : public BaseMesh {
public:
    // xPosition and yPosition offset the rectangle's centre from the view centre, right and up.
    OrthoMesh(ID3D11Device* device, ID3D11DeviceContext* deviceContext, int width, int height, int xPosition,
              int yPosition);

    void buildBuffers(ID3D11Device* device) override;

    // Four corners and two counter-clockwise triangles; texture v grows downwards.
    static MeshData generate(int width, int height, int xPosition, int yPosition);

private:
    int width_;
    int height_;
    int xPosition_;
    int yPosition_;
};
