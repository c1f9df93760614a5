// One Direct3D device and immediate context for the whole fuzzing process, made on SDL's
// offscreen driver so no display is needed. Created on first use and kept until the process
// ends: a device per input would cost far more than the input itself.
#pragma once

#include <d3d11.h>

namespace fuzz {

struct HeadlessDevice {
    ID3D11Device* device = nullptr;
    ID3D11DeviceContext* context = nullptr;
};

// Aborts when no device can be created: a fuzzer that cannot reach its consumers must not
// quietly report success.
const HeadlessDevice& headlessDevice();

}  // namespace fuzz
