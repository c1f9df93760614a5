// The work both draw-call programs do, so that the Direct3D 11 program on the layer and the raw
// OpenGL program measure the same thing: frames of N small quads into an off-screen target,
// each draw with constants of its own, one of four textures and one of two blend states, and a
// one-texel read-back that ends the frame (so that the driver's rasterising threads have done
// the frame's work inside the frame's CPU time).
//
// The variants:
//   plain      each draw writes its constants (Map WRITE_DISCARD / a buffer update) and draws a quad;
//   instanced  the same, each draw an instanced draw of four quads;
//   ranges     the constants of 256 draws are written at once into one buffer, each draw binds
//              its 256-byte range of it (*SetConstantBuffers1 / glBindBufferRange).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace draw_work {

constexpr int kTargetSize = 512;
constexpr int kTextureCount = 4;
constexpr int kTextureSize = 8;
constexpr int kInstances = 4;
// A constant range of the ranges variant: 16 constants of 16 bytes, the alignment D3D11.1 and
// GL's uniform-buffer offset alignment (at most 256) both accept.
constexpr int kRangeBytes = 256;
constexpr int kRangesPerBuffer = 65536 / kRangeBytes;

// What one draw's constants hold: where its quad goes and the colour it is tinted with.
struct DrawConstants {
    float offset[2];
    float scale;
    float instanceStep;
    float tint[4];
};
static_assert(sizeof(DrawConstants) == 32, "two float4 constants");

DrawConstants constantsOf(int draw);
// The texture and the blend state of a draw: both change from one draw to the next.
inline int textureOf(int draw) { return draw % kTextureCount; }
inline int blendOf(int draw) { return draw % 2; }
// The colour of texture t's texels, RGBA8.
unsigned textureColour(int texture);

struct Options {
    std::vector<int> drawCounts{100, 1000, 10000};
    std::vector<std::string> variants{"plain", "instanced", "ranges"};
    int frames = 40;
    int warmupFrames = 5;
    // Where to write each variant's last frame at the largest draw count, as <path>_<variant>.ppm.
    std::string picturePrefix;
};

// Parses --draws=a,b,c --variants=... --frames=N --warmup=N --pictures=prefix; false on anything else.
bool parseOptions(int argc, char** argv, Options& options);

// Runs the warm-up and measured frames of one variant at one draw count and prints its line:
//   result <variant> <draws> <frames> <cpu_us p50> <min> <max> <gl calls per frame>
// CPU time is the whole process's (the driver's threads included). GL calls are read from the
// call counter when it is preloaded (gl_call_counter.so), -1 otherwise.
void measure(const Options& options, const std::string& variant, int draws, const std::function<void()>& frame);
// Writes an RGBA8 picture, top row first, as a binary PPM (the alpha dropped).
bool writePicture(const std::string& path, const unsigned char* rgba, int width, int height);
// Prints "unserved <variant>": the program's platform does not serve what the variant calls.
void reportUnserved(const std::string& variant);

}  // namespace draw_work
