// The HLSL front end's side of its process: answers compile requests and translations of shader
// bytecode on a socket until the program closes it, asking the program for each #include.
#pragma once

namespace platform::hlsl {

// Returns when the peer is gone or the process should start afresh; the exit status to use.
int serveFrontEnd(int fd);

}  // namespace platform::hlsl
