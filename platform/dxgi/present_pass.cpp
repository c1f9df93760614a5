#include "dxgi/present_pass.h"

#include <initializer_list>

namespace platform::d3d11 {
namespace {

// One triangle over the whole viewport, made from the vertex index alone.
const char* const kVertexSource = R"(#version 450 core
void main() {
    const vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Window row 0 is the bottom of the picture, texture row 0 its top.
const char* const kFragmentSource = R"(#version 450 core
layout(binding = 0) uniform sampler2D picture;
layout(location = 0) out vec4 colour;
void main() {
    const ivec2 window = ivec2(gl_FragCoord.xy);
    colour = texelFetch(picture, ivec2(window.x, textureSize(picture, 0).y - 1 - window.y), 0);
}
)";

GLuint compiled(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

PresentPass::~PresentPass() {
    if (program) glDeleteProgram(program);
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    if (sampler) glDeleteSamplers(1, &sampler);
}

bool PresentPass::build() {
    const GLuint vertex = compiled(GL_VERTEX_SHADER, kVertexSource);
    const GLuint fragment = compiled(GL_FRAGMENT_SHADER, kFragmentSource);
    GLint linked = GL_FALSE;
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        glDetachShader(program, vertex);
        glDetachShader(program, fragment);
    }
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    if (linked != GL_TRUE) {
        if (program) glDeleteProgram(program);
        program = 0;
        return false;
    }
    glCreateVertexArrays(1, &vertexArray);
    // Fetching ignores filtering, but a texture is read at all only when its sampler makes it
    // complete: a single level is complete without mipmapped filtering.
    glCreateSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

bool PresentPass::draw(GLuint texture, GLsizei width, GLsizei height) {
    if (unavailable) return false;
    if (!program && !build()) {
        unavailable = true;
        return false;
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    for (GLenum capability : {GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_BLEND, GL_CULL_FACE,
                              GL_SAMPLE_ALPHA_TO_COVERAGE, GL_RASTERIZER_DISCARD}) {
        glDisable(capability);
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColorMaski(0, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(program);
    glBindVertexArray(vertexArray);
    glBindTextureUnit(0, texture);
    glBindSampler(0, sampler);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    return true;
}

}  // namespace platform::d3d11
