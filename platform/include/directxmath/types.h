// The value types of DirectXMath: the register-like XMVECTOR and XMMATRIX that all
// arithmetic works on, and the plain XMFLOAT* records used to store values in memory.
// Vectors are rows: a point is transformed as v * M, so M1 * M2 applies M1 first.
#pragma once

#include <cstddef>

#define XM_CALLCONV

namespace DirectX {

constexpr float XM_PI = 3.141592654f;
constexpr float XM_2PI = 6.283185307f;
constexpr float XM_1DIVPI = 0.318309886f;
constexpr float XM_1DIV2PI = 0.159154943f;
constexpr float XM_PIDIV2 = 1.570796327f;
constexpr float XM_PIDIV4 = 0.785398163f;

constexpr float XMConvertToRadians(float degrees) noexcept { return degrees * (XM_PI / 180.0f); }
constexpr float XMConvertToDegrees(float radians) noexcept { return radians * (180.0f / XM_PI); }

// Four floats in one 16-byte aligned value; the portable form of the SIMD register.
struct alignas(16) XMVECTOR {
    float vector4_f32[4];
};

// Parameter-passing aliases: the first three vector arguments (F), the fourth (G),
// the fifth and sixth (H) and any further ones (C). All pass by reference here.
typedef const XMVECTOR& FXMVECTOR;
typedef const XMVECTOR& GXMVECTOR;
typedef const XMVECTOR& HXMVECTOR;
typedef const XMVECTOR& CXMVECTOR;

// A vector constant that can be written as an aggregate, e.g. { { { 1.0f, 0.0f, 0.0f, 1.0f } } }.
struct alignas(16) XMVECTORF32 {
    union {
        float f[4];
        XMVECTOR v;
    };

    operator XMVECTOR() const noexcept { return v; }
    operator const float*() const noexcept { return f; }
};

struct XMMATRIX;
typedef const XMMATRIX& FXMMATRIX;
typedef const XMMATRIX& CXMMATRIX;

// A 4x4 matrix held as four row vectors.
struct alignas(16) XMMATRIX {
    XMVECTOR r[4];

    XMMATRIX() = default;
    constexpr XMMATRIX(FXMVECTOR r0, FXMVECTOR r1, FXMVECTOR r2, CXMVECTOR r3) noexcept
        : r{r0, r1, r2, r3} {}
    constexpr XMMATRIX(float m00, float m01, float m02, float m03,
                       float m10, float m11, float m12, float m13,
                       float m20, float m21, float m22, float m23,
                       float m30, float m31, float m32, float m33) noexcept
        : r{{{m00, m01, m02, m03}}, {{m10, m11, m12, m13}}, {{m20, m21, m22, m23}}, {{m30, m31, m32, m33}}} {}
    explicit XMMATRIX(const float* array) noexcept {
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                r[row].vector4_f32[column] = array[row * 4 + column];
    }

    XMMATRIX operator+() const noexcept { return *this; }
    XMMATRIX operator-() const noexcept;

    XMMATRIX& XM_CALLCONV operator+=(FXMMATRIX m) noexcept;
    XMMATRIX& XM_CALLCONV operator-=(FXMMATRIX m) noexcept;
    XMMATRIX& XM_CALLCONV operator*=(FXMMATRIX m) noexcept;
    XMMATRIX& operator*=(float s) noexcept;
    XMMATRIX& operator/=(float s) noexcept;

    XMMATRIX XM_CALLCONV operator+(FXMMATRIX m) const noexcept;
    XMMATRIX XM_CALLCONV operator-(FXMMATRIX m) const noexcept;
    XMMATRIX XM_CALLCONV operator*(FXMMATRIX m) const noexcept;
    XMMATRIX operator*(float s) const noexcept;
    XMMATRIX operator/(float s) const noexcept;

    friend XMMATRIX XM_CALLCONV operator*(float s, FXMMATRIX m) noexcept;
};

struct XMFLOAT2 {
    float x;
    float y;

    XMFLOAT2() = default;
    constexpr XMFLOAT2(float x_, float y_) noexcept : x(x_), y(y_) {}
    explicit XMFLOAT2(const float* array) noexcept : x(array[0]), y(array[1]) {}
};

struct alignas(16) XMFLOAT2A : public XMFLOAT2 {
    using XMFLOAT2::XMFLOAT2;
    XMFLOAT2A() = default;
};

struct XMFLOAT3 {
    float x;
    float y;
    float z;

    XMFLOAT3() = default;
    constexpr XMFLOAT3(float x_, float y_, float z_) noexcept : x(x_), y(y_), z(z_) {}
    explicit XMFLOAT3(const float* array) noexcept : x(array[0]), y(array[1]), z(array[2]) {}
};

struct alignas(16) XMFLOAT3A : public XMFLOAT3 {
    using XMFLOAT3::XMFLOAT3;
    XMFLOAT3A() = default;
};

struct XMFLOAT4 {
    float x;
    float y;
    float z;
    float w;

    XMFLOAT4() = default;
    constexpr XMFLOAT4(float x_, float y_, float z_, float w_) noexcept : x(x_), y(y_), z(z_), w(w_) {}
    explicit XMFLOAT4(const float* array) noexcept : x(array[0]), y(array[1]), z(array[2]), w(array[3]) {}
};

struct alignas(16) XMFLOAT4A : public XMFLOAT4 {
    using XMFLOAT4::XMFLOAT4;
    XMFLOAT4A() = default;
};

// A row-major 4x4 matrix in memory; element _RC is row R, column C (both from 1).
struct XMFLOAT4X4 {
    union {
        struct {
            float _11, _12, _13, _14;
            float _21, _22, _23, _24;
            float _31, _32, _33, _34;
            float _41, _42, _43, _44;
        };
        float m[4][4];
    };

    XMFLOAT4X4() = default;
    constexpr XMFLOAT4X4(float m00, float m01, float m02, float m03,
                         float m10, float m11, float m12, float m13,
                         float m20, float m21, float m22, float m23,
                         float m30, float m31, float m32, float m33) noexcept
        : _11(m00), _12(m01), _13(m02), _14(m03),
          _21(m10), _22(m11), _23(m12), _24(m13),
          _31(m20), _32(m21), _33(m22), _34(m23),
          _41(m30), _42(m31), _43(m32), _44(m33) {}
    explicit XMFLOAT4X4(const float* array) noexcept {
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                m[row][column] = array[row * 4 + column];
    }

    float operator()(std::size_t row, std::size_t column) const noexcept { return m[row][column]; }
    float& operator()(std::size_t row, std::size_t column) noexcept { return m[row][column]; }
};

struct alignas(16) XMFLOAT4X4A : public XMFLOAT4X4 {
    using XMFLOAT4X4::XMFLOAT4X4;
    XMFLOAT4X4A() = default;
};

} // namespace DirectX
