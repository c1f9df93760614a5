// Quaternions (x, y, z, w) with w the scalar part. Products read in application order:
// XMQuaternionMultiply(q1, q2) rotates by q1, then by q2.
#pragma once

#include <cmath>

#include "directxmath/matrix.h"

namespace DirectX {

inline XMVECTOR XM_CALLCONV XMQuaternionIdentity() noexcept { return XMVectorSet(0.0f, 0.0f, 0.0f, 1.0f); }

// The Hamilton product q2 q1.
inline XMVECTOR XM_CALLCONV XMQuaternionMultiply(FXMVECTOR q1, FXMVECTOR q2) noexcept {
    const float* a = q1.vector4_f32;
    const float* b = q2.vector4_f32;
    return XMVectorSet(b[3] * a[0] + b[0] * a[3] + b[1] * a[2] - b[2] * a[1],
                       b[3] * a[1] - b[0] * a[2] + b[1] * a[3] + b[2] * a[0],
                       b[3] * a[2] + b[0] * a[1] - b[1] * a[0] + b[2] * a[3],
                       b[3] * a[3] - b[0] * a[0] - b[1] * a[1] - b[2] * a[2]);
}

inline XMVECTOR XM_CALLCONV XMQuaternionNormalize(FXMVECTOR q) noexcept { return XMVector4Normalize(q); }

inline XMVECTOR XM_CALLCONV XMQuaternionConjugate(FXMVECTOR q) noexcept {
    return XMVectorSet(-q.vector4_f32[0], -q.vector4_f32[1], -q.vector4_f32[2], q.vector4_f32[3]);
}

inline XMVECTOR XM_CALLCONV XMQuaternionRotationNormal(FXMVECTOR normalAxis, float angle) noexcept {
    const float s = std::sin(0.5f * angle);
    return XMVectorSet(normalAxis.vector4_f32[0] * s, normalAxis.vector4_f32[1] * s, normalAxis.vector4_f32[2] * s,
                       std::cos(0.5f * angle));
}

inline XMVECTOR XM_CALLCONV XMQuaternionRotationAxis(FXMVECTOR axis, float angle) noexcept {
    return XMQuaternionRotationNormal(XMVector3Normalize(axis), angle);
}

// Roll about z first, then pitch about x, then yaw about y, as XMMatrixRotationRollPitchYaw.
inline XMVECTOR XM_CALLCONV XMQuaternionRotationRollPitchYaw(float pitch, float yaw, float roll) noexcept {
    const XMVECTOR rollRotation = XMQuaternionRotationNormal(XMVectorSet(0.0f, 0.0f, 1.0f, 0.0f), roll);
    const XMVECTOR pitchRotation = XMQuaternionRotationNormal(XMVectorSet(1.0f, 0.0f, 0.0f, 0.0f), pitch);
    const XMVECTOR yawRotation = XMQuaternionRotationNormal(XMVectorSet(0.0f, 1.0f, 0.0f, 0.0f), yaw);
    return XMQuaternionMultiply(XMQuaternionMultiply(rollRotation, pitchRotation), yawRotation);
}

inline XMVECTOR XM_CALLCONV XMQuaternionRotationRollPitchYawFromVector(FXMVECTOR angles) noexcept {
    return XMQuaternionRotationRollPitchYaw(angles.vector4_f32[0], angles.vector4_f32[1], angles.vector4_f32[2]);
}

// The rotation matrix of a unit quaternion, for row vectors.
inline XMMATRIX XM_CALLCONV XMMatrixRotationQuaternion(FXMVECTOR q) noexcept {
    const float x = q.vector4_f32[0];
    const float y = q.vector4_f32[1];
    const float z = q.vector4_f32[2];
    const float w = q.vector4_f32[3];
    return XMMATRIX(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + z * w), 2.0f * (x * z - y * w), 0.0f,
                    2.0f * (x * y - z * w), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + x * w), 0.0f,
                    2.0f * (x * z + y * w), 2.0f * (y * z - x * w), 1.0f - 2.0f * (x * x + y * y), 0.0f,
                    0.0f, 0.0f, 0.0f, 1.0f);
}

// Rotates a 3D vector by a unit quaternion: q* v q in application order.
inline XMVECTOR XM_CALLCONV XMVector3Rotate(FXMVECTOR v, FXMVECTOR q) noexcept {
    const XMVECTOR pure = XMVectorSetW(v, 0.0f);
    return XMQuaternionMultiply(XMQuaternionMultiply(XMQuaternionConjugate(q), pure), q);
}

}  // namespace DirectX
