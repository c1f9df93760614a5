// HLSL source -> compiled shader (GLSL 4.50 + reflection), shared by the offline shader tool
// and D3DCompile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hlsl/reflection.h"
#include "hlsl/shader_stage.h"

namespace platform::hlsl {

// Resolves #include "name" / #include <name>. Returns the file's text, or nothing when it
// cannot be opened (which is a compile error).
class IncludeHandler {
public:
    virtual ~IncludeHandler() = default;
    virtual std::optional<std::string> open(const std::string& name, const std::string& includingSource,
                                            bool systemInclude) = 0;
    // The name the included file goes by once open: the includingSource its own includes are
    // resolved against, and the file that messages about its lines name. By default, the name
    // as written.
    virtual std::string includedName(const std::string& name, const std::string&, bool) const { return name; }
    // Why the last open() gave nothing, for the compile's messages.
    virtual std::string whyNotOpened() const { return "the included file cannot be opened"; }
};

// Opens includes as files: "" names relative to the including file's directory, as fxc's
// standard include handler does. Only regular files are read (see source_file.h).
class FileIncludeHandler : public IncludeHandler {
public:
    std::optional<std::string> open(const std::string& name, const std::string& includingSource,
                                    bool systemInclude) override;
    std::string includedName(const std::string& name, const std::string& includingSource,
                             bool systemInclude) const override;
    std::string whyNotOpened() const override { return failure; }

private:
    std::string failure;
};

struct CompileRequest {
    std::string source;
    std::string sourceName = "source";  // shown in messages as "<sourceName>(<line>): error: ..."
    std::string entryPoint = "main";
    ShaderStage stage = ShaderStage::Vertex;
    std::string profile;  // "ps_4_0", "vs_4_0_level_9_1"...; empty: the stage's 5_0 profile
    bool backwardsCompatible = false;  // D3DCOMPILE_ENABLE_BACKWARDS_COMPATIBILITY
    // D3DCOMPILE_PACK_MATRIX_ROW_MAJOR: matrices without a row_major or column_major keyword are
    // read from constant buffers a row per vector instead of a column per vector.
    bool rowMajorMatrices = false;
    // D3DCOMPILE_DEBUG: the SPIR-V carries the source and a line for each instruction.
    bool debugInformation = false;
    std::vector<std::pair<std::string, std::string>> defines;
    IncludeHandler* includes = nullptr;  // null: #include is an error
};

struct CompileResult {
    std::optional<CompiledShader> shader;  // empty on failure
    std::string messages;                  // errors, and warnings on success
};

struct FrontEndResult;
// HLSL -> SPIR-V: compileToSpirvInProcess (hlsl_front_end.h) for the build's own shaders, or
// compileToSpirvIsolated (isolated_front_end.h) for source the program does not control.
using FrontEnd = FrontEndResult (*)(const CompileRequest& request);

CompileResult compileHlsl(const CompileRequest& request, FrontEnd frontEnd);

struct PreprocessResult {
    std::optional<std::string> text;  // empty on failure
    std::string messages;             // errors, and warnings on success
};

// The source with its directives carried out (D3DPreprocess): preprocessInProcess
// (hlsl_front_end.h) or preprocessIsolated (isolated_front_end.h). The entry point, stage and
// profile of the request do not matter.
PreprocessResult preprocessHlsl(const CompileRequest& request, FrontEnd preprocessor);

// Sets the request's fields that the D3DCOMPILE_* flags stand for.
void applyCompileFlags(std::uint32_t flags, CompileRequest& request);

}  // namespace platform::hlsl
