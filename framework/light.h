// One light of the scene: the colours, position, direction and switches the lit shaders read,
// and the matrices its shadow maps are drawn from — a perspective projection and up to six
// views (one per axis for an omnidirectional light, one along the direction for a spotlight).
// Every field starts at zero; the scene sets what it reads.
#pragma once

#include <DirectXMath.h>

#include <cstddef>

class Light {
public:
    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;

    void setAmbientColour(float red, float green, float blue, float alpha);
    void setDiffuseColour(float red, float green, float blue, float alpha);
    void setDirection(float x, float y, float z);
    void setPosition(float x, float y, float z);
    void setSpecularPower(float power) { specularPower_ = power; }
    void setEnabled(int enabled) { enabled_ = enabled; }
    void setAttenuationEnabled(int enabled) { attenuationEnabled_ = enabled; }
    void setConstantAttenuation(float factor) { constantAttenuation_ = factor; }
    void setLinearAttenuation(float factor) { linearAttenuation_ = factor; }
    void setQuadraticAttenuation(float factor) { quadraticAttenuation_ = factor; }
    // 0 = omnidirectional (six shadow views), 1 = spotlight (one view along the direction).
    void setSpotlight(int spotlight) { spotlight_ = spotlight; }
    void setConeSize(float size) { coneSize_ = size; }
    void setSpecularEnabled(int enabled) { specularEnabled_ = enabled; }

    DirectX::XMFLOAT4 ambientColour() const { return ambientColour_; }
    DirectX::XMFLOAT4 diffuseColour() const { return diffuseColour_; }
    DirectX::XMFLOAT3 direction() const { return direction_; }
    DirectX::XMFLOAT3 position() const;
    float specularPower() const { return specularPower_; }
    // index 0 to 5.
    DirectX::XMMATRIX viewMatrix(int index) const { return viewMatrices_[index]; }
    DirectX::XMMATRIX projectionMatrix() const { return projectionMatrix_; }
    int enabled() const { return enabled_; }
    int attenuationEnabled() const { return attenuationEnabled_; }
    float constantAttenuation() const { return constantAttenuation_; }
    float linearAttenuation() const { return linearAttenuation_; }
    float quadraticAttenuation() const { return quadraticAttenuation_; }
    int spotlight() const { return spotlight_; }
    float coneSize() const { return coneSize_; }
    int specularEnabled() const { return specularEnabled_; }

    // A square perspective projection with a 90° vertical field of view.
    void buildProjectionMatrix(float nearPlane, float farPlane);
    // Mode 0 looks along axis index (+x, −x, +y, −y, +z, −z); mode 1 along the direction,
    // which is normalised in place (a zero direction builds nothing). Sets viewMatrices[index];
    // any other mode or an index outside 0 to 5 changes nothing.
    void buildViewMatrix(int mode, int index);

private:
    static constexpr int viewCount = 6;

    DirectX::XMFLOAT4 ambientColour_{};
    DirectX::XMFLOAT4 diffuseColour_{};
    DirectX::XMFLOAT3 direction_{};
    float specularPower_{};
    DirectX::XMVECTOR position_{};
    DirectX::XMMATRIX viewMatrices_[viewCount]{};
    DirectX::XMMATRIX projectionMatrix_{};
    int enabled_{};
    int attenuationEnabled_{};
    float constantAttenuation_{};
    float linearAttenuation_{};
    float quadraticAttenuation_{};
    int spotlight_{};
    float coneSize_{};
    int specularEnabled_{};
};
