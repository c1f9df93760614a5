/*
 * Moves and turns change only the stored position and angles, using the last frame time set; with
 * a frame time of zero the key-driven ones do nothing. update() must follow them before the view
 * matrix is read, or the view lags behind.
 */
#include "camera.h"

#include <cmath>

#include "aligned_allocation.h"

using namespace DirectX;

namespace {

// Slightly below π / 180; kept so angles convert exactly as they always have.
constexpr float degreesToRadians = 0.0174532f;
constexpr float moveRate = 5.0f;   // world units per second
constexpr float turnRate = 25.0f;  // degrees per second

}  // namespace

// The main view is identity until the first update(). The orthographic one looks from z = -10 at
// the origin and is not changed afterwards.
Camera::Camera()
    : cameraPosition_(0.0f, 0.0f, 0.0f),
      cameraRotation_(0.0f, 0.0f, 0.0f),
      view_(XMMatrixIdentity()),
      orthoView_(XMMatrixLookAtLH(XMVectorSet(0.0f, 0.0f, -10.0f, 1.0f), XMVectorSet(0.0f, 0.0f, 0.0f, 1.0f),
                                  XMVectorSet(0.0f, 1.0f, 0.0f, 1.0f))) {}

// The matrix members need 16-byte alignment, which ordinary new does not promise on 32-bit builds.
void* Camera::operator new(std::size_t size) { return allocateAligned16(size); }

void Camera::operator delete(void* block) noexcept { freeAligned16(block); }

void Camera::setPosition(float x, float y, float z) { cameraPosition_ = XMFLOAT3(x, y, z); }

void Camera::setRotation(float x, float y, float z) { cameraRotation_ = XMFLOAT3(x, y, z); }

void Camera::update() {
    XMVECTOR up = XMVectorSet(0.0f, 1.0f, 0.0f, 1.0f);
    const XMVECTOR eye = XMLoadFloat3(&cameraPosition_);
    XMVECTOR lookAt = XMVectorSet(0.0f, 0.0f, 1.0f, 1.0f);

    const float pitch = cameraRotation_.x * degreesToRadians;
    const float yaw = cameraRotation_.y * degreesToRadians;
    const float roll = cameraRotation_.z * degreesToRadians;
    // Roll is applied first, then pitch, then yaw. With yaw 90 alone, the forward direction (0, 0,
    // 1) becomes about (1, 0, 0).
    const XMMATRIX rotationMatrix = XMMatrixRotationRollPitchYaw(pitch, yaw, roll);

    // The up vector turns with the camera, so the view stays defined at any pitch.
    lookAt = XMVector3TransformCoord(lookAt, rotationMatrix);
    up = XMVector3TransformCoord(up, rotationMatrix);
    // Only now is the direction moved to the eye; adding the position before the rotation would
    // swing the target around the world origin.
    lookAt = XMVectorAdd(eye, lookAt);
    view_ = XMMatrixLookAtLH(eye, lookAt, up);
}

float Camera::yawRadians() const { return cameraRotation_.y * degreesToRadians; }

// Horizontal moves follow the yaw alone, so they stay in the horizontal plane at any pitch.
void Camera::moveForward() {
    speed_ = frameTime_ * moveRate;
    const float yaw = yawRadians();
    // At yaw 0 the step goes along +z, at 90 along +x. A 0.016 second frame moves 0.016 * 5 = 0.08
    // units.
    cameraPosition_.x += std::sin(yaw) * speed_;
    cameraPosition_.z += std::cos(yaw) * speed_;
}

void Camera::moveBackward() {
    speed_ = frameTime_ * moveRate;
    const float yaw = yawRadians();
    cameraPosition_.x -= std::sin(yaw) * speed_;
    cameraPosition_.z -= std::cos(yaw) * speed_;
}

void Camera::strafeLeft() {
    speed_ = frameTime_ * moveRate;
    const float yaw = yawRadians();
    // Left is the heading turned by -90 degrees, (-cos, sin) in x and z; at yaw 0 this is -x.
    cameraPosition_.x -= std::cos(yaw) * speed_;
    cameraPosition_.z += std::sin(yaw) * speed_;
}

void Camera::strafeRight() {
    speed_ = frameTime_ * moveRate;
    const float yaw = yawRadians();
    cameraPosition_.x += std::cos(yaw) * speed_;
    cameraPosition_.z -= std::sin(yaw) * speed_;
}

void Camera::moveUp() {
    speed_ = frameTime_ * moveRate;
    cameraPosition_.y += speed_;
}

void Camera::moveDown() {
    speed_ = frameTime_ * moveRate;
    cameraPosition_.y -= speed_;
}

void Camera::turnLeft() {
    speed_ = frameTime_ * turnRate;
    cameraRotation_.y -= speed_;
    // One correction is enough while a step stays below 360 degrees: 0 - 0.4 becomes 359.6.
    if (cameraRotation_.y < 0.0f) cameraRotation_.y += 360.0f;
}

void Camera::turnRight() {
    speed_ = frameTime_ * turnRate;
    cameraRotation_.y += speed_;
    if (cameraRotation_.y > 360.0f) cameraRotation_.y -= 360.0f;
}

void Camera::turnUp() {
    speed_ = frameTime_ * turnRate;
    cameraRotation_.x -= speed_;
    // Negative pitch looks up, so this is straight up.
    if (cameraRotation_.x < -90.0f) cameraRotation_.x = -90.0f;
}

void Camera::turnDown() {
    speed_ = frameTime_ * turnRate;
    cameraRotation_.x += speed_;
    if (cameraRotation_.x > 90.0f) cameraRotation_.x = 90.0f;
}

void Camera::turn(int deltaX, int deltaY) {
    // Four pixels make one degree, so a 10-pixel move turns 2.5 degrees. The division is in
    // floating point, which keeps moves under four pixels.
    cameraRotation_.y += static_cast<float>(deltaX) / pixelsPerDegree_;
    cameraRotation_.x += static_cast<float>(deltaY) / pixelsPerDegree_;
}
