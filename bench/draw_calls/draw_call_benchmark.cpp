// Draw-call benchmark: the Direct3D 11 program on the layer (draw_calls_d3d11) and the raw
// OpenGL floor (draw_calls_gl) run in turn, round after round, headless through SDL's offscreen
// driver and with the same allocator settings. For each variant it prints the marginal CPU time
// per draw of both (the slope of the frame's process CPU time between the two largest draw
// counts; median over the rounds, with their minimum and maximum), their ratio, and the GL calls
// per draw of both, counted by gl_call_counter.so in one extra run of each.
//
// glibc trims the heap top when much is freed, so a driver that frees a frame's scene memory
// faults it in again in the next frame, and the two programs would pay that differently; both
// run with the same GLIBC_TUNABLES (trimming and mmap thresholds fixed, see kTunables).
//
//   cd build/bin && ./draw_call_benchmark --rounds=5 --csv=draw_calls.csv
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "csv_file.h"
#include "statistics.h"
#include "program_arguments.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kTunables = "glibc.malloc.trim_threshold=1073741824:glibc.malloc.mmap_threshold=33554432";

struct Options {
    int rounds = 5;
    std::string frames = "40";
    std::string draws = "100,1000,10000";
    std::string variants = "plain,instanced,ranges";
    std::string tunables = kTunables;
    std::string csv;
    std::string directory;
};

// One line a program printed for a variant at a draw count.
struct Result {
    double cpuMicroseconds = 0.0;
    double glCallsPerFrame = -1.0;
};

// What one run of a program reported: results by variant and draw count, and the variants it
// does not serve.
struct Report {
    std::map<std::string, std::map<int, Result>> results;
    std::set<std::string> unserved;
    bool ok = false;
};

bool parseOptions(int argc, char** argv, Options& options) {
    options.directory = ownDirectory();
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (startsWith(argument, "--rounds=")) {
            options.rounds = std::atoi(argument + 9);
        } else if (startsWith(argument, "--frames=")) {
            options.frames = argument + 9;
        } else if (startsWith(argument, "--draws=")) {
            options.draws = argument + 8;
        } else if (startsWith(argument, "--variants=")) {
            options.variants = argument + 11;
        } else if (startsWith(argument, "--tunables=")) {
            options.tunables = argument + 11;
        } else if (startsWith(argument, "--csv=")) {
            options.csv = argument + 6;
        } else {
            return false;
        }
    }
    return options.rounds > 0;
}

// Runs a program with the benchmark's environment (and the call counter preloaded when asked)
// and reads what it reports.
Report run(const Options& options, const std::string& program, const std::vector<std::string>& arguments,
           bool countCalls) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        if (!startsWith(*variable, "GLIBC_TUNABLES=") && !startsWith(*variable, "LD_PRELOAD=") &&
            !startsWith(*variable, "SDL_VIDEODRIVER=")) {
            environment.emplace_back(*variable);
        }
    }
    environment.push_back("GLIBC_TUNABLES=" + options.tunables);
    environment.emplace_back("SDL_VIDEODRIVER=offscreen");
    if (countCalls) environment.push_back("LD_PRELOAD=" + options.directory + "/gl_call_counter.so");

    std::vector<std::string> command = {options.directory + "/" + program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);

    Report report;
    int output[2];
    if (pipe(output) != 0) return report;
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(output[1]);
    std::FILE* stream = fdopen(output[0], "r");
    char line[512];
    while (stream && std::fgets(line, sizeof(line), stream)) {
        std::istringstream words(line);
        std::string kind;
        std::string variant;
        words >> kind >> variant;
        if (kind == "result") {
            int draws = 0;
            int frames = 0;
            double low = 0.0;
            double high = 0.0;
            Result result;
            words >> draws >> frames >> result.cpuMicroseconds >> low >> high >> result.glCallsPerFrame;
            report.results[variant][draws] = result;
        } else if (kind == "unserved") {
            report.unserved.insert(variant);
        }
    }
    if (stream) std::fclose(stream);
    int status = 0;
    report.ok = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!report.ok) std::fprintf(stderr, "draw_call_benchmark: %s did not finish cleanly\n", program.c_str());
    return report;
}

// The marginal figure per draw between the two largest draw counts a variant reported.
bool slopeOf(const std::map<int, Result>& byDraws, double Result::*figure, double& slope) {
    if (byDraws.size() < 2) return false;
    const auto last = std::prev(byDraws.end());
    const auto before = std::prev(last);
    if (last->second.*figure < 0.0 || before->second.*figure < 0.0) return false;
    slope = (last->second.*figure - before->second.*figure) / double(last->first - before->first);
    return true;
}

struct Side {
    const char* name;
    const char* program;
    std::vector<Report> rounds;
    Report counted;
};

std::vector<std::string> listOf(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ',')) {
        if (!item.empty()) items.push_back(item);
    }
    return items;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: draw_call_benchmark [--rounds=N] [--frames=N] [--draws=a,b,c]\n"
                     "                           [--variants=plain,instanced,ranges] [--tunables=...] [--csv=file]\n");
        return 2;
    }
    const std::vector<std::string> timed = {"--draws=" + options.draws, "--variants=" + options.variants,
                                            "--frames=" + options.frames};
    const std::vector<std::string> counted = {"--draws=" + options.draws, "--variants=" + options.variants,
                                              "--frames=3", "--warmup=1"};
    Side sides[2] = {{"layer", "draw_calls_d3d11", {}, {}}, {"raw_gl", "draw_calls_gl", {}, {}}};
    std::printf("draw_call_benchmark: %d rounds of %s frames at %s draws; both programs run with\n"
                "  GLIBC_TUNABLES=%s\n",
                options.rounds, options.frames.c_str(), options.draws.c_str(), options.tunables.c_str());
    std::fflush(stdout);
    bool ok = true;
    for (int round = 0; round < options.rounds; ++round) {
        // The order alternates, so that neither side always runs on a machine the other warmed.
        for (int i = 0; i < 2; ++i) {
            Side& side = sides[(round + i) % 2];
            side.rounds.push_back(run(options, side.program, timed, false));
            ok = ok && side.rounds.back().ok;
        }
    }
    const bool counterBuilt = fs::exists(options.directory + "/gl_call_counter.so");
    for (Side& side : sides) {
        if (counterBuilt) side.counted = run(options, side.program, counted, true);
    }

    CsvFile csv(options.csv, {"variant", "side", "rounds", "cpu_us_per_draw_p50", "cpu_us_per_draw_min",
                              "cpu_us_per_draw_max", "ratio_p50", "gl_calls_per_draw"});
    std::printf("\n%-10s %-7s %12s %10s %10s %8s %14s\n", "variant", "side", "us/draw p50", "min", "max", "ratio",
                "GL calls/draw");
    for (const std::string& variant : listOf(options.variants)) {
        std::vector<double> slopes[2];
        double calls[2] = {-1.0, -1.0};
        bool unserved[2] = {false, false};
        for (int s = 0; s < 2; ++s) {
            for (const Report& report : sides[s].rounds) {
                unserved[s] = unserved[s] || report.unserved.count(variant) > 0;
                const auto found = report.results.find(variant);
                double slope = 0.0;
                if (found != report.results.end() && slopeOf(found->second, &Result::cpuMicroseconds, slope)) {
                    slopes[s].push_back(slope);
                }
            }
            const auto found = sides[s].counted.results.find(variant);
            double perDraw = 0.0;
            if (found != sides[s].counted.results.end() && slopeOf(found->second, &Result::glCallsPerFrame, perDraw)) {
                calls[s] = perDraw;
            }
        }
        // Rounds pair the two sides' runs that ran one after the other.
        std::vector<double> ratios;
        for (std::size_t i = 0; i < std::min(slopes[0].size(), slopes[1].size()); ++i) {
            if (slopes[1][i] > 0.0) ratios.push_back(slopes[0][i] / slopes[1][i]);
        }
        const double ratio = ratios.empty() ? -1.0 : percentile(ratios, 50.0);
        for (int s = 0; s < 2; ++s) {
            if (unserved[s] || slopes[s].empty()) {
                std::printf("%-10s %-7s   %s\n", variant.c_str(), sides[s].name,
                            unserved[s] ? "not served: the device reports no constant-buffer offsets" : "no figures");
                continue;
            }
            const Spread spread = spreadOf(slopes[s]);
            char ratioText[16] = "";
            if (s == 0 && ratio > 0.0) std::snprintf(ratioText, sizeof(ratioText), "%.2f", ratio);
            char callsText[16] = "-";
            if (calls[s] >= 0.0) std::snprintf(callsText, sizeof(callsText), "%.2f", calls[s]);
            std::printf("%-10s %-7s %12.3f %10.3f %10.3f %8s %14s\n", variant.c_str(), sides[s].name, spread.p50,
                        spread.min, spread.max, ratioText, callsText);
            csv.row({variant, sides[s].name, std::to_string(slopes[s].size()), formatted(spread.p50),
                     formatted(spread.min), formatted(spread.max), s == 0 ? formatted(ratio) : "",
                     formatted(calls[s])});
        }
    }
    std::printf("\nus/draw: process CPU time per draw, marginal between the two largest draw counts; ratio: layer\n"
                "over raw GL, median of the rounds' ratios; GL calls/draw: marginal, counted by gl_call_counter.so.\n");
    return ok ? 0 : 1;
}
