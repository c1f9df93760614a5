// Linked GL programs kept across runs through glGetProgramBinary/glProgramBinary, in the user's
// cache directory (see common/disk_cache.h). An entry is keyed by the driver's identity
// (GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION) and the exact source of every
// stage of the program. A binary the driver no longer accepts counts as a rejected entry: the
// program is compiled and linked from source and the entry replaced.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/disk_cache.h"
#include "d3d11/gl/gl.h"

namespace platform::d3d11 {

// The GLSL of one stage of a program, as it is handed to glShaderSource.
struct StageSource {
    GLenum stage = 0;
    std::string source;
};

class ProgramBinaryCache {
public:
    // None when caching is turned off or the current context offers no binary format.
    static std::optional<ProgramBinaryCache> open();

    CacheBytes keyOf(const std::vector<StageSource>& stages) const;
    // Links the program from a stored binary; false when there is none or the driver refused it.
    bool load(GLuint program, const CacheBytes& key) const;
    // Stores the binary of a program linked with GL_PROGRAM_BINARY_RETRIEVABLE_HINT set.
    void store(GLuint program, const CacheBytes& key) const;

private:
    ProgramBinaryCache(DiskCache cache, std::string driver) : cache(std::move(cache)), driver(std::move(driver)) {}

    DiskCache cache;
    std::string driver;
};

}  // namespace platform::d3d11
