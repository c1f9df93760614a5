// A persistent cache of derived data (compiled shaders, linked GL programs) in the user's cache
// directory: $XDG_CACHE_HOME/d3d11-gl/<kind>, or ~/.cache/d3d11-gl/<kind> without it. Setting
// D3D11_GL_SHADER_CACHE=0 turns every cache off.
//
// An entry is one file named for a hash of its key, of at most kMaxEntryBytes. Each kind keeps at
// most kMaxEntries entries and kMaxBytes in all: a store that passes either limit removes the
// least recently used entries until a quarter of each is free. It starts with a versioned header, holds the
// whole key (so entries whose names collide, or that another build or driver wrote, are told
// apart from a hit) and a checksum of the payload. An entry that is damaged, of another format
// version or of another key is treated as absent and replaced by the next store. Stores write a
// temporary file and rename it into place, so a reader never sees half an entry and concurrent
// writers leave one whole entry behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

using CacheBytes = std::vector<std::uint8_t>;

// How the caches of one kind fared in this process; tests read it to see hits and rejections.
struct DiskCacheCounters {
    unsigned long hits = 0;
    unsigned long misses = 0;     // no entry, or one that was rejected
    unsigned long rejected = 0;   // entries present but damaged, foreign, stale or unusable
    unsigned long stores = 0;
};

class DiskCache {
public:
    static constexpr std::size_t kMaxEntries = 512;
    static constexpr std::uintmax_t kMaxBytes = std::uintmax_t{64} << 20;
    static constexpr std::size_t kMaxEntryBytes = std::size_t{4} << 20;

    // The cache of one kind of data ("hlsl", "gl-programs"); none when caching is turned off or
    // no cache directory can be named.
    static std::optional<DiskCache> open(const std::string& kind);

    // The payload stored under exactly this key, if a sound entry holds it.
    std::optional<CacheBytes> load(const CacheBytes& key) const;
    // Counts the payload load() just returned as a rejected entry instead of a hit: its user found
    // it stale or could not use it, and will store a new one.
    void noteUnusable() const;
    // Stores the payload under the key; a failure to write leaves the cache as it was.
    void store(const CacheBytes& key, const CacheBytes& payload) const;

    // Where the entry for a key lives.
    std::string entryPath(const CacheBytes& key) const;
    const std::string& directory() const { return folder; }

    static DiskCacheCounters counters(const std::string& kind);

private:
    DiskCache(std::string kind, std::string folder) : kind(std::move(kind)), folder(std::move(folder)) {}
    void trimToLimit() const;

    std::string kind;
    std::string folder;
};

// A builder for cache keys and payloads: values appended with their sizes, so no two different
// sequences of values produce the same bytes.
class CacheWriter {
public:
    CacheWriter& add(const std::string& text);
    CacheWriter& add(const CacheBytes& bytes);
    CacheWriter& add(std::uint64_t value);
    CacheBytes take() { return std::move(bytes); }

private:
    void append(const void* data, std::size_t size);
    CacheBytes bytes;
};

// Reads back what a CacheWriter wrote; every read fails once the data runs short.
class CacheReader {
public:
    explicit CacheReader(const CacheBytes& bytes) : bytes(bytes) {}
    bool read(std::string& text);
    bool read(CacheBytes& data);
    bool read(std::uint64_t& value);
    bool atEnd() const { return position == bytes.size(); }

private:
    const CacheBytes& bytes;
    std::size_t position = 0;
};

// A 64-bit FNV-1a hash, for checksums and content fingerprints.
std::uint64_t hash64(const void* data, std::size_t size, std::uint64_t seed = 0xcbf29ce484222325ull);

}  // namespace platform
