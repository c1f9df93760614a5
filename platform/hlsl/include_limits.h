// The bounds every compile's #include lines are held to, wherever the front end runs: how deep
// includes nest (a file that includes itself ends here) and how many bytes one file and all of
// them together may bring in, and how many #include lines one compile may open.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hlsl/compiler.h"
#include "hlsl/hlsl_front_end.h"

namespace platform::hlsl {

constexpr std::uint32_t kMaxIncludeDepth = 32;
constexpr std::size_t kMaxIncludes = 4096;
constexpr std::size_t kMaxIncludeFileBytes = std::size_t{16} << 20;
constexpr std::size_t kMaxIncludedBytes = std::size_t{64} << 20;

// Resolves includes through an IncludeHandler (none: every #include is refused), refusing what
// passes the bounds above.
class LimitedIncludeResolver : public IncludeResolver {
public:
    explicit LimitedIncludeResolver(IncludeHandler* handler) : handler(handler) {}
    IncludeAnswer resolve(const IncludeQuery& query) override;

private:
    IncludeHandler* handler;
    std::size_t includedBytes = 0;
    std::size_t includes = 0;
};

}  // namespace platform::hlsl
