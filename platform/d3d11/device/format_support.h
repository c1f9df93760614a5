// What CheckFormatSupport and CheckFeatureSupport(D3D11_FEATURE_FORMAT_SUPPORT2) report for a
// format: the uses the format table and the GL driver really offer, and nothing more.
#pragma once

#include <d3d11.h>

#include "d3d11/resources/formats.h"

namespace platform::d3d11 {

// D3D11_FORMAT_SUPPORT bits. Needs the device's GL context current (multisample counts are
// asked of the driver).
UINT formatSupportOf(const FormatInfo& format);

// D3D11_FORMAT_SUPPORT2 bits: typed unordered-access loads and stores for GL's image formats,
// and the atomic operations GL's image atomics perform on 32-bit integers.
UINT formatSupport2Of(const FormatInfo& format);

}  // namespace platform::d3d11
