// The constant-buffer records of the distance-tessellated, wave-deformed sphere and of the
// other programs that take the wave: the distance and tessellation ranges with the viewer's
// position, and the wave values (time, amplitude, frequency) in their several forms.
#pragma once

#include <DirectXMath.h>

#include <cstdint>

class Camera;

struct TesselationBufferType {
    DirectX::XMFLOAT2 distanceValues;
    DirectX::XMFLOAT2 tessellationValues;
    DirectX::XMFLOAT3 cameraPosition;
    float padding;  // 0.0
};
static_assert(sizeof(TesselationBufferType) == 32, "two float4 registers");

// The lit sphere's wave block. The hull and domain programs are shared with the depth pass and
// tell the two apart by the fourth word: float 0.0 here, integer 1 in the depth pass.
struct LitManipulationBufferType {
    DirectX::XMFLOAT3 waveValues;
    float depthPass;  // 0.0
    DirectX::XMFLOAT3 cameraPosition;
    float padding;  // 0.0
};
static_assert(sizeof(LitManipulationBufferType) == 32, "two float4 registers");

struct DepthManipulationBufferType {
    DirectX::XMFLOAT3 waveValues;
    std::int32_t depthPass;  // 1
};
static_assert(sizeof(DepthManipulationBufferType) == 16, "one float4 register");

// The wave alone, for the vertex program that deforms the sphere per vertex.
struct WaveBufferType {
    float waveTime;
    float amplitude;
    float frequency;
    float padding;  // 0.0
};
static_assert(sizeof(WaveBufferType) == 16, "one float4 register");

TesselationBufferType tesselationBufferContents(DirectX::XMFLOAT2 distanceValues, DirectX::XMFLOAT2 tessellationValues,
                                                const Camera& camera);
// waveValues: wave time, amplitude, frequency.
LitManipulationBufferType litManipulationBufferContents(const DirectX::XMFLOAT3& waveValues, const Camera& camera);
DepthManipulationBufferType depthManipulationBufferContents(const DirectX::XMFLOAT3& waveValues);
WaveBufferType waveBufferContents(float waveTime, float amplitude, float frequency);
