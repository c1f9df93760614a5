#include "hlsl/compile_cache.h"

#include <glslang/build_info.h>

#include "common/build_identity.h"
#include "hlsl/container.h"

namespace platform::hlsl {
namespace {

std::uint64_t fingerprintOf(const std::string& text) { return hash64(text.data(), text.size()); }

std::string compilerIdentity() {
    return "build " + buildIdentity() + "; glslang " + std::to_string(GLSLANG_VERSION_MAJOR) + "." +
           std::to_string(GLSLANG_VERSION_MINOR) + "." + std::to_string(GLSLANG_VERSION_PATCH) + "; DXBC with SPIR-V part " +
           std::to_string(kSpirvPartVersion);
}

CacheBytes keyOf(const CompileRequest& request, const CompileSettings& settings) {
    CacheWriter key;
    key.add(compilerIdentity())
        .add(request.source)
        .add(request.sourceName)
        .add(request.entryPoint)
        .add(std::uint64_t(request.stage))
        .add(settings.profile)
        .add(settings.flags1)
        .add(settings.flags2)
        .add(settings.includeMode)
        .add(std::uint64_t(request.defines.size()));
    for (const auto& [name, value] : request.defines) key.add(name).add(value);
    return key.take();
}

// Whether every file the stored compile included still holds what it held then.
bool includesUnchanged(CacheReader& payload, IncludeHandler* includes) {
    std::uint64_t count = 0;
    if (!payload.read(count)) return false;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string name;
        std::string includingSource;
        std::uint64_t systemInclude = 0;
        std::uint64_t fingerprint = 0;
        if (!payload.read(name) || !payload.read(includingSource) || !payload.read(systemInclude) ||
            !payload.read(fingerprint) || !includes) {
            return false;
        }
        const std::optional<std::string> text = includes->open(name, includingSource, systemInclude != 0);
        if (!text || fingerprintOf(*text) != fingerprint) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> RecordingIncludeHandler::open(const std::string& name, const std::string& includingSource,
                                                         bool systemInclude) {
    std::optional<std::string> text = wrapped.open(name, includingSource, systemInclude);
    if (text) opened.push_back({name, includingSource, systemInclude, fingerprintOf(*text)});
    return text;
}

std::string RecordingIncludeHandler::includedName(const std::string& name, const std::string& includingSource,
                                                  bool systemInclude) const {
    return wrapped.includedName(name, includingSource, systemInclude);
}

std::optional<CompileCache> CompileCache::open() {
    std::optional<DiskCache> cache = DiskCache::open("hlsl");
    if (!cache) return std::nullopt;
    return CompileCache(std::move(*cache));
}

std::optional<CachedCompile> CompileCache::load(const CompileRequest& request, const CompileSettings& settings) const {
    const std::optional<CacheBytes> payload = cache.load(keyOf(request, settings));
    if (!payload) return std::nullopt;
    CacheReader reader(*payload);
    CachedCompile result;
    // The container is checked as a loader would, so a stored entry never hands out less.
    if (!includesUnchanged(reader, request.includes) || !reader.read(result.messages) ||
        !reader.read(result.container) || !reader.atEnd() ||
        !readContainer(result.container.data(), result.container.size())) {
        cache.noteUnusable();
        return std::nullopt;
    }
    return result;
}

void CompileCache::store(const CompileRequest& request, const CompileSettings& settings,
                         const std::vector<IncludeRecord>& includes, const CachedCompile& result) const {
    CacheWriter payload;
    payload.add(std::uint64_t(includes.size()));
    for (const IncludeRecord& include : includes) {
        payload.add(include.name).add(include.includingSource).add(std::uint64_t(include.systemInclude));
        payload.add(include.fingerprint);
    }
    payload.add(result.messages).add(result.container);
    cache.store(keyOf(request, settings), payload.take());
}

}  // namespace platform::hlsl
