// The listing of a shader model 4 or 5 program in fxc's assembly syntax: the profile
// ("ps_5_0"), then one line per declaration and instruction ("dcl_input_ps linear v1.xy",
// "sample_indexable(texture2d)(float,float,float,float) r0.xyzw, v1.xyxx, t0.xyzw, s0"), with
// the bodies of flow control indented, and fxc's closing count of instruction slots.
#pragma once

#include <string>

#include "hlsl/tpf/tpf_program.h"

namespace platform::hlsl::tpf {

std::string listing(const Program& program);

}  // namespace platform::hlsl::tpf
