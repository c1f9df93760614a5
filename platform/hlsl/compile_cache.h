// The persistent cache of run-time HLSL compiles (D3DCompile, D3DCompileFromFile), kept in the
// user's cache directory (see common/disk_cache.h).
//
// An entry is keyed by everything that decides the result: the compiler's identity (the build
// of this program and the glslang version), the source and its name, the entry point, the
// profile, the defines, the flags and how includes are resolved. Included files are not known
// before compiling, so an entry also records each file the compile opened with a fingerprint of
// its contents; a hit opens them again through the same handler and is taken only when every
// one still holds what it did.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/disk_cache.h"
#include "hlsl/compiler.h"

namespace platform::hlsl {

// What a compile produced: the compiled-shader container and its messages (warnings).
struct CachedCompile {
    std::vector<std::uint8_t> container;
    std::string messages;
};

// One file an include handler opened, and a fingerprint of what it held.
struct IncludeRecord {
    std::string name;
    std::string includingSource;
    bool systemInclude = false;
    std::uint64_t fingerprint = 0;
};

// Passes every call on to the handler it wraps and notes what it opened.
class RecordingIncludeHandler : public IncludeHandler {
public:
    explicit RecordingIncludeHandler(IncludeHandler& wrapped) : wrapped(wrapped) {}
    std::optional<std::string> open(const std::string& name, const std::string& includingSource,
                                    bool systemInclude) override;
    std::string includedName(const std::string& name, const std::string& includingSource,
                             bool systemInclude) const override;
    std::string whyNotOpened() const override { return wrapped.whyNotOpened(); }
    const std::vector<IncludeRecord>& records() const { return opened; }

private:
    IncludeHandler& wrapped;
    std::vector<IncludeRecord> opened;
};

// Everything besides the request itself that changes a compile's result.
struct CompileSettings {
    std::string profile;
    std::uint64_t flags1 = 0;
    std::uint64_t flags2 = 0;
    std::string includeMode;  // how #include is resolved: "none", "files" or "application"
};

class CompileCache {
public:
    // None when caching is turned off.
    static std::optional<CompileCache> open();

    // The stored result of this compile, when its includes (opened through request.includes)
    // still hold what they held.
    std::optional<CachedCompile> load(const CompileRequest& request, const CompileSettings& settings) const;
    void store(const CompileRequest& request, const CompileSettings& settings,
               const std::vector<IncludeRecord>& includes, const CachedCompile& result) const;

private:
    explicit CompileCache(DiskCache cache) : cache(std::move(cache)) {}

    DiskCache cache;
};

}  // namespace platform::hlsl
