// Runs the HLSL front end in tessera-hlsl-front-end processes that the program starts, reuses
// and restarts, so that no input can crash the program, exhaust its memory or hold its thread:
// a process that dies, passes its memory or CPU limits or takes longer than kCompileWallClock
// ends that compile with an error. Includes are resolved here, in the calling thread, and sent
// on request. Any number of threads may compile at once; up to kMaxFrontEndProcesses run, and
// up to kMaxIdleFrontEndProcesses (about 20 MB each) wait for the next compile.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "hlsl/compiler.h"
#include "hlsl/hlsl_front_end.h"

namespace platform::hlsl {

constexpr std::chrono::seconds kCompileWallClock{60};
constexpr unsigned kMaxFrontEndProcesses = 4;
constexpr unsigned kMaxIdleFrontEndProcesses = 2;

FrontEndResult compileToSpirvIsolated(const CompileRequest& request);
// preprocessToText in a front-end process, under the same limits.
FrontEndResult preprocessIsolated(const CompileRequest& request);

// Shader bytecode -> SPIR-V in a front-end process (see bytecode_translator.h), under the same
// limits: a translator that crashes or hangs on the bytes ends that translation with an error.
FrontEndResult translateBytecodeIsolated(const void* container, std::size_t size);

// The front end's executable: $TESSERA_HLSL_FRONT_END, else the first that exists of the one
// beside the program, the installed one and the one in the build tree. Empty when none exists.
const std::string& frontEndExecutable();

}  // namespace platform::hlsl
