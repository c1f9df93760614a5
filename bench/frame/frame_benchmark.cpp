// Frame benchmark: the whole renderer, as the entry point builds it, drawing frames headless
// through SDL's offscreen driver, in each state of the effects (neither, glow, edge detection,
// both). One frame is a full frame: shadow pass, scene pass, post-processing when switched on,
// control panel and present.
//
// Per frame it reads the wall clock, the CPU time of the whole process (every thread: on a
// software rasteriser most of the work runs on the driver's threads) and of the calling thread,
// and the GPU time of each pass from timestamp queries. It prints p50/p95/p99 of each per state
// and can write the summary and every frame's figures to CSV files.
//
//   cd build/bin && ./frame_benchmark --frames=100 --csv=frame_summary.csv
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app1.h"
#include "app_window.h"
#include "clocks.h"
#include "csv_file.h"
#include "pass_timer.h"
#include "render_device.h"
#include "statistics.h"
#include "program_arguments.h"

// The benchmark's view into the application: it switches the effects as the panel would and
// hands the application a pass timer.
class App1Inspector {
public:
    static void setEffects(App1& app, bool glow, bool edgeDetection) {
        app.glowEnabled = glow;
        app.edgeDetectionEnabled = edgeDetection;
    }
    static void setPassTimer(App1& app, PassTimer* timer) { app.passTimer = timer; }
    static ID3D11Device* device(App1& app) { return app.renderer->device(); }
    static ID3D11DeviceContext* context(App1& app) { return app.renderer->deviceContext(); }
};

namespace {

struct SceneState {
    const char* name;
    bool glow;
    bool edgeDetection;
};
constexpr SceneState sceneStates[] = {
    {"default", false, false},
    {"glow", true, false},
    {"edges", false, true},
    {"both", true, true},
};

struct Options {
    int frames = 100;
    int warmupFrames = 3;
    std::vector<SceneState> states{std::begin(sceneStates), std::end(sceneStates)};
    std::string summaryCsv;
    std::string framesCsv;
};

struct FrameSample {
    double wall = 0.0;
    double processCpu = 0.0;
    double threadCpu = 0.0;
};

struct StateRun {
    std::vector<FrameSample> frames;
    std::vector<PassTimer::FrameTimes> passes;
    bool complete = true;
};

bool parseStates(const char* list, std::vector<SceneState>& states) {
    states.clear();
    std::string names(list);
    std::size_t start = 0;
    while (start <= names.size()) {
        const std::size_t comma = std::min(names.find(',', start), names.size());
        const std::string name = names.substr(start, comma - start);
        bool known = false;
        for (const SceneState& state : sceneStates) {
            if (name == state.name) {
                states.push_back(state);
                known = true;
            }
        }
        if (!known) return false;
        start = comma + 1;
    }
    return !states.empty();
}

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (startsWith(argument, "--frames=")) {
            options.frames = std::atoi(argument + 9);
        } else if (startsWith(argument, "--warmup=")) {
            options.warmupFrames = std::atoi(argument + 9);
        } else if (startsWith(argument, "--states=")) {
            if (!parseStates(argument + 9, options.states)) return false;
        } else if (startsWith(argument, "--csv=")) {
            options.summaryCsv = argument + 6;
        } else if (startsWith(argument, "--frames-csv=")) {
            options.framesCsv = argument + 13;
        } else {
            return false;
        }
    }
    return options.frames > 0 && options.warmupFrames >= 0;
}

void printUsage() {
    std::fprintf(stderr,
                 "usage: frame_benchmark [--frames=N] [--warmup=N] [--states=default,glow,edges,both]\n"
                 "                       [--csv=summary.csv] [--frames-csv=frames.csv]\n"
                 "Run from the folder that holds the compiled shaders and res/.\n");
}

StateRun measure(const SceneState& state, const Options& options) {
    StateRun run;
    App1* app = new App1();
    AppWindow* window = new AppWindow(app, 1200, 675, false, false);
    App1Inspector::setEffects(*app, state.glow, state.edgeDetection);
    // The first frames apply the animation defaults and link every program the state draws with.
    for (int i = 0; i < options.warmupFrames; ++i) app->frame();

    PassTimer timer(App1Inspector::device(*app), App1Inspector::context(*app), std::size_t(options.frames));
    App1Inspector::setPassTimer(*app, &timer);
    run.frames.reserve(std::size_t(options.frames));
    for (int i = 0; i < options.frames; ++i) {
        const double wall = wallMilliseconds();
        const double processCpu = processCpuMilliseconds();
        const double threadCpu = threadCpuMilliseconds();
        if (!app->frame()) {
            run.complete = false;
            break;
        }
        run.frames.push_back(
            {wallMilliseconds() - wall, processCpuMilliseconds() - processCpu, threadCpuMilliseconds() - threadCpu});
    }
    run.passes = timer.finish();
    App1Inspector::setPassTimer(*app, nullptr);
    delete window;
    return run;
}

// Every measured series of a state, by metric name, in the order the metrics are reported.
std::vector<std::pair<std::string, std::vector<double>>> seriesOf(const StateRun& run) {
    std::vector<std::pair<std::string, std::vector<double>>> series = {
        {"wall_ms", {}}, {"process_cpu_ms", {}}, {"main_thread_cpu_ms", {}}};
    for (const FrameSample& frame : run.frames) {
        series[0].second.push_back(frame.wall);
        series[1].second.push_back(frame.processCpu);
        series[2].second.push_back(frame.threadCpu);
    }
    std::vector<double> gpuTotal;
    for (const PassTimer::FrameTimes& times : run.passes) {
        double total = 0.0;
        for (std::size_t i = 0; i < times.passCount; ++i) {
            const std::string metric = std::string("gpu_") + times.names[i] + "_ms";
            auto found = std::find_if(series.begin(), series.end(), [&](const auto& s) { return s.first == metric; });
            if (found == series.end()) found = series.insert(series.end(), {metric, {}});
            found->second.push_back(times.milliseconds[i]);
            total += times.milliseconds[i];
        }
        gpuTotal.push_back(total);
    }
    if (!gpuTotal.empty()) series.emplace_back("gpu_frame_ms", gpuTotal);
    return series;
}

void writeFrames(CsvFile& csv, const SceneState& state, const StateRun& run) {
    for (std::size_t i = 0; i < run.frames.size(); ++i) {
        const FrameSample& frame = run.frames[i];
        std::vector<std::string> row = {state.name, std::to_string(i), formatted(frame.wall),
                                        formatted(frame.processCpu), formatted(frame.threadCpu)};
        if (i < run.passes.size()) {
            const PassTimer::FrameTimes& times = run.passes[i];
            std::string passes;
            for (std::size_t p = 0; p < times.passCount; ++p) {
                passes += std::string(p ? " " : "") + times.names[p] + "=" + formatted(times.milliseconds[p]);
            }
            row.push_back(passes);
        } else {
            row.emplace_back();
        }
        csv.row(row);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        printUsage();
        return 2;
    }
    // Headless: the offscreen driver needs no X server.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);

    CsvFile summary(options.summaryCsv, {"state", "metric", "frames", "p50", "p95", "p99", "mean", "min", "max"});
    CsvFile frames(options.framesCsv,
                   {"state", "frame", "wall_ms", "process_cpu_ms", "main_thread_cpu_ms", "gpu_passes_ms"});
    if ((!options.summaryCsv.empty() && !summary.isOpen()) || (!options.framesCsv.empty() && !frames.isOpen())) {
        std::fprintf(stderr, "frame_benchmark: cannot write the CSV file\n");
        return 1;
    }

    int status = 0;
    std::printf("%-8s %-22s %6s %10s %10s %10s %10s\n", "state", "metric", "frames", "p50", "p95", "p99", "mean");
    for (const SceneState& state : options.states) {
        const StateRun run = measure(state, options);
        if (!run.complete) {
            std::fprintf(stderr, "frame_benchmark: a %s frame asked to end the run\n", state.name);
            status = 1;
        }
        for (const auto& [metric, samples] : seriesOf(run)) {
            const Spread spread = spreadOf(samples);
            std::printf("%-8s %-22s %6zu %10.1f %10.1f %10.1f %10.1f\n", state.name, metric.c_str(), samples.size(),
                        spread.p50, spread.p95, spread.p99, spread.mean);
            summary.row({state.name, metric, std::to_string(samples.size()), formatted(spread.p50),
                         formatted(spread.p95), formatted(spread.p99), formatted(spread.mean), formatted(spread.min),
                         formatted(spread.max)});
        }
        std::fflush(stdout);
        writeFrames(frames, state, run);
    }
    return status;
}
