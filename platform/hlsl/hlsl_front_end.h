// First half of the compiler: HLSL -> SPIR-V through glslang, with the HLSL semantics kept as
// decorations and D3D registers encoded in the bindings (see RegisterClass).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hlsl/compiler.h"

namespace platform::hlsl {

// Register classes share one binding space in SPIR-V; each starts at its own base so the back
// end can tell a texture t2 from a sampler s2.
enum RegisterBase : std::uint32_t {
    kConstantBufferBase = 0,
    kTextureBase = 1000,
    kSamplerBase = 2000,
    kUnorderedAccessBase = 3000,
    kUnorderedCounterBase = 4000,  // the hidden counter of the view uN, in translated bytecode
};

// An #include as the front end meets it, and what it is given back.
struct IncludeQuery {
    std::string name;
    std::string includingSource;
    bool systemInclude = false;
    std::uint32_t depth = 0;  // 1 for an #include in the main source
};

struct IncludeAnswer {
    bool found = false;
    std::string includedName;  // what the included file is called from now on
    std::string text;
    std::string error;  // why not, when not found
};

class IncludeResolver {
public:
    virtual ~IncludeResolver() = default;
    virtual IncludeAnswer resolve(const IncludeQuery& query) = 0;
};

struct FrontEndResult {
    bool succeeded = false;
    std::vector<std::uint32_t> spirv;
    // The module as the HLSL declares it, before legalization removes what the code never
    // reads: its entry point's interface lists every input of the entry point. Only its
    // interface is read from it; the code it holds may not be valid to run.
    std::vector<std::uint32_t> declaredSpirv;
    // Of a preprocessing job: the source with its directives carried out and macros expanded.
    std::string preprocessed;
    std::string log;  // glslang's raw messages ("ERROR: name:line: text")
};

// request.includes is not used: #include goes to `includes` (null: #include is an error).
FrontEndResult compileToSpirv(const CompileRequest& request, IncludeResolver* includes);

// Only the preprocessor: request.source with its #include, #define and conditional lines carried
// out and the request's defines applied; the entry point and stage do not matter. The text keeps
// the source's line numbers through #line directives.
FrontEndResult preprocessToText(const CompileRequest& request, IncludeResolver* includes);
FrontEndResult preprocessInProcess(const CompileRequest& request);

// compileToSpirv in this process, with request.includes held to the bounds of include_limits.h.
FrontEndResult compileToSpirvInProcess(const CompileRequest& request);

}  // namespace platform::hlsl
