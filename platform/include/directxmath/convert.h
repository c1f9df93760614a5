// Moving values between XMVECTOR/XMMATRIX and memory or scalars: vector construction,
// per-component access, and the XMLoad*/XMStore* pairs for the XMFLOAT* records.
#pragma once

#include "directxmath/types.h"

namespace DirectX {

inline XMVECTOR XM_CALLCONV XMVectorSet(float x, float y, float z, float w) noexcept {
    return XMVECTOR{{x, y, z, w}};
}

inline XMVECTOR XM_CALLCONV XMVectorZero() noexcept { return XMVectorSet(0.0f, 0.0f, 0.0f, 0.0f); }

inline XMVECTOR XM_CALLCONV XMVectorReplicate(float value) noexcept {
    return XMVectorSet(value, value, value, value);
}

inline XMVECTOR XM_CALLCONV XMVectorSplatOne() noexcept { return XMVectorReplicate(1.0f); }
inline XMVECTOR XM_CALLCONV XMVectorSplatX(FXMVECTOR v) noexcept { return XMVectorReplicate(v.vector4_f32[0]); }
inline XMVECTOR XM_CALLCONV XMVectorSplatY(FXMVECTOR v) noexcept { return XMVectorReplicate(v.vector4_f32[1]); }
inline XMVECTOR XM_CALLCONV XMVectorSplatZ(FXMVECTOR v) noexcept { return XMVectorReplicate(v.vector4_f32[2]); }
inline XMVECTOR XM_CALLCONV XMVectorSplatW(FXMVECTOR v) noexcept { return XMVectorReplicate(v.vector4_f32[3]); }

inline float XM_CALLCONV XMVectorGetX(FXMVECTOR v) noexcept { return v.vector4_f32[0]; }
inline float XM_CALLCONV XMVectorGetY(FXMVECTOR v) noexcept { return v.vector4_f32[1]; }
inline float XM_CALLCONV XMVectorGetZ(FXMVECTOR v) noexcept { return v.vector4_f32[2]; }
inline float XM_CALLCONV XMVectorGetW(FXMVECTOR v) noexcept { return v.vector4_f32[3]; }

inline XMVECTOR XM_CALLCONV XMVectorSetX(FXMVECTOR v, float x) noexcept {
    return XMVectorSet(x, v.vector4_f32[1], v.vector4_f32[2], v.vector4_f32[3]);
}
inline XMVECTOR XM_CALLCONV XMVectorSetY(FXMVECTOR v, float y) noexcept {
    return XMVectorSet(v.vector4_f32[0], y, v.vector4_f32[2], v.vector4_f32[3]);
}
inline XMVECTOR XM_CALLCONV XMVectorSetZ(FXMVECTOR v, float z) noexcept {
    return XMVectorSet(v.vector4_f32[0], v.vector4_f32[1], z, v.vector4_f32[3]);
}
inline XMVECTOR XM_CALLCONV XMVectorSetW(FXMVECTOR v, float w) noexcept {
    return XMVectorSet(v.vector4_f32[0], v.vector4_f32[1], v.vector4_f32[2], w);
}

// Loads fill the components the record lacks with zero.
inline XMVECTOR XM_CALLCONV XMLoadFloat2(const XMFLOAT2* source) noexcept {
    return XMVectorSet(source->x, source->y, 0.0f, 0.0f);
}
inline XMVECTOR XM_CALLCONV XMLoadFloat3(const XMFLOAT3* source) noexcept {
    return XMVectorSet(source->x, source->y, source->z, 0.0f);
}
inline XMVECTOR XM_CALLCONV XMLoadFloat4(const XMFLOAT4* source) noexcept {
    return XMVectorSet(source->x, source->y, source->z, source->w);
}

inline void XM_CALLCONV XMStoreFloat2(XMFLOAT2* destination, FXMVECTOR v) noexcept {
    destination->x = v.vector4_f32[0];
    destination->y = v.vector4_f32[1];
}
inline void XM_CALLCONV XMStoreFloat3(XMFLOAT3* destination, FXMVECTOR v) noexcept {
    destination->x = v.vector4_f32[0];
    destination->y = v.vector4_f32[1];
    destination->z = v.vector4_f32[2];
}
inline void XM_CALLCONV XMStoreFloat4(XMFLOAT4* destination, FXMVECTOR v) noexcept {
    destination->x = v.vector4_f32[0];
    destination->y = v.vector4_f32[1];
    destination->z = v.vector4_f32[2];
    destination->w = v.vector4_f32[3];
}

inline XMMATRIX XM_CALLCONV XMLoadFloat4x4(const XMFLOAT4X4* source) noexcept {
    return XMMATRIX(&source->m[0][0]);
}

inline void XM_CALLCONV XMStoreFloat4x4(XMFLOAT4X4* destination, FXMMATRIX m) noexcept {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            destination->m[row][column] = m.r[row].vector4_f32[column];
}

} // namespace DirectX
