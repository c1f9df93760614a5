// The constant-buffer records that carry where a draw is seen from: the three transform
// matrices (written transposed, as the programs read column-major matrices) and the viewer's
// position.
#pragma once

#include <DirectXMath.h>

class Camera;

struct MatrixBufferType {
    DirectX::XMMATRIX world;
    DirectX::XMMATRIX view;
    DirectX::XMMATRIX projection;
};
static_assert(sizeof(MatrixBufferType) == 192, "three 4x4 float matrices");

// Some vertex programs declare their matrix block with room for three further matrices that
// nothing reads; their buffers are created at this size and only the first 192 bytes written.
constexpr unsigned paddedMatrixBufferSize = 576;

struct CameraBufferType {
    DirectX::XMFLOAT3 cameraPosition;
    float padding;
};
static_assert(sizeof(CameraBufferType) == 16, "one float4 register");

MatrixBufferType transposedMatrices(const DirectX::XMMATRIX& world, const DirectX::XMMATRIX& view,
                                    const DirectX::XMMATRIX& projection);

// The camera's position, then 0.0.
CameraBufferType cameraBufferContents(const Camera& camera);
