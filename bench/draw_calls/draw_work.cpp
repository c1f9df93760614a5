/*
 * Supplies the workload and the measuring around it: the constants and texture colours of each
 * draw, the command line, the timed loop, and the result lines and pictures. A draw's data depends
 * on its index alone, so every frame of a given size repeats the same work. The program parses its
 * options first, then passes measure a callback that draws one frame. The GL call count is
 * optional and comes from a function looked up at run time.
 */
#include "draw_work.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "clocks.h"
#include "statistics.h"
#include "program_arguments.h"

namespace draw_work {

namespace {

constexpr int kGridCells = 100;

// Empty items are dropped, so "100,,1000" gives two items and an empty list none. A missing comma
// counts as one at the end of the text, which puts start past the size and ends the loop.
std::vector<std::string> splitList(const char* list) {
    std::vector<std::string> items;
    std::string text(list);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start) items.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return items;
}

// The running count of GL calls the preloaded counter keeps, or null without it.
using CallCount = unsigned long long (*)();
// The lookup runs once; later calls return the stored pointer, null included.
CallCount callCounter() {
    static const CallCount counter = reinterpret_cast<CallCount>(dlsym(RTLD_DEFAULT, "glCallCounterTotal"));
    return counter;
}

}  // namespace

DrawConstants constantsOf(int draw) {
    const int cell = draw % (kGridCells * kGridCells);
    const float cellSize = 2.0f / float(kGridCells);
    DrawConstants constants{};
    constants.offset[0] = -1.0f + (float(cell % kGridCells) + 0.1f) * cellSize;
    constants.offset[1] = -1.0f + (float(cell / kGridCells) + 0.1f) * cellSize;
    constants.scale = cellSize * 0.4f;
    constants.instanceStep = cellSize * 0.4f;
    constants.tint[0] = float(draw % 7) / 6.0f;
    constants.tint[1] = float(draw % 5) / 4.0f;
    constants.tint[2] = float(draw % 3) / 2.0f;
    constants.tint[3] = 0.5f;
    return constants;
}

unsigned textureColour(int texture) {
    static const unsigned colours[kTextureCount] = {0xff2020e0u, 0xff20e020u, 0xffe02020u, 0xffe0e0e0u};
    return colours[texture % kTextureCount];
}

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (startsWith(argument, "--draws=")) {
            options.drawCounts.clear();
            for (const std::string& count : splitList(argument + 8)) options.drawCounts.push_back(std::atoi(count.c_str()));
        } else if (startsWith(argument, "--variants=")) {
            options.variants = splitList(argument + 11);
        } else if (startsWith(argument, "--frames=")) {
            options.frames = std::atoi(argument + 9);
        } else if (startsWith(argument, "--warmup=")) {
            options.warmupFrames = std::atoi(argument + 9);
        } else if (startsWith(argument, "--pictures=")) {
            options.picturePrefix = argument + 11;
        } else {
            return false;
        }
    }
    for (const int count : options.drawCounts) {
        // atoi yields 0 for text that is not a number, so such a count is refused here too.
        if (count <= 0) return false;
    }
    return options.frames > 0 && options.warmupFrames >= 0 && !options.drawCounts.empty();
}

void measure(const Options& options, const std::string& variant, int draws, const std::function<void()>& frame) {
    for (int i = 0; i < options.warmupFrames; ++i) frame();
    std::vector<double> cpuMicroseconds;
    cpuMicroseconds.reserve(std::size_t(options.frames));
    const CallCount counter = callCounter();
    // Read after the warm-up, so one-time work done there does not count towards the calls per
    // frame.
    const unsigned long long callsBefore = counter ? counter() : 0;
    for (int i = 0; i < options.frames; ++i) {
        const double start = processCpuMilliseconds();
        frame();
        cpuMicroseconds.push_back((processCpuMilliseconds() - start) * 1000.0);
    }
    const double callsPerFrame = counter ? double(counter() - callsBefore) / double(options.frames) : -1.0;
    const Spread spread = spreadOf(cpuMicroseconds);
    std::printf("result %s %d %d %.3f %.3f %.3f %.3f\n", variant.c_str(), draws, options.frames, spread.p50, spread.min,
                spread.max, callsPerFrame);
    std::fflush(stdout);
}

bool writePicture(const std::string& path, const unsigned char* rgba, int width, int height) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    for (int i = 0; i < width * height; ++i) std::fwrite(rgba + 4 * i, 1, 3, file);
    // fclose writes out what is still buffered, so a failure at that point also returns false.
    return std::fclose(file) == 0;
}

void reportUnserved(const std::string& variant) {
    std::printf("unserved %s\n", variant.c_str());
    std::fflush(stdout);
}

}  // namespace draw_work
