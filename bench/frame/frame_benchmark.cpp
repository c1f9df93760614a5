// Frame benchmark: the whole renderer, as the entry point builds it, drawing frames headless
// through SDL's offscreen driver. One iteration is one full frame: shadow pass, scene pass,
// post-processing when switched on, control panel and present.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app1.h"
#include "app_window.h"

// The benchmark's view into the application: it switches the effects as the panel would.
class App1Inspector {
public:
    static void setEffects(App1& app, bool glow, bool edgeDetection) {
        app.glowEnabled = glow;
        app.edgeDetectionEnabled = edgeDetection;
    }
};

namespace {

void renderFrames(benchmark::State& state, bool glow, bool edgeDetection) {
    App1* app = new App1();
    AppWindow* window = new AppWindow(app, 1200, 675, false, false);
    App1Inspector::setEffects(*app, glow, edgeDetection);
    // The first frame applies the animation defaults and warms every program cache.
    app->frame();
    for (auto _ : state) {
        if (!app->frame()) {
            state.SkipWithError("the frame asked to end the run");
            break;
        }
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    delete window;
}

}  // namespace

BENCHMARK_CAPTURE(renderFrames, default_view, false, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(renderFrames, glow_and_edges, true, true)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    // Headless: the offscreen driver needs no X server.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
