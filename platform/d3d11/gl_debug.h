// GL error reporting through KHR_debug, for debug builds and devices created with the debug flag.
#pragma once

namespace platform::d3d11 {

// Routes the driver's error and warning messages to standard error.
void installGlDebugOutput();

}  // namespace platform::d3d11
