#include "sphere_mesh.h"

#include <cmath>

namespace {

// One cube face: the fixed coordinate, then the axis its columns (a) and rows (b) walk along,
// each with its start value and direction. Axes are 0 = x, 1 = y, 2 = z.
struct CubeFace {
    int fixedAxis;
    float fixedValue;
    int columnAxis;
    float columnStart;
    float columnDirection;
    int rowAxis;
    float rowStart;
    float rowDirection;
};

// In generation order; each walk keeps the face's triangles counter-clockwise from outside.
constexpr CubeFace cubeFaces[] = {
    {2, -1.0f, 0, -1.0f, +1.0f, 1, +1.0f, -1.0f},
    {2, +1.0f, 0, +1.0f, -1.0f, 1, +1.0f, -1.0f},
    {0, +1.0f, 2, -1.0f, +1.0f, 1, +1.0f, -1.0f},
    {0, -1.0f, 2, +1.0f, -1.0f, 1, +1.0f, -1.0f},
    {1, +1.0f, 0, -1.0f, +1.0f, 2, +1.0f, -1.0f},
    {1, -1.0f, 0, -1.0f, +1.0f, 2, -1.0f, +1.0f},
};

DirectX::XMFLOAT3 cubePoint(const CubeFace& face, float a, float b) {
    float coordinates[3];
    coordinates[face.fixedAxis] = face.fixedValue;
    coordinates[face.columnAxis] = a;
    coordinates[face.rowAxis] = b;
    return {coordinates[0], coordinates[1], coordinates[2]};
}

// Scales one coordinate by √(1 − p²/2 − q²/2 + p²q²/3) of the other two, in single precision
// and in exactly this order of operations.
float mapCoordinate(float value, float p, float q) {
    const float radicand = ((1.0f - p * p / 2.0f) - q * q / 2.0f) + (p * p * q * q) / 3.0f;
    return value * std::sqrt(radicand);
}

DirectX::XMFLOAT3 mapOntoSphere(const DirectX::XMFLOAT3& point) {
    return {mapCoordinate(point.x, point.y, point.z), mapCoordinate(point.y, point.z, point.x),
            mapCoordinate(point.z, point.x, point.y)};
}

}  // namespace

SphereMesh::SphereMesh(ID3D11Device* device, ID3D11DeviceContext*, int resolution) : resolution_(resolution) {
    buildBuffers(device);
}

void SphereMesh::buildBuffers(ID3D11Device* device) { createBuffers(device, generate(resolution_)); }

MeshData SphereMesh::generate(int resolution) {
    MeshData mesh;
    if (resolution < 1) return mesh;
    mesh.vertices.reserve(36 * static_cast<std::size_t>(resolution) * resolution);

    const float positionStep = 2.0f / static_cast<float>(resolution);
    const float textureStep = 1.0f / static_cast<float>(resolution);
    for (const CubeFace& face : cubeFaces) {
        const auto emit = [&](float a, float b, float u, float v) {
            const DirectX::XMFLOAT3 onSphere = mapOntoSphere(cubePoint(face, a, b));
            mesh.vertices.push_back({onSphere, {u, v}, onSphere});
        };
        const float columnStep = positionStep * face.columnDirection;
        const float rowStep = positionStep * face.rowDirection;
        float b = face.rowStart;
        float v = 0.0f;
        for (int row = 0; row < resolution; ++row) {
            const float nextB = b + rowStep;
            float a = face.columnStart;
            float u = 0.0f;
            for (int column = 0; column < resolution; ++column) {
                const float nextA = a + columnStep;
                const float nextU = u + textureStep;
                const float nextV = v + textureStep;
                emit(a, nextB, u, nextV);
                emit(nextA, b, nextU, v);
                emit(a, b, u, v);
                emit(a, nextB, u, nextV);
                emit(nextA, nextB, nextU, nextV);
                emit(nextA, b, nextU, v);
                a = nextA;
                u += textureStep;
            }
            b = nextB;
            v += textureStep;
        }
    }
    setSequentialIndices(mesh);
    return mesh;
}
