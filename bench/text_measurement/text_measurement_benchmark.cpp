// Times the text calls a GUI framework makes per frame and per keystroke, in microseconds per
// call, over rounds of many calls:
//   first     the process's first measurement, which also loads fontconfig's configuration
//             and cache (one sample per process: run the program several times for its spread)
//   realize   the first measurement in a font of a new description (fontconfig's match, the
//             face opened and sized)
//   extent    GetTextExtentPoint32W of a 40-character line in a realized font
//   analyse   ScriptStringAnalyse and ScriptStringFree of the same line, as an edit box
//             analyses its text after every change
//   caret     ScriptStringCPtoX of every position of the analysed line
// Prints medians and spread.
#include <usp10.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "clocks.h"
#include "statistics.h"

namespace {

const std::wstring line = L"The quick brown fox jumps over the dog 0";

template <typename Body>
double microsecondsPerCall(int calls, Body body) {
    const double start = wallMilliseconds();
    for (int call = 0; call < calls; ++call) body(call);
    return (wallMilliseconds() - start) * 1000.0 / calls;
}

void report(const char* name, const std::vector<double>& samples) {
    const Spread spread = spreadOf(samples);
    std::printf("%-8s median %9.3f us  min %9.3f  p95 %9.3f  max %9.3f  (rounds=%zu)\n", name, spread.p50, spread.min,
                spread.p95, spread.max, samples.size());
}

HFONT fontOfHeight(int height) {
    return CreateFontW(-height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"DejaVu Sans");
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 15;
    for (int index = 1; index < argc; ++index) {
        if (std::strncmp(argv[index], "--rounds=", 9) == 0) rounds = std::max(1, std::atoi(argv[index] + 9));
    }
    HDC dc = CreateCompatibleDC(nullptr);
    const double first = microsecondsPerCall(1, [&](int) {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
    });
    std::vector<double> realize, extent, analyse, caret;
    int nextHeight = 8;
    for (int round = 0; round < rounds; ++round) {
        // A new description each call, so every measurement realizes a font.
        realize.push_back(microsecondsPerCall(20, [&](int) {
            HFONT font = fontOfHeight(nextHeight++);
            HGDIOBJ previous = SelectObject(dc, font);
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            SelectObject(dc, previous);
            DeleteObject(font);
        }));

        HFONT font = fontOfHeight(16);
        HGDIOBJ previous = SelectObject(dc, font);
        SIZE size{};
        extent.push_back(microsecondsPerCall(2000, [&](int) {
            GetTextExtentPoint32W(dc, line.c_str(), int(line.size()), &size);
        }));
        const int length = int(line.size()) + 1;
        analyse.push_back(microsecondsPerCall(500, [&](int) {
            SCRIPT_STRING_ANALYSIS analysis = nullptr;
            ScriptStringAnalyse(dc, line.c_str(), length, length * 3 / 2 + 16, -1,
                                SSA_BREAK | SSA_GLYPHS | SSA_FALLBACK | SSA_LINK, 0, nullptr, nullptr, nullptr,
                                nullptr, nullptr, &analysis);
            ScriptStringFree(&analysis);
        }));
        SCRIPT_STRING_ANALYSIS analysis = nullptr;
        ScriptStringAnalyse(dc, line.c_str(), length, length * 3 / 2 + 16, -1, SSA_BREAK | SSA_GLYPHS, 0, nullptr,
                            nullptr, nullptr, nullptr, nullptr, &analysis);
        int x = 0;
        caret.push_back(microsecondsPerCall(20000, [&](int call) {
            ScriptStringCPtoX(analysis, call % length, FALSE, &x);
        }));
        ScriptStringFree(&analysis);
        SelectObject(dc, previous);
        DeleteObject(font);
    }
    DeleteDC(dc);
    std::printf("DejaVu Sans, a %zu-character line, %d rounds\n", line.size(), rounds);
    std::printf("%-8s %9.3f us\n", "first", first);
    report("realize", realize);
    report("extent", extent);
    report("analyse", analyse);
    report("caret", caret);
    return 0;
}
