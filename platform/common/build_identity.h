// The identity of the build of the layer that is running: the GNU build-id of the binary that
// holds this code (a hash the linker computes over its contents), in hexadecimal. Caches of
// what the layer's own code derives key on it, so a rebuild never reads an older build's results.
// Empty when the binary carries no build-id.
#pragma once

#include <string>

namespace platform {

const std::string& buildIdentity();

}  // namespace platform
