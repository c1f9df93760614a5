#include "wave_buffers.h"

#include "camera.h"

using namespace DirectX;

TesselationBufferType tesselationBufferContents(XMFLOAT2 distanceValues, XMFLOAT2 tessellationValues,
                                                const Camera& camera) {
    TesselationBufferType contents;
    contents.distanceValues = distanceValues;
    contents.tessellationValues = tessellationValues;
    contents.cameraPosition = camera.position();
    contents.padding = 0.0f;
    return contents;
}

LitManipulationBufferType litManipulationBufferContents(const XMFLOAT3& waveValues, const Camera& camera) {
    LitManipulationBufferType contents;
    contents.waveValues = waveValues;
    contents.depthPass = 0.0f;
    contents.cameraPosition = camera.position();
    contents.padding = 0.0f;
    return contents;
}

DepthManipulationBufferType depthManipulationBufferContents(const XMFLOAT3& waveValues) {
    DepthManipulationBufferType contents;
    contents.waveValues = waveValues;
    contents.depthPass = 1;
    return contents;
}

WaveBufferType waveBufferContents(float waveTime, float amplitude, float frequency) {
    return WaveBufferType{waveTime, amplitude, frequency, 0.0f};
}
