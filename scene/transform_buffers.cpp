#include "transform_buffers.h"

#include "camera.h"

using namespace DirectX;

MatrixBufferType transposedMatrices(const XMMATRIX& world, const XMMATRIX& view, const XMMATRIX& projection) {
    MatrixBufferType contents;
    contents.world = XMMatrixTranspose(world);
    contents.view = XMMatrixTranspose(view);
    contents.projection = XMMatrixTranspose(projection);
    return contents;
}

CameraBufferType cameraBufferContents(const Camera& camera) {
    CameraBufferType contents;
    contents.cameraPosition = camera.position();
    contents.padding = 0.0f;
    return contents;
}
