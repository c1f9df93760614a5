// What a swap chain needs of the device that renders into its buffers: the device's API face
// (GetDevice, the back buffer's creation, the immediate context whose bindings it releases),
// the GL context it presents through, the queue of releases waiting for the GL thread, and the
// two moments presenting shares with the immediate context. DXGI sees the device only through
// this, so the swap chain does not depend on the device that made its DXGI parent.
#pragma once

#include <d3d11.h>

#include "d3d11/gl/gl_thread_releases.h"

namespace platform::d3d11 {

class GlContext;

class PresentingDevice {
public:
    virtual ID3D11Device& apiDevice() = 0;
    virtual ID3D11DeviceContext& apiImmediateContext() = 0;
    virtual GlContext& glContext() = 0;
    virtual GlThreadReleases& glThreadReleases() = 0;
    // Before presenting reads the back buffer: shader writes to it are made visible.
    virtual void beforePresent() = 0;
    // After presenting drew with GL state of its own: the immediate context sets its own again.
    virtual void afterPresent() = 0;

protected:
    ~PresentingDevice() = default;
};

// The presenting face of a device the layer made (every ID3D11Device is one).
PresentingDevice& presentingDeviceOf(ID3D11Device& device);

}  // namespace platform::d3d11
