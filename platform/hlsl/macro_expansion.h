// A bound on what the preprocessor may produce, checked before the front end reads the source:
// a few lines of #define can ask for billions of tokens (each macro naming the one before it
// twice doubles the count), which the front end would expand until memory or time ran out.
// The check walks the source as the preprocessor does - #define and #undef, the conditional
// directives, #include, and the expansion of object-like and function-like macros with their
// arguments, # and ## - expanding every line with a budget of tokens, and gives up with an error
// when the budget or the nesting of expansions runs out. Includes are read through the resolver
// the front end reads them through; a CachingIncludeResolver between the two opens each file
// once.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "hlsl/compiler.h"
#include "hlsl/hlsl_front_end.h"

namespace platform::hlsl {

// The work the preprocessor may do for one compile, in tokens: each token it reads, substitutes
// or produces and each macro invocation counts one, a pasted or stringized token its length.
constexpr std::uint64_t kMaxExpandedTokens = std::uint64_t{1} << 22;
// Macro expansions in progress at once (a macro whose body names the next, and so on).
constexpr std::uint32_t kMaxExpansionNesting = 1024;

// Answers each query once from the resolver and again from memory.
class CachingIncludeResolver : public IncludeResolver {
public:
    explicit CachingIncludeResolver(IncludeResolver* resolver) : resolver(resolver) {}
    IncludeAnswer resolve(const IncludeQuery& query) override;

private:
    IncludeResolver* resolver;
    // By name, including file, kind and depth: the depth is part of what the resolver checks.
    std::map<std::tuple<std::string, std::string, bool, std::uint32_t>, IncludeAnswer> answers;
};

// Empty when the source, after `preamble` (the request's defines as #define lines), stays within
// the bounds above; otherwise the front end's kind of message ("ERROR: name:line: text").
// Conditions it cannot evaluate count as true, so that it walks the lines the preprocessor may
// keep. Errors of other kinds are left to the front end.
std::string macroExpansionError(const CompileRequest& request, const std::string& preamble, IncludeResolver* includes);

}  // namespace platform::hlsl
