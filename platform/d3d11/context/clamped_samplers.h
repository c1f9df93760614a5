// Samplers whose lowest level of detail is raised to a resource's clamp (SetResourceMinLOD).
// GL keeps the clamp in the sampler, which the application's state object owns, so each texture
// unit that samples a clamped resource gets a copy of the bound sampler with the clamp applied.
#pragma once

#include <vector>

#include "d3d11/gl/gl.h"

namespace platform::d3d11 {

class ClampedSamplers {
public:
    ClampedSamplers() = default;
    ClampedSamplers(const ClampedSamplers&) = delete;
    ClampedSamplers& operator=(const ClampedSamplers&) = delete;
    ~ClampedSamplers();

    // The unit's sampler, now a copy of source that samples no level below minLod.
    GLuint clamped(GLuint unit, GLuint source, float minLod);

private:
    std::vector<GLuint> samplers;  // per texture unit, 0 until first needed
};

}  // namespace platform::d3d11
