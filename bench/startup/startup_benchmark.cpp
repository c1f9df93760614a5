// Start-up benchmark: the time from starting the renderer to its first frame on the screen,
// against a minimal SDL2 + OpenGL 4.5 program that opens a window, clears and swaps once, both
// on one virtual display started for the run.
//
// Each round runs the minimal program, then the renderer cold (the user cache directory that
// the layer and the GL driver keep their caches in is empty) and warm (the cache directory as
// the cold run left it). A program's first frame is the moment its first swap returned, which
// it reports through D3D11_GL_FIRST_PRESENT_FD; the clock starts just before it is started.
//
//   cd build/bin && ./startup_benchmark --rounds=5 --csv=startup_summary.csv
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "csv_file.h"
#include "first_frame_run.h"
#include "statistics.h"
#include "virtual_display.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTimeoutSeconds = 180;

struct Options {
    int rounds = 5;
    std::string engine;
    std::string minimal;
    std::string summaryCsv;
    std::string runsCsv;
};

// The series one kind of run produces.
struct Series {
    const char* name;
    std::vector<double> firstFrame;
    std::vector<double> cpu;
};

bool startsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

std::string ownDirectory() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

bool parseOptions(int argc, char** argv, Options& options) {
    const std::string here = ownDirectory();
    options.engine = here + "/engine";
    options.minimal = here + "/minimal_gl_window";
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (startsWith(argument, "--rounds=")) {
            options.rounds = std::atoi(argument + 9);
        } else if (startsWith(argument, "--engine=")) {
            options.engine = argument + 9;
        } else if (startsWith(argument, "--minimal=")) {
            options.minimal = argument + 10;
        } else if (startsWith(argument, "--csv=")) {
            options.summaryCsv = argument + 6;
        } else if (startsWith(argument, "--runs-csv=")) {
            options.runsCsv = argument + 11;
        } else {
            return false;
        }
    }
    return options.rounds > 0;
}

void printUsage() {
    std::fprintf(stderr,
                 "usage: startup_benchmark [--rounds=N] [--engine=path] [--minimal=path]\n"
                 "                         [--csv=summary.csv] [--runs-csv=runs.csv]\n"
                 "The renderer runs in the folder that holds it, beside its compiled shaders and res/.\n");
}

void emptyDirectory(const fs::path& directory) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(directory, error)) fs::remove_all(entry.path(), error);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        printUsage();
        return 2;
    }
    options.engine = fs::absolute(options.engine).string();
    options.minimal = fs::absolute(options.minimal).string();
    const std::string engineDirectory = fs::path(options.engine).parent_path().string();

    char scratchTemplate[] = "/tmp/startup-benchmark-XXXXXX";
    if (!mkdtemp(scratchTemplate)) {
        std::fprintf(stderr, "startup_benchmark: no scratch directory\n");
        return 1;
    }
    const fs::path scratch = scratchTemplate;
    const fs::path cacheHome = scratch / "cache";
    fs::create_directories(cacheHome);

    VirtualDisplay display;
    if (!display.start()) return 1;
    std::printf("virtual display %s, renderer %s\n", display.name().c_str(), options.engine.c_str());
    // The renderer picks its video driver from the display; a driver named in the caller's
    // environment must not override that.
    unsetenv("SDL_VIDEODRIVER");
    const std::vector<std::string> environment = {"DISPLAY=" + display.name(), "XDG_CACHE_HOME=" + cacheHome.string()};

    CsvFile runsCsv(options.runsCsv, {"program", "round", "first_frame_ms", "cpu_ms"});
    Series minimal{"minimal", {}, {}};
    Series cold{"engine_cold", {}, {}};
    Series warm{"engine_warm", {}, {}};
    const std::string log = (scratch / "run.log").string();
    int status = 0;
    for (int round = 0; round < options.rounds && status == 0; ++round) {
        struct Step {
            Series& series;
            const std::string& program;
            const std::string& directory;
            bool emptyCaches;
        };
        const Step steps[] = {{minimal, options.minimal, engineDirectory, false},
                              {cold, options.engine, engineDirectory, true},
                              {warm, options.engine, engineDirectory, false}};
        for (const Step& step : steps) {
            if (step.emptyCaches) emptyDirectory(cacheHome);
            const FirstFrameRun run = runToFirstFrame(step.program, step.directory, environment, log, kTimeoutSeconds);
            if (!run.reported) {
                std::fprintf(stderr, "startup_benchmark: %s %s; its output is in %s\n", step.series.name,
                             run.failure.c_str(), log.c_str());
                status = 1;
                break;
            }
            step.series.firstFrame.push_back(run.firstFrameMilliseconds);
            step.series.cpu.push_back(run.cpuMilliseconds);
            runsCsv.row({step.series.name, std::to_string(round), formatted(run.firstFrameMilliseconds),
                         formatted(run.cpuMilliseconds)});
            std::printf("round %d %-12s first frame %8.1f ms, cpu %8.1f ms\n", round, step.series.name,
                        run.firstFrameMilliseconds, run.cpuMilliseconds);
            std::fflush(stdout);
        }
    }
    if (status != 0) return status;

    CsvFile summaryCsv(options.summaryCsv,
                       {"program", "runs", "first_frame_p50_ms", "first_frame_min_ms", "first_frame_max_ms",
                        "cpu_p50_ms", "ratio_to_minimal"});
    const double minimalMedian = spreadOf(minimal.firstFrame).p50;
    std::printf("\n%-12s %5s %12s %10s %10s %10s %8s\n", "program", "runs", "first frame", "min", "max", "cpu",
                "ratio");
    for (const Series* series : {&minimal, &cold, &warm}) {
        const Spread frame = spreadOf(series->firstFrame);
        const Spread cpu = spreadOf(series->cpu);
        const double ratio = minimalMedian > 0.0 ? frame.p50 / minimalMedian : 0.0;
        std::printf("%-12s %5zu %9.1f ms %10.1f %10.1f %10.1f %7.2fx\n", series->name, series->firstFrame.size(),
                    frame.p50, frame.min, frame.max, cpu.p50, ratio);
        summaryCsv.row({series->name, std::to_string(series->firstFrame.size()), formatted(frame.p50),
                        formatted(frame.min), formatted(frame.max), formatted(cpu.p50), formatted(ratio)});
    }
    std::error_code error;
    fs::remove_all(scratch, error);
    return 0;
}
