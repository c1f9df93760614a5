/*
 * Stores the light's parameters and builds the matrices for its shadow maps. The position is held
 * as a vector with w = 1 and converted on reading. buildViewMatrix reads the position, and in mode
 * 1 the direction, so these must be set first and the view built again after either changes.
 */
#include "light.h"

#include <cmath>

#include "aligned_allocation.h"

using namespace DirectX;

// The XMVECTOR and XMMATRIX members need 16-byte alignment, so a block allocated here must be
// released through the matching operator delete.
void* Light::operator new(std::size_t size) { return allocateAligned16(size); }

void Light::operator delete(void* block) noexcept { freeAligned16(block); }

void Light::setAmbientColour(float red, float green, float blue, float alpha) {
    ambientColour_ = XMFLOAT4(red, green, blue, alpha);
}

void Light::setDiffuseColour(float red, float green, float blue, float alpha) {
    diffuseColour_ = XMFLOAT4(red, green, blue, alpha);
}

void Light::setDirection(float x, float y, float z) { direction_ = XMFLOAT3(x, y, z); }

void Light::setPosition(float x, float y, float z) { position_ = XMVectorSet(x, y, z, 1.0f); }

XMFLOAT3 Light::position() const {
    XMFLOAT3 result;
    XMStoreFloat3(&result, position_);
    return result;
}

void Light::buildProjectionMatrix(float nearPlane, float farPlane) {
    // With 90° and a square aspect, the six axis views of mode 0 meet edge to edge and cover every
    // direction.
    const float fieldOfView = XM_PI / 2.0f;
    projectionMatrix_ = XMMatrixPerspectiveFovLH(fieldOfView, 1.0f, nearPlane, farPlane);
}

void Light::buildViewMatrix(int mode, int index) {
    static const XMFLOAT3 axisDirections[viewCount] = {
        {1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f},
        {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f},
    };
    if (index < 0 || index >= viewCount) return;

    XMFLOAT3 direct;
    if (mode == 1) {
        // The length is taken in double precision and rounded to float before dividing.
        const double x = direction_.x, y = direction_.y, z = direction_.z;
        const float length = static_cast<float>(std::sqrt(x * x + y * y + z * z));
        // Returning here avoids dividing by zero and keeps the view built before. As an example of
        // the normal path, (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8).
        if (length == 0.0f) return;
        direction_.x /= length;
        direction_.y /= length;
        direction_.z /= length;
        direct = direction_;
    } else if (mode == 0) {
        direct = axisDirections[index];
    } else {
        return;
    }

    // Looking straight up or down, the default up vector would be parallel to the view.
    XMFLOAT3 upDirection(0.0f, 1.0f, 0.0f);
    if (direct.y == 1.0f) upDirection = XMFLOAT3(0.0f, 0.0f, 1.0f);
    else if (direct.y == -1.0f) upDirection = XMFLOAT3(0.0f, 0.0f, -1.0f);

    const XMVECTOR lookDirection = XMVectorSet(direct.x, direct.y, direct.z, 1.0f);
    XMVECTOR up = XMVectorSet(upDirection.x, upDirection.y, upDirection.z, 1.0f);
    // Two cross products make up perpendicular to the view, and the order of operands matters:
    // looking along +z with up +y, the first gives -x and the second gives +y again.
    const XMVECTOR right = XMVector3Cross(lookDirection, up);
    up = XMVector3Cross(right, lookDirection);
    const XMVECTOR target = XMVectorAdd(position_, lookDirection);
    viewMatrices_[index] = XMMatrixLookAtLH(position_, target, up);
}
