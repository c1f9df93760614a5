// Times run-time HLSL compiles of a small vertex and pixel shader pair, as a program's UI layer
// compiles them at start-up:
//   cold     the first compile of a new process (the isolated front end also starts its process)
//   warm     a compile of a source not compiled before, in a process that has compiled already
//   cached   D3DCompile of a source its persistent cache holds
// each with the front end in this process and in its own. Cold figures come from a fresh
// process per round (this program run again with --cold-once). Prints medians and spread in
// milliseconds.
#include <d3dcompiler.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "clocks.h"
#include "hlsl/compiler.h"
#include "hlsl/hlsl_front_end.h"
#include "hlsl/isolated_front_end.h"
#include "statistics.h"

namespace {

std::string vertexShader(int variant) {
    return "// variant " + std::to_string(variant) +
           "\n"
           "cbuffer Projection : register(b0) { float4x4 projection; };\n"
           "struct VertexIn { float2 position : POSITION; float4 colour : COLOR0; float2 uv : TEXCOORD0; };\n"
           "struct VertexOut { float4 position : SV_Position; float4 colour : COLOR0; float2 uv : TEXCOORD0; };\n"
           "VertexOut main(VertexIn input) {\n"
           "    VertexOut output;\n"
           "    output.position = mul(projection, float4(input.position, 0, 1));\n"
           "    output.colour = input.colour;\n"
           "    output.uv = input.uv;\n"
           "    return output;\n"
           "}\n";
}

std::string pixelShader(int variant) {
    return "// variant " + std::to_string(variant) +
           "\n"
           "Texture2D atlas : register(t0);\n"
           "SamplerState linearClamp : register(s0);\n"
           "struct PixelIn { float4 position : SV_Position; float4 colour : COLOR0; float2 uv : TEXCOORD0; };\n"
           "float4 main(PixelIn input) : SV_Target { return input.colour * atlas.Sample(linearClamp, input.uv); }\n";
}

bool compilePair(platform::hlsl::FrontEnd frontEnd, int variant) {
    bool compiled = true;
    for (const auto& [source, stage] : {std::pair{vertexShader(variant), platform::hlsl::ShaderStage::Vertex},
                                        std::pair{pixelShader(variant), platform::hlsl::ShaderStage::Pixel}}) {
        platform::hlsl::CompileRequest request;
        request.source = source;
        request.stage = stage;
        compiled = compiled && platform::hlsl::compileHlsl(request, frontEnd).shader.has_value();
    }
    return compiled;
}

bool d3dCompilePair(int variant) {
    bool compiled = true;
    for (const auto& [source, profile] : {std::pair{vertexShader(variant), "vs_5_0"},
                                          std::pair{pixelShader(variant), "ps_5_0"}}) {
        ID3DBlob* code = nullptr;
        compiled = compiled && SUCCEEDED(D3DCompile(source.data(), source.size(), "ui.hlsl", nullptr, nullptr, "main",
                                                    profile, 0, 0, &code, nullptr));
        if (code) code->Release();
    }
    return compiled;
}

platform::hlsl::FrontEnd frontEndNamed(const std::string& name) {
    return name == "isolated" ? platform::hlsl::compileToSpirvIsolated : platform::hlsl::compileToSpirvInProcess;
}

double timeMs(bool (*run)(platform::hlsl::FrontEnd, int), platform::hlsl::FrontEnd frontEnd, int variant) {
    const double start = wallMilliseconds();
    if (!run(frontEnd, variant)) {
        std::fprintf(stderr, "compile failed\n");
        std::exit(1);
    }
    return wallMilliseconds() - start;
}

// One cold compile in a new process: this program again, printing its one figure.
double coldRound(const char* self, const std::string& frontEnd) {
    const std::string command = std::string(self) + " --cold-once=" + frontEnd;
    FILE* child = ::popen(command.c_str(), "r");
    double ms = -1;
    if (!child || std::fscanf(child, "%lf", &ms) != 1) ms = -1;
    if (child) ::pclose(child);
    return ms;
}

void report(const char* name, const std::vector<double>& samples) {
    const Spread spread = spreadOf(samples);
    std::printf("%-22s median %7.2f ms  min %7.2f  p95 %7.2f  max %7.2f  (n=%zu)\n", name, spread.p50, spread.min,
                spread.p95, spread.max, samples.size());
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 15;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--cold-once=", 12) == 0) {
            std::printf("%f\n", timeMs(compilePair, frontEndNamed(argv[i] + 12), 0));
            return 0;
        }
        if (std::strncmp(argv[i], "--rounds=", 9) == 0) rounds = std::atoi(argv[i] + 9);
    }
    std::vector<double> coldInProcess, coldIsolated, warmInProcess, warmIsolated, cached;
    for (int round = 0; round < rounds; ++round) {
        coldInProcess.push_back(coldRound(argv[0], "in-process"));
        coldIsolated.push_back(coldRound(argv[0], "isolated"));
    }
    compilePair(platform::hlsl::compileToSpirvInProcess, 0);
    compilePair(platform::hlsl::compileToSpirvIsolated, 0);
    for (int round = 1; round <= rounds; ++round) {
        warmInProcess.push_back(timeMs(compilePair, platform::hlsl::compileToSpirvInProcess, round));
        warmIsolated.push_back(timeMs(compilePair, platform::hlsl::compileToSpirvIsolated, round));
    }
    // A cache of its own, filled once, then read.
    char cacheHome[] = "/tmp/d3dcompile-benchmark.XXXXXX";
    if (!::mkdtemp(cacheHome)) return 1;
    ::setenv("XDG_CACHE_HOME", cacheHome, 1);
    ::unsetenv("D3D11_GL_SHADER_CACHE");
    d3dCompilePair(0);
    for (int round = 0; round < rounds; ++round) {
        const double start = wallMilliseconds();
        d3dCompilePair(0);
        cached.push_back(wallMilliseconds() - start);
    }
    std::system((std::string("rm -rf ") + cacheHome).c_str());
    std::printf("vertex + pixel shader pair, %d rounds\n", rounds);
    report("cold, in-process", coldInProcess);
    report("cold, isolated", coldIsolated);
    report("warm, in-process", warmInProcess);
    report("warm, isolated", warmIsolated);
    report("cached D3DCompile", cached);
    return 0;
}
