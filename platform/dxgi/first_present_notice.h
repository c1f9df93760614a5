// Tells a measuring tool when the first frame reached the window. When the environment variable
// D3D11_GL_FIRST_PRESENT_FD names an open file descriptor, the first Present writes one line
// to it, "first-present <ns>\n", with the CLOCK_MONOTONIC time in nanoseconds taken once the
// swap has returned, and closes it. Without the variable nothing happens.
#pragma once

namespace platform::d3d11 {

void noteFirstPresent();

}  // namespace platform::d3d11
