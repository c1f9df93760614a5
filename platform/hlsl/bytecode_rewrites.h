// Instructions libvkd3d-shader 1.2 refuses or translates wrongly, rewritten before translation
// to ones it translates, of the same results:
// - umul whose high half goes to null becomes imul, and umad imad: the low 32 bits of a product
//   (and a sum) are the same for signed and unsigned operands. The translator leaves umul out and
//   reports success, and refuses umad.
// - umul and imul with the high half used: the translator writes 0 to both halves (umul) or to
//   the high one (imul); the product is built from 16-bit halves instead.
// - uaddc and usubb, which it refuses: iadd, or ineg and iadd, with the carry or borrow from ult.
// - firstbit_hi and firstbit_shi, which give 32 where no bit is found: 0xFFFFFFFF there (movc).
// - mov to some components of a register from the swizzle xyzw, which the translator makes a
//   copy of the whole register: the swizzle's unwritten components name a written one.
// - emitThenCut and emitThenCut_stream, which it refuses: emit then cut, of the same stream.
// - atomic_imin and atomic_imax (and imm_atomic_imin, imm_atomic_imax), which compare unsigned
//   in the translation: a loop of imm_atomic_cmp_exch that swaps in the signed extreme.
// - a hull shader without a control-point phase, whose input control points D3D passes through
//   unchanged, and which the translator gives no control-point outputs: a control-point phase
//   that moves each input register of its input signature to the same output register, and an
//   output signature of those elements where it has none.
// Subroutines are inlined first (subroutine_inlining.h), since the translator refuses call.
// Results go to temporaries added to the program's (or the hull shader phase's) dcl_temps and
// then to the destinations, so a destination may also be a source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hlsl/dxbc_container.h"

namespace platform::hlsl {

struct TranslatableBytecode {
    // The container with its bytecode rewritten and its checksum made again; nothing when no
    // instruction needs it (or the token stream cannot be walked: the translator then judges it).
    std::optional<std::vector<std::uint8_t>> container;
    std::string refusal;  // why the program cannot run, when it cannot
};

TranslatableBytecode withTranslatableInstructions(const std::vector<dxbc::Part>& parts);

}  // namespace platform::hlsl
