// A viewer's position and orientation (angles in degrees) turned into a left-handed view
// matrix, plus a fixed view for drawing screen-space quads under an orthographic projection.
// Movement steps along the horizontal heading and turns at fixed rates scaled by the frame
// time; none of them rebuilds the view matrix, update() does.
#pragma once

#include <DirectXMath.h>

#include <cstddef>

class Camera {
public:
    Camera();

    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;

    void setPosition(float x, float y, float z);
    // x = pitch (positive looks down), y = yaw (positive turns right), z = roll; degrees.
    void setRotation(float x, float y, float z);
    DirectX::XMFLOAT3 position() const { return cameraPosition_; }
    DirectX::XMFLOAT3 rotation() const { return cameraRotation_; }

    void update();
    DirectX::XMMATRIX viewMatrix() const { return view_; }
    DirectX::XMMATRIX orthoViewMatrix() const { return orthoView_; }

    void setFrameTime(float seconds) { frameTime_ = seconds; }

    void moveForward();
    void moveBackward();
    void moveUp();
    void moveDown();
    void strafeLeft();
    void strafeRight();
    // Key turns keep yaw within [0, 360] and pitch within [-90, 90].
    void turnLeft();
    void turnRight();
    void turnUp();
    void turnDown();

    // Mouse turn by a pixel offset: no frame-time scaling, no wrapping, no limit.
    void turn(int deltaX, int deltaY);

private:
    float yawRadians() const;

    DirectX::XMFLOAT3 cameraPosition_;
    DirectX::XMFLOAT3 cameraRotation_;
    DirectX::XMMATRIX view_;
    DirectX::XMMATRIX orthoView_;
    float speed_ = 0.0f;
    float frameTime_ = 0.0f;
    float pixelsPerDegree_ = 4.0f;
};
