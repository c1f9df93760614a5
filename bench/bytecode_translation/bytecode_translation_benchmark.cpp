// Times reading a vertex and pixel shader pair of fxc-style bytecode (a pass-through vertex
// shader; a pixel shader sampling a texture tinted by a constant buffer) into what the runtime
// binds, and the same pair compiled from HLSL into the layer's own containers:
//   cold     the first read of a new process (bytecode: the front-end process starts too)
//   first    a read of bytes not cached, in a process that has read shaders already
//   cached   a read the persistent translation cache serves
// Cold figures come from a fresh process per round (this program again, with --cold-once).
// Prints medians and spread in milliseconds.
#include <d3dcompiler.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "clocks.h"
#include "hlsl/container.h"
#include "statistics.h"

namespace {

using Blob = std::vector<std::uint8_t>;

Blob seed(const char* name) {
    std::ifstream file(std::string(BYTECODE_SEEDS "/") + name, std::ios::binary);
    return Blob((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

Blob compiled(const char* source, const char* profile) {
    ID3DBlob* code = nullptr;
    if (FAILED(D3DCompile(source, std::strlen(source), "pair.hlsl", nullptr, nullptr, "main", profile, 0, 0, &code,
                          nullptr))) {
        std::fprintf(stderr, "the HLSL pair does not compile\n");
        std::exit(1);
    }
    const auto* bytes = static_cast<const std::uint8_t*>(code->GetBufferPointer());
    Blob blob(bytes, bytes + code->GetBufferSize());
    code->Release();
    return blob;
}

// The bytecode pair, and the same shaders as HLSL.
std::vector<Blob> pairOf(const std::string& kind) {
    if (kind == "bytecode") return {seed("pass_through_vs.dxbc"), seed("tinted_texture_ps.dxbc")};
    return {compiled("struct Out { float4 p : SV_Position; float2 uv : TEXCOORD0; };\n"
                     "Out main(float3 p : POSITION, float2 uv : TEXCOORD0) { Out o; o.p = float4(p, 1); o.uv = uv; return o; }",
                     "vs_5_0"),
            compiled("cbuffer Tint : register(b0) { float4 tint; };\n"
                     "Texture2D image : register(t0); SamplerState pointSampler : register(s0);\n"
                     "float4 main(float4 p : SV_Position, float2 uv : TEXCOORD0) : SV_Target {\n"
                     "    return image.Sample(pointSampler, uv) * tint; }",
                     "ps_5_0")};
}

double readMs(const std::vector<Blob>& pair) {
    const double start = wallMilliseconds();
    for (const Blob& blob : pair) {
        std::string error;
        if (!platform::hlsl::readContainer(blob.data(), blob.size(), &error)) {
            std::fprintf(stderr, "a shader of the pair does not read: %s\n", error.c_str());
            std::exit(1);
        }
    }
    return wallMilliseconds() - start;
}

double coldRound(const char* self, const std::string& kind) {
    const std::string command = std::string(self) + " --cold-once=" + kind;
    FILE* child = ::popen(command.c_str(), "r");
    double ms = -1;
    if (!child || std::fscanf(child, "%lf", &ms) != 1) ms = -1;
    if (child) ::pclose(child);
    return ms;
}

void report(const std::string& name, const std::vector<double>& samples) {
    const Spread spread = spreadOf(samples);
    std::printf("%-24s median %7.2f ms  min %7.2f  p95 %7.2f  max %7.2f  (n=%zu)\n", name.c_str(), spread.p50,
                spread.min, spread.p95, spread.max, samples.size());
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 15;
    // No round may find what an earlier one stored, except where the cache is measured.
    ::setenv("D3D11_GL_SHADER_CACHE", "0", 1);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--cold-once=", 12) == 0) {
            const std::vector<Blob> pair = pairOf(argv[i] + 12);
            std::printf("%f\n", readMs(pair));
            return 0;
        }
        if (std::strncmp(argv[i], "--rounds=", 9) == 0) rounds = std::atoi(argv[i] + 9);
    }
    std::printf("vertex + pixel shader pair, %d rounds\n", rounds);
    for (const std::string kind : {"bytecode", "hlsl"}) {
        std::vector<double> cold, first, cached;
        for (int round = 0; round < rounds; ++round) cold.push_back(coldRound(argv[0], kind));
        const std::vector<Blob> pair = pairOf(kind);
        readMs(pair);
        for (int round = 0; round < rounds; ++round) first.push_back(readMs(pair));
        char cacheHome[] = "/tmp/bytecode-translation-benchmark.XXXXXX";
        if (!::mkdtemp(cacheHome)) return 1;
        ::setenv("XDG_CACHE_HOME", cacheHome, 1);
        ::unsetenv("D3D11_GL_SHADER_CACHE");
        readMs(pair);
        for (int round = 0; round < rounds; ++round) cached.push_back(readMs(pair));
        std::system((std::string("rm -rf ") + cacheHome).c_str());
        ::setenv("D3D11_GL_SHADER_CACHE", "0", 1);
        const std::string label = kind == "bytecode" ? "bytecode" : "layer's containers";
        report(label + ", cold", cold);
        report(label + ", first", first);
        report(label + ", cached", cached);
    }
    return 0;
}
