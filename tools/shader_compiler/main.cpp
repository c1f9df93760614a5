// Compiles one HLSL file into a compiled-shader container. The stage comes from the file
// name's suffix (_vs, _hs, _ds, _gs, _ps, _cs) and the entry point is main, so the build can
// compile every shaders/*.hlsl with one rule. Errors go to stderr as "file(line): error: ..."
// and the exit status is non-zero.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "hlsl/compiler.h"
#include "hlsl/container.h"
#include "hlsl/hlsl_front_end.h"

namespace {

int fail(const std::string& message) {
    std::fputs(message.c_str(), stderr);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: shader_compiler <input.hlsl> <output.cso>\n");
    const std::string inputPath = argv[1];
    const std::string outputPath = argv[2];

    const std::optional<platform::hlsl::ShaderStage> stage = platform::hlsl::stageFromFileName(inputPath);
    if (!stage) return fail(inputPath + ": error: the file name must end in _vs, _hs, _ds, _gs, _ps or _cs\n");

    std::ifstream input(inputPath, std::ios::binary);
    if (!input) return fail(inputPath + ": error: cannot read the file\n");
    std::ostringstream source;
    source << input.rdbuf();

    platform::hlsl::FileIncludeHandler includes;
    platform::hlsl::CompileRequest request;
    request.source = source.str();
    request.sourceName = inputPath;
    request.stage = *stage;
    request.includes = &includes;
    const platform::hlsl::CompileResult result = platform::hlsl::compileHlsl(request, platform::hlsl::compileToSpirvInProcess);
    std::fputs(result.messages.c_str(), stderr);
    if (!result.shader) return 1;

    const std::vector<std::uint8_t> container = platform::hlsl::writeContainer(*result.shader);
    std::ofstream output(outputPath, std::ios::binary | std::ios::trunc);
    output.write(reinterpret_cast<const char*>(container.data()), static_cast<std::streamsize>(container.size()));
    output.close();
    if (!output) return fail(outputPath + ": error: cannot write the file\n");
    return 0;
}
