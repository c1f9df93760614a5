// Start-up benchmark: the time from starting the renderer to its first frame on the screen,
// against a minimal SDL2 + OpenGL 4.5 program that opens a window, clears and swaps once, both
// on one virtual display started for the run.
//
// Each round runs the minimal program, then the renderer cold (the user cache directory that
// the layer and the GL driver keep their caches in is empty) and warm (the cache directory as
// the cold run left it). With --baseline=<path>, another build of the renderer runs cold and warm
// in the same rounds, with a cache directory of its own, for before-and-after figures taken
// side by side. A program's first frame is the moment its first swap returned, which it reports
// through D3D11_GL_FIRST_PRESENT_FD; the clock starts just before it is started.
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
#include "program_arguments.h"
#include "virtual_display.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTimeoutSeconds = 180;

struct Options {
    int rounds = 5;
    std::string engine;
    std::string baseline;
    std::string minimal;
    std::string summaryCsv;
    std::string runsCsv;
};

// The series one kind of run produces.
struct Series {
    std::string name;
    std::vector<double> firstFrame;
    std::vector<double> cpu;
};

// A program the rounds start: the minimal program once, a renderer cold and then warm.
struct Subject {
    std::string name;
    std::string program;
    fs::path cacheHome;
    bool renderer;
    Series cold;
    Series warm;
};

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
        } else if (startsWith(argument, "--baseline=")) {
            options.baseline = argument + 11;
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
                 "usage: startup_benchmark [--rounds=N] [--engine=path] [--baseline=path] [--minimal=path]\n"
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
    char scratchTemplate[] = "/tmp/startup-benchmark-XXXXXX";
    if (!mkdtemp(scratchTemplate)) {
        std::fprintf(stderr, "startup_benchmark: no scratch directory\n");
        return 1;
    }
    const fs::path scratch = scratchTemplate;
    std::vector<Subject> subjects;
    subjects.push_back({"minimal", fs::absolute(options.minimal).string(), scratch / "minimal", false, {}, {}});
    subjects.push_back({"engine", fs::absolute(options.engine).string(), scratch / "engine", true, {}, {}});
    if (!options.baseline.empty()) {
        subjects.push_back({"baseline", fs::absolute(options.baseline).string(), scratch / "baseline", true, {}, {}});
    }
    for (Subject& subject : subjects) {
        fs::create_directories(subject.cacheHome);
        subject.cold.name = subject.renderer ? subject.name + "_cold" : subject.name;
        subject.warm.name = subject.name + "_warm";
    }

    VirtualDisplay display;
    if (!display.start()) return 1;
    std::printf("virtual display %s\n", display.name().c_str());
    // The renderer picks its video driver from the display; a driver named in the caller's
    // environment must not override that.
    unsetenv("SDL_VIDEODRIVER");

    CsvFile runsCsv(options.runsCsv, {"program", "round", "first_frame_ms", "cpu_ms"});
    const std::string log = (scratch / "run.log").string();
    int status = 0;
    // One timed start; false (with the reason on stderr) when the program showed no frame.
    auto run = [&](const Subject& subject, Series& series, int round) {
        // Each program runs beside its own binary, where the renderer finds its shaders and res/.
        const std::string directory = fs::path(subject.program).parent_path().string();
        const std::vector<std::string> environment = {"DISPLAY=" + display.name(),
                                                      "XDG_CACHE_HOME=" + subject.cacheHome.string()};
        const FirstFrameRun result = runToFirstFrame(subject.program, directory, environment, log, kTimeoutSeconds);
        if (!result.reported) {
            std::fprintf(stderr, "startup_benchmark: %s %s; its output is in %s\n", series.name.c_str(),
                         result.failure.c_str(), log.c_str());
            return false;
        }
        series.firstFrame.push_back(result.firstFrameMilliseconds);
        series.cpu.push_back(result.cpuMilliseconds);
        runsCsv.row({series.name, std::to_string(round), formatted(result.firstFrameMilliseconds),
                     formatted(result.cpuMilliseconds)});
        std::printf("round %d %-14s first frame %8.1f ms, cpu %8.1f ms\n", round, series.name.c_str(),
                    result.firstFrameMilliseconds, result.cpuMilliseconds);
        std::fflush(stdout);
        return true;
    };
    for (int round = 0; round < options.rounds && status == 0; ++round) {
        for (Subject& subject : subjects) {
            if (subject.renderer) emptyDirectory(subject.cacheHome);
            if (!run(subject, subject.cold, round) || (subject.renderer && !run(subject, subject.warm, round))) {
                status = 1;
                break;
            }
        }
    }
    if (status != 0) return status;

    CsvFile summaryCsv(options.summaryCsv,
                       {"program", "runs", "first_frame_p50_ms", "first_frame_min_ms", "first_frame_max_ms",
                        "cpu_p50_ms", "ratio_to_minimal"});
    const double minimalMedian = spreadOf(subjects[0].cold.firstFrame).p50;
    std::printf("\n%-14s %5s %12s %10s %10s %10s %8s\n", "program", "runs", "first frame", "min", "max", "cpu",
                "ratio");
    for (const Subject& subject : subjects) {
        for (const Series* series : {&subject.cold, &subject.warm}) {
            if (series->firstFrame.empty()) continue;
            const Spread frame = spreadOf(series->firstFrame);
            const Spread cpu = spreadOf(series->cpu);
            const double ratio = minimalMedian > 0.0 ? frame.p50 / minimalMedian : 0.0;
            std::printf("%-14s %5zu %9.1f ms %10.1f %10.1f %10.1f %7.2fx\n", series->name.c_str(),
                        series->firstFrame.size(), frame.p50, frame.min, frame.max, cpu.p50, ratio);
            summaryCsv.row({series->name, std::to_string(series->firstFrame.size()), formatted(frame.p50),
                            formatted(frame.min), formatted(frame.max), formatted(cpu.p50), formatted(ratio)});
        }
    }
    std::error_code error;
    fs::remove_all(scratch, error);
    return 0;
}
