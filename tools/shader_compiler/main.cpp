// fxc: compiles one HLSL file for one profile into a DXBC container, a header holding it as a
// byte array, or a listing, or only preprocesses it (/P), with fxc's options, so the shader build step of a Windows project
// runs unchanged. Messages go to stderr as "file(line): error X...: text"; the exit status is
// non-zero when the compile fails.
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <d3dcompiler.h>

#include "header_output.h"
#include "hlsl/compiler.h"
#include "hlsl/container.h"
#include "hlsl/disassembly.h"
#include "hlsl/dxbc_container.h"
#include "hlsl/hlsl_front_end.h"
#include "hlsl/shader_stage.h"
#include "options.h"

namespace {

int fail(const std::string& message) {
    std::fputs(message.c_str(), stderr);
    return 1;
}

bool writeFile(const std::string& path, const void* data, std::size_t size) {
    std::ofstream output(path, std::ios::binary | std::ios::trunc);
    output.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    output.close();
    return bool(output);
}

bool isFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Opens "" includes next to the including file as fxc does, then in each /I directory, in the
// order given; <> includes in the /I directories only.
class SearchPathIncludeHandler : public platform::hlsl::FileIncludeHandler {
public:
    explicit SearchPathIncludeHandler(std::vector<std::string> directories) : directories(std::move(directories)) {}

    std::string includedName(const std::string& name, const std::string& includingSource,
                             bool systemInclude) const override {
        if (!systemInclude) {
            const std::string beside = FileIncludeHandler::includedName(name, includingSource, false);
            if (isFile(beside)) return beside;
        }
        for (const std::string& directory : directories) {
            const std::string candidate = directory + "/" + name;
            if (isFile(candidate)) return candidate;
        }
        return FileIncludeHandler::includedName(name, includingSource, systemInclude);
    }

private:
    std::vector<std::string> directories;
};

bool hasWarning(const std::string& messages) { return messages.find(": warning") != std::string::npos; }

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<fxc::Options> options = fxc::parseOptions({argv + 1, argv + argc}, error);
    if (!options) return fail("fxc: error: " + error + "\n\n" + fxc::kUsage);
    if (options->help) {
        std::fputs(fxc::kUsage, stdout);
        return 0;
    }
    if (!options->noLogo) std::fputs("Tessera HLSL shader compiler (fxc options)\n\n", stdout);

    std::ifstream input(options->input, std::ios::binary);
    if (!input) return fail(options->input + ": error X3501: cannot read the file\n");
    std::ostringstream source;
    source << input.rdbuf();

    SearchPathIncludeHandler includes(options->includeDirectories);
    platform::hlsl::CompileRequest request;
    request.source = source.str();
    request.sourceName = options->input;
    request.defines = options->defines;
    request.includes = &includes;
    if (!options->preprocessFile.empty()) {
        const platform::hlsl::PreprocessResult preprocessed =
            platform::hlsl::preprocessHlsl(request, platform::hlsl::preprocessInProcess);
        std::fputs(preprocessed.messages.c_str(), stderr);
        if (!preprocessed.text) return 1;
        if (!writeFile(options->preprocessFile, preprocessed.text->data(), preprocessed.text->size())) {
            return fail(options->preprocessFile + ": error: cannot write the file\n");
        }
        return 0;
    }

    const std::optional<platform::hlsl::ShaderStage> stage = platform::hlsl::stageFromProfile(options->profile);
    if (!stage) return fail(options->input + ": error X3523: invalid target '" + options->profile + "'\n");
    request.entryPoint = options->entryPoint;
    request.stage = *stage;
    request.profile = options->profile;
    platform::hlsl::applyCompileFlags(options->flags, request);
    const platform::hlsl::CompileResult result =
        platform::hlsl::compileHlsl(request, platform::hlsl::compileToSpirvInProcess);
    std::fputs(result.messages.c_str(), stderr);
    if (!options->errorFile.empty()) writeFile(options->errorFile, result.messages.data(), result.messages.size());
    if (!result.shader) return 1;
    if (options->warningsAreErrors && hasWarning(result.messages)) {
        return fail(options->input + ": error X3000: warnings are errors (/WX)\n");
    }

    platform::hlsl::ContainerOptions containerOptions;
    containerOptions.model = platform::hlsl::shaderModelFromProfile(options->profile);
    containerOptions.compileFlags = options->flags;
    containerOptions.stripReflection = options->stripReflection;
    containerOptions.stripDebug = options->stripDebug;
    const std::vector<std::uint8_t> container = platform::hlsl::writeContainer(*result.shader, containerOptions);
    const auto parts = platform::hlsl::dxbc::parse(container.data(), container.size());
    const std::string listing = parts ? platform::hlsl::disassemble(*parts, "").value_or("") : "";

    if (!options->objectFile.empty() && !writeFile(options->objectFile, container.data(), container.size())) {
        return fail(options->objectFile + ": error: cannot write the file\n");
    }
    if (!options->headerFile.empty()) {
        const std::string name = options->variableName.empty() ? "g_" + options->entryPoint : options->variableName;
        const std::string header = fxc::headerText(container, name, listing);
        if (!writeFile(options->headerFile, header.data(), header.size())) {
            return fail(options->headerFile + ": error: cannot write the file\n");
        }
    }
    if (!options->listingFile.empty() && !writeFile(options->listingFile, listing.data(), listing.size())) {
        return fail(options->listingFile + ": error: cannot write the file\n");
    }
    // Without an output file fxc prints the listing.
    if (options->objectFile.empty() && options->headerFile.empty() && options->listingFile.empty()) {
        std::fputs(listing.c_str(), stdout);
    }
    if (!options->noLogo && (!options->objectFile.empty() || !options->headerFile.empty())) {
        std::printf("compilation %s succeeded; see %s\n", options->headerFile.empty() ? "object save" : "header",
                    (options->headerFile.empty() ? options->objectFile : options->headerFile).c_str());
    }
    return 0;
}
