// The draw-call benchmark's floor: the frames of draw_work.h drawn through SDL2 and OpenGL 4.5
// core with the fewest GL calls that do the work. Per draw: one buffer update (or one range
// bind), one texture bind, one blend function (both blend states blend; they differ in their
// factors) and the draw. The uniform block, the texture unit and the sampler are shared by both
// stages, as GL binds them once for the program.
//
//   SDL_VIDEODRIVER=offscreen ./draw_calls_gl [--draws=100,1000,10000] [--variants=...] [--frames=N]
#include <SDL.h>

// Makes glcorearb.h declare the GL functions as ordinary prototypes, so the calls below link
// straight to the GL library and no function pointers have to be loaded. It must stand before the
// include.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "draw_work.h"

namespace {

// No vertex buffer is read: vertices 0 to 3 give the corners (0,0), (0,1), (1,0), (1,1), the order
// a triangle strip needs, and instances 0 to 3 fill a block of two by two quads. The two vec4s
// match draw_work::DrawConstants byte for byte, with offset, scale and instanceStep packed into
// placement, so the struct and the blocks of both shaders must change together.
const char kVertexSource[] = R"(#version 450 core
layout(std140, binding = 0) uniform DrawConstants {
    vec4 placement;
    vec4 tint;
};
out vec2 uv;
void main() {
    vec2 corner = vec2(gl_VertexID >> 1, gl_VertexID & 1);
    vec2 cell = vec2(gl_InstanceID & 1, gl_InstanceID >> 1);
    gl_Position = vec4(placement.xy + cell * placement.w + corner * placement.z, 0.0, 1.0);
    uv = corner;
}
)";

const char kFragmentSource[] = R"(#version 450 core
layout(std140, binding = 0) uniform DrawConstants {
    vec4 placement;
    vec4 tint;
};
layout(binding = 0) uniform sampler2D colourMap;
in vec2 uv;
layout(location = 0) out vec4 colour;
void main() {
    colour = texture(colourMap, uv) * tint;
}
)";

// Returns the shader even when it did not compile, after printing the log. The failure surfaces in
// createRenderer, because a program with an uncompiled shader attached does not link.
GLuint compileShader(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        std::fprintf(stderr, "draw_calls_gl: %s\n", log);
    }
    return shader;
}

// The GL names the frames share, zero until createRenderer fills them. They are not deleted one by
// one but go with the context at the end of main.
struct Renderer {
    GLuint framebuffer = 0;
    GLuint target = 0;
    GLuint program = 0;
    GLuint vertexArray = 0;
    GLuint drawConstants = 0;
    GLuint rangeConstants = 0;
    GLuint textures[draw_work::kTextureCount] = {};
    GLuint sampler = 0;
};

// Needs a current context. Objects are made and filled by name, without binding them, so the only
// bindings left behind are the ones set on purpose at the end. Returns false when the program does
// not link.
bool createRenderer(Renderer& r) {
    glCreateTextures(GL_TEXTURE_2D, 1, &r.target);
    glTextureStorage2D(r.target, 1, GL_RGBA8, draw_work::kTargetSize, draw_work::kTargetSize);
    glCreateFramebuffers(1, &r.framebuffer);
    glNamedFramebufferTexture(r.framebuffer, GL_COLOR_ATTACHMENT0, r.target, 0);

    const GLuint vertexShader = compileShader(GL_VERTEX_SHADER, kVertexSource);
    const GLuint fragmentShader = compileShader(GL_FRAGMENT_SHADER, kFragmentSource);
    r.program = glCreateProgram();
    glAttachShader(r.program, vertexShader);
    glAttachShader(r.program, fragmentShader);
    glLinkProgram(r.program);
    // An attached shader is only marked for deletion here; it lives on until the program lets go
    // of it.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint linked = GL_FALSE;
    glGetProgramiv(r.program, GL_LINK_STATUS, &linked);
    if (!linked) return false;

    // The vertex array has no attributes, yet the core profile refuses to draw without one bound.
    glCreateVertexArrays(1, &r.vertexArray);
    glCreateBuffers(1, &r.drawConstants);
    glNamedBufferData(r.drawConstants, sizeof(draw_work::DrawConstants), nullptr, GL_STREAM_DRAW);
    glCreateBuffers(1, &r.rangeConstants);
    // Room for 256 ranges of 256 bytes, 65536 bytes in all.
    glNamedBufferData(r.rangeConstants, draw_work::kRangeBytes * draw_work::kRangesPerBuffer, nullptr, GL_STREAM_DRAW);

    glCreateTextures(GL_TEXTURE_2D, draw_work::kTextureCount, r.textures);
    for (int t = 0; t < draw_work::kTextureCount; ++t) {
        std::vector<unsigned> texels(draw_work::kTextureSize * draw_work::kTextureSize, draw_work::textureColour(t));
        // The texel at uv (0,0) differs from the rest, so what a quad shows depends on its uv and
        // not on the tint alone.
        texels[0] = 0xff000000u;
        glTextureStorage2D(r.textures[t], 1, GL_RGBA8, draw_work::kTextureSize, draw_work::kTextureSize);
        glTextureSubImage2D(r.textures[t], 0, 0, 0, draw_work::kTextureSize, draw_work::kTextureSize, GL_RGBA,
                            GL_UNSIGNED_BYTE, texels.data());
    }
    // A sampler object overrides the filter and wrap settings of whatever texture sits on its
    // unit, so the textures need none of their own.
    glCreateSamplers(1, &r.sampler);
    glSamplerParameteri(r.sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(r.sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(r.sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(r.sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // What stays for every frame: the target, the program, its inputs and the blend equation.
    glBindFramebuffer(GL_FRAMEBUFFER, r.framebuffer);
    glViewport(0, 0, draw_work::kTargetSize, draw_work::kTargetSize);
    glUseProgram(r.program);
    glBindVertexArray(r.vertexArray);
    glBindSampler(0, r.sampler);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    return true;
}

// Clears the framebuffer that createRenderer left bound; the frames never bind another.
void beginFrame() {
    static const float background[4] = {0.1f, 0.1f, 0.15f, 1.0f};
    glClearBufferfv(GL_COLOR, 0, background);
}

// The texel's value is not used. Reading it into client memory makes the call wait until the draws
// before it have finished.
void endFrame(Renderer& r) {
    unsigned char texel[4];
    glGetTextureSubImage(r.target, 0, 0, 0, 0, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, sizeof(texel), texel);
}

// The two blend states of draw_work.h: alpha blending and adding; alpha takes the source's.
void blendFunction(int draw) {
    // Even draws blend by alpha, odd ones add. As textures cycle by four, a given texture always
    // meets the same blend state.
    if (draw_work::blendOf(draw) == 0) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO);
    } else {
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ZERO);
    }
}

// Serves both the plain and the instanced variant. Besides four calls per draw, a frame makes
// three more: the clear, the buffer bind and the read-back, so 100 draws take 403 calls.
void plainFrame(Renderer& r, int draws, int instances) {
    beginFrame();
    // Bound anew each frame because rangesFrame leaves its own buffer on binding 0.
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, r.drawConstants);
    for (int draw = 0; draw < draws; ++draw) {
        const draw_work::DrawConstants constants = draw_work::constantsOf(draw);
        // GL runs commands as if in order, so earlier draws keep the constants they were issued
        // with although the same 32 bytes are overwritten.
        glNamedBufferSubData(r.drawConstants, 0, sizeof(constants), &constants);
        glBindTextureUnit(0, r.textures[draw_work::textureOf(draw)]);
        blendFunction(draw);
        if (instances == 1) {
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        } else {
            glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, instances);
        }
    }
    endFrame(r);
}

// Works in batches of up to 256 draws: 600 draws give batches of 256, 256 and 88. Each batch is
// uploaded whole before its first draw, since the draws only select ranges of it.
void rangesFrame(Renderer& r, int draws) {
    beginFrame();
    std::vector<unsigned char> block(std::size_t(draw_work::kRangeBytes) * draw_work::kRangesPerBuffer);
    for (int first = 0; first < draws; first += draw_work::kRangesPerBuffer) {
        const int last = std::min(draws, first + draw_work::kRangesPerBuffer);
        for (int draw = first; draw < last; ++draw) {
            const draw_work::DrawConstants constants = draw_work::constantsOf(draw);
            std::copy_n(reinterpret_cast<const unsigned char*>(&constants), sizeof(constants),
                        block.data() + std::size_t(draw - first) * draw_work::kRangeBytes);
        }
        // Respecifying the whole store, rather than updating it, lets the driver hand out fresh
        // memory while earlier draws still read the old. In a short last batch the tail holds
        // stale constants, which no draw binds.
        glNamedBufferData(r.rangeConstants, GLsizeiptr(block.size()), block.data(), GL_STREAM_DRAW);
        for (int draw = first; draw < last; ++draw) {
            // The offset counts from the start of the batch: draw 300 is slot 44 of the second
            // batch, at byte 11264.
            glBindBufferRange(GL_UNIFORM_BUFFER, 0, r.rangeConstants, GLintptr(draw - first) * draw_work::kRangeBytes,
                              draw_work::kRangeBytes);
            glBindTextureUnit(0, r.textures[draw_work::textureOf(draw)]);
            blendFunction(draw);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
    }
    endFrame(r);
}

// GL's row 0 is the bottom of the picture: rows are written top first.
void writePicture(Renderer& r, const std::string& path) {
    const int size = draw_work::kTargetSize;
    std::vector<unsigned char> bottomUp(std::size_t(size) * size * 4);
    std::vector<unsigned char> topDown(bottomUp.size());
    glGetTextureImage(r.target, 0, GL_RGBA, GL_UNSIGNED_BYTE, GLsizei(bottomUp.size()), bottomUp.data());
    for (int row = 0; row < size; ++row) {
        // With 512 rows, row 0 of the result comes from row 511 of what GL returned.
        std::copy_n(bottomUp.data() + std::size_t(size - 1 - row) * size * 4, std::size_t(size) * 4,
                    topDown.data() + std::size_t(row) * size * 4);
    }
    draw_work::writePicture(path, topDown.data(), size, size);
}

}  // namespace

int main(int argc, char** argv) {
    draw_work::Options options;
    if (!draw_work::parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: draw_calls_gl [--draws=a,b,c] [--variants=plain,instanced,ranges] "
                             "[--frames=N] [--warmup=N] [--pictures=prefix]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "draw_calls_gl: %s\n", SDL_GetError());
        return 1;
    }
    // The attributes apply to windows and contexts created afterwards, so they must be set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
    // The window only carries the context. Frames go to the renderer's own framebuffer, so its
    // size does not matter and nothing is ever swapped.
    SDL_Window* window = SDL_CreateWindow("draw calls", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    Renderer r;
    // Creating the context also makes it current on this thread, which createRenderer relies on.
    if (!context || !createRenderer(r)) {
        std::fprintf(stderr, "draw_calls_gl: setting up failed: %s\n", SDL_GetError());
        return 1;
    }
    for (const std::string& variant : options.variants) {
        // Names are checked as their turn comes, so variants listed before an unknown one have
        // already run and printed their results.
        if (variant != "plain" && variant != "instanced" && variant != "ranges") {
            std::fprintf(stderr, "draw_calls_gl: no variant %s\n", variant.c_str());
            return 2;
        }
        for (const int draws : options.drawCounts) {
            draw_work::measure(options, variant, draws, [&] {
                if (variant == "plain") plainFrame(r, draws, 1);
                if (variant == "instanced") plainFrame(r, draws, draw_work::kInstances);
                if (variant == "ranges") rangesFrame(r, draws);
            });
        }
        // The target still holds the last frame drawn, which is that of the last draw count in the
        // list.
        if (!options.picturePrefix.empty()) writePicture(r, options.picturePrefix + "_" + variant + ".ppm");
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
