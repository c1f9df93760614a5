/*
 * Copies a GL sampler, parameter by parameter, into one kept for a texture unit, and raises the
 * copy's lowest level of detail to a given minimum. The copies are created on first use, rewritten
 * on each request and deleted with the object, so the source sampler is only ever read.
 */
#include "d3d11/context/clamped_samplers.h"

#include <algorithm>

namespace platform::d3d11 {

// Needs the GL context to be current still. Units that were skipped hold 0 and own nothing.
ClampedSamplers::~ClampedSamplers() {
    for (GLuint sampler : samplers) {
        if (sampler) glDeleteSamplers(1, &sampler);
    }
}

// The name returned for a unit stays the same from call to call while its parameters change. GL
// applies new parameters to a sampler that is already bound, so a caller that skips binding an
// unchanged name still samples correctly. The object remains owned here and must not be deleted by
// the caller.
GLuint ClampedSamplers::clamped(GLuint unit, GLuint source, float minLod) {
    // A first request for unit 5 makes six entries, of which only the last gets a sampler. The
    // resize must come before the reference is taken, since it may move the elements.
    if (unit >= samplers.size()) samplers.resize(unit + 1, 0);
    GLuint& sampler = samplers[unit];
    if (!sampler) glCreateSamplers(1, &sampler);
    for (GLenum parameter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER, GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T,
                             GL_TEXTURE_WRAP_R, GL_TEXTURE_COMPARE_MODE, GL_TEXTURE_COMPARE_FUNC}) {
        GLint value = 0;
        glGetSamplerParameteriv(source, parameter, &value);
        glSamplerParameteri(sampler, parameter, value);
    }
    // Read and written as floats because these may be fractional, and the integer query would
    // round them. The lowest level is left out here and set on its own below.
    for (GLenum parameter : {GL_TEXTURE_MAX_LOD, GL_TEXTURE_LOD_BIAS}) {
        GLfloat value = 0;
        glGetSamplerParameterfv(source, parameter, &value);
        glSamplerParameterf(sampler, parameter, value);
    }
    GLfloat border[4] = {};
    glGetSamplerParameterfv(source, GL_TEXTURE_BORDER_COLOR, border);
    glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, border);
    GLfloat lowest = 0;
    glGetSamplerParameterfv(source, GL_TEXTURE_MIN_LOD, &lowest);
    // The clamp can only raise the limit: a source limit of 2 with a clamp of 3.5 gives 3.5, while
    // a source limit of 4 stays 4.
    glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, std::max(lowest, minLod));
    return sampler;
}

}  // namespace platform::d3d11
