// The sample counts the GL driver offers per format, as CheckMultisampleQualityLevels and the
// creation of multisampled textures report them: one quality level for each count it offers.
#pragma once

#include <windows.h>

#include "d3d11/resources/formats.h"

namespace platform::d3d11 {

constexpr UINT kMaxMultisampleCount = 32;  // D3D11_MAX_MULTISAMPLE_SAMPLE_COUNT

// 1 when textures of the format can have sampleCount samples (always for one sample), else 0.
UINT multisampleQualityLevels(const FormatInfo& format, UINT sampleCount);

// The MULTISAMPLE_RENDERTARGET, _LOAD and _RESOLVE bits of CheckFormatSupport: what the format
// does with 2, 4 or 8 samples where the device offers any of them.
UINT multisampleSupportOf(const FormatInfo& format);

}  // namespace platform::d3d11
