// One upright triangle facing the camera at the origin, for the platform demo.
#pragma once

#include "base_mesh.h"

class TriangleMesh : public BaseMesh {
public:
    TriangleMesh(ID3D11Device* device, ID3D11DeviceContext* deviceContext);
    void buildBuffers(ID3D11Device* device) override;
};
