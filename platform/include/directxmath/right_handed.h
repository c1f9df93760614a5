// The right-handed projection and view builders: the camera looks down -z, so the depth
// terms change sign against their left-handed twins.
#pragma once

#include "directxmath/matrix.h"

namespace DirectX {

// Builds projection matrices for row vectors directly from their parameters, while the view
// builders hand a reversed direction to XMMatrixLookToLH. The perspective forms put -1 in the
// third row so that the resulting w is -z, and the orthographic forms keep w at 1. Depth runs from
// 0 at z = -nearZ to 1 at z = -farZ, so nearZ and farZ are distances and must differ.
inline XMMATRIX XM_CALLCONV XMMatrixPerspectiveFovRH(float fovAngleY, float aspectRatio, float nearZ,
                                                     float farZ) noexcept {
    const float halfAngle = 0.5f * fovAngleY;
    // Cotangent of the half angle, in radians: a 90-degree field gives height 1, and an
    // aspectRatio of 2 then gives width 0.5.
    const float height = std::cos(halfAngle) / std::sin(halfAngle);
    const float width = height / aspectRatio;
    // With nearZ 1 and farZ 101 this is -1.01: z = -1 maps to 0, and z = -101 maps to 101, which
    // division by w = 101 turns into 1.
    const float range = farZ / (nearZ - farZ);
    return XMMATRIX(width, 0.0f, 0.0f, 0.0f,
                    0.0f, height, 0.0f, 0.0f,
                    0.0f, 0.0f, range, -1.0f,
                    0.0f, 0.0f, range * nearZ, 0.0f);
}

// The view size is measured on the near plane: x = viewWidth / 2 there becomes nearZ, and dividing
// by w = nearZ gives 1.
inline XMMATRIX XM_CALLCONV XMMatrixPerspectiveRH(float viewWidth, float viewHeight, float nearZ,
                                                  float farZ) noexcept {
    const float twoNearZ = nearZ + nearZ;
    const float range = farZ / (nearZ - farZ);
    return XMMATRIX(twoNearZ / viewWidth, 0.0f, 0.0f, 0.0f,
                    0.0f, twoNearZ / viewHeight, 0.0f, 0.0f,
                    0.0f, 0.0f, range, -1.0f,
                    0.0f, 0.0f, range * nearZ, 0.0f);
}

inline XMMATRIX XM_CALLCONV XMMatrixOrthographicRH(float viewWidth, float viewHeight, float nearZ,
                                                   float farZ) noexcept {
    // No farZ factor here, since w stays 1 and no later division scales the depth.
    const float range = 1.0f / (nearZ - farZ);
    return XMMATRIX(2.0f / viewWidth, 0.0f, 0.0f, 0.0f,
                    0.0f, 2.0f / viewHeight, 0.0f, 0.0f,
                    0.0f, 0.0f, range, 0.0f,
                    0.0f, 0.0f, range * nearZ, 1.0f);
}

inline XMMATRIX XM_CALLCONV XMMatrixOrthographicOffCenterRH(float viewLeft, float viewRight, float viewBottom,
                                                            float viewTop, float nearZ, float farZ) noexcept {
    // Bounds 0 and 800 send x = 0 to -1 and x = 800 to 1. Opposite bounds must differ, or the
    // reciprocal divides by zero.
    const float reciprocalWidth = 1.0f / (viewRight - viewLeft);
    const float reciprocalHeight = 1.0f / (viewTop - viewBottom);
    const float range = 1.0f / (nearZ - farZ);
    return XMMATRIX(reciprocalWidth + reciprocalWidth, 0.0f, 0.0f, 0.0f,
                    0.0f, reciprocalHeight + reciprocalHeight, 0.0f, 0.0f,
                    0.0f, 0.0f, range, 0.0f,
                    -(viewLeft + viewRight) * reciprocalWidth, -(viewTop + viewBottom) * reciprocalHeight,
                    range * nearZ, 1.0f);
}

// The view's z axis points back at the viewer: a left-handed view of the opposite direction.
inline XMMATRIX XM_CALLCONV XMMatrixLookToRH(FXMVECTOR eyePosition, FXMVECTOR eyeDirection,
                                             FXMVECTOR upDirection) noexcept {
    return XMMatrixLookToLH(eyePosition, XMVectorNegate(eyeDirection), upDirection);
}

inline XMMATRIX XM_CALLCONV XMMatrixLookAtRH(FXMVECTOR eyePosition, FXMVECTOR focusPosition,
                                             FXMVECTOR upDirection) noexcept {
    // Subtracting the focus from the eye already yields the reversed direction, so no negation is
    // needed as in XMMatrixLookToRH.
    return XMMatrixLookToLH(eyePosition, XMVectorSubtract(eyePosition, focusPosition), upDirection);
}

}  // namespace DirectX
