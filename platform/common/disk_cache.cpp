#include "common/disk_cache.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'d', '3', 'd', '1', '1', 'g', 'l', 'C'};
constexpr std::uint64_t kFormatVersion = 1;
constexpr std::size_t kHeaderSize = sizeof(kMagic) + 4 * sizeof(std::uint64_t);
constexpr const char* kLayerFolder = "d3d11-gl";

// The base directory the XDG base-directory rules name: $XDG_CACHE_HOME when it is an absolute
// path, ~/.cache otherwise.
std::optional<fs::path> userCacheHome() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && xdg[0] == '/') return fs::path(xdg);
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return fs::path(home) / ".cache";
    return std::nullopt;
}

void putU64(CacheBytes& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

std::uint64_t getU64(const std::uint8_t* in) {
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value |= std::uint64_t(in[i]) << (8 * i);
    return value;
}

std::uint64_t checksumOf(const CacheBytes& key, const CacheBytes& payload) {
    return hash64(payload.data(), payload.size(), hash64(key.data(), key.size()));
}

// A regular file of at most maxBytes; nothing for anything else.
std::optional<CacheBytes> readFile(const std::string& path, std::size_t maxBytes) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::is_regular_file(status)) return std::nullopt;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || size > maxBytes) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    CacheBytes contents(static_cast<std::size_t>(size));
    file.read(reinterpret_cast<char*>(contents.data()), static_cast<std::streamsize>(size));
    if (file.gcount() != static_cast<std::streamsize>(size) || file.peek() != std::ifstream::traits_type::eof()) {
        return std::nullopt;
    }
    return contents;
}

// The payload of a sound entry for this key; nothing for anything else.
std::optional<CacheBytes> decodeEntry(const CacheBytes& entry, const CacheBytes& key) {
    if (entry.size() < kHeaderSize || std::memcmp(entry.data(), kMagic, sizeof(kMagic)) != 0) return std::nullopt;
    const std::uint8_t* header = entry.data() + sizeof(kMagic);
    const std::uint64_t version = getU64(header);
    const std::uint64_t keySize = getU64(header + 8);
    const std::uint64_t payloadSize = getU64(header + 16);
    const std::uint64_t checksum = getU64(header + 24);
    const std::uint64_t body = entry.size() - kHeaderSize;
    if (version != kFormatVersion || keySize > body || payloadSize != body - keySize) return std::nullopt;
    if (keySize != key.size() || std::memcmp(entry.data() + kHeaderSize, key.data(), key.size()) != 0) {
        return std::nullopt;
    }
    CacheBytes payload(entry.begin() + std::ptrdiff_t(kHeaderSize + keySize), entry.end());
    if (checksumOf(key, payload) != checksum) return std::nullopt;
    return payload;
}

CacheBytes encodeEntry(const CacheBytes& key, const CacheBytes& payload) {
    CacheBytes entry(std::begin(kMagic), std::end(kMagic));
    entry.reserve(kHeaderSize + key.size() + payload.size());
    putU64(entry, kFormatVersion);
    putU64(entry, key.size());
    putU64(entry, payload.size());
    putU64(entry, checksumOf(key, payload));
    entry.insert(entry.end(), key.begin(), key.end());
    entry.insert(entry.end(), payload.begin(), payload.end());
    return entry;
}

}  // namespace

std::uint64_t hash64(const void* data, std::size_t size, std::uint64_t seed) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::uint64_t hash = seed;
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001b3ull;
    }
    return hash;
}

namespace {

// Compiles may run on several threads at once. The kinds are few and live as long as the
// process, so a counter once made keeps its address.
struct AtomicCounters {
    std::atomic<unsigned long> hits{0};
    std::atomic<unsigned long> misses{0};
    std::atomic<unsigned long> rejected{0};
    std::atomic<unsigned long> stores{0};
};

AtomicCounters& tally(const std::string& kind) {
    static std::mutex guard;
    static std::map<std::string, AtomicCounters> counters;
    const std::lock_guard<std::mutex> lock(guard);
    return counters[kind];
}

}  // namespace

DiskCacheCounters DiskCache::counters(const std::string& kind) {
    const AtomicCounters& counted = tally(kind);
    return {counted.hits.load(), counted.misses.load(), counted.rejected.load(), counted.stores.load()};
}

std::optional<DiskCache> DiskCache::open(const std::string& kind) {
    const char* setting = std::getenv("D3D11_GL_SHADER_CACHE");
    if (setting && std::strcmp(setting, "0") == 0) return std::nullopt;
    const std::optional<fs::path> home = userCacheHome();
    if (!home) return std::nullopt;
    return DiskCache(kind, (*home / kLayerFolder / kind).string());
}

std::string DiskCache::entryPath(const CacheBytes& key) const {
    char name[40];
    std::snprintf(name, sizeof(name), "%016llx%016llx",
                  static_cast<unsigned long long>(hash64(key.data(), key.size())),
                  static_cast<unsigned long long>(hash64(key.data(), key.size(), 0x84222325cbf29ce4ull)));
    return folder + "/" + name;
}

std::optional<CacheBytes> DiskCache::load(const CacheBytes& key) const {
    const std::optional<CacheBytes> entry = readFile(entryPath(key), kMaxEntryBytes);
    std::optional<CacheBytes> payload;
    if (entry) payload = decodeEntry(*entry, key);
    if (payload) {
        ++tally(kind).hits;
        std::error_code error;
        fs::last_write_time(entryPath(key), fs::file_time_type::clock::now(), error);
    } else {
        ++tally(kind).misses;
        if (entry) ++tally(kind).rejected;
    }
    return payload;
}

void DiskCache::noteUnusable() const {
    --tally(kind).hits;
    ++tally(kind).misses;
    ++tally(kind).rejected;
}

void DiskCache::store(const CacheBytes& key, const CacheBytes& payload) const {
    static std::atomic<unsigned> sequence{0};
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return;
    const std::string path = entryPath(key);
    const std::string temporary =
        path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(sequence.fetch_add(1));
    if (key.size() + payload.size() > kMaxEntryBytes - kHeaderSize) return;
    const CacheBytes entry = encodeEntry(key, payload);
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(entry.data()), std::streamsize(entry.size()));
        if (!file.flush()) {
            file.close();
            fs::remove(temporary, error);
            return;
        }
    }
    fs::rename(temporary, path, error);
    if (error) {
        fs::remove(temporary, error);
        return;
    }
    ++tally(kind).stores;
    trimToLimit();
}

void DiskCache::trimToLimit() const {
    struct Entry {
        fs::file_time_type used;
        std::uintmax_t bytes;
        fs::path path;
    };
    std::error_code error;
    std::vector<Entry> entries;
    std::uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const fs::file_time_type used = entry.last_write_time(error);
        if (error) continue;
        const std::uintmax_t bytes = entry.is_regular_file(error) ? entry.file_size(error) : 0;
        if (error) continue;
        entries.push_back({used, bytes, entry.path()});
        total += bytes;
    }
    if (entries.size() <= kMaxEntries && total <= kMaxBytes) return;
    // The least recently used go first: a hit renews its entry's time.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    std::size_t kept = entries.size();
    for (const Entry& entry : entries) {
        if (kept <= kMaxEntries * 3 / 4 && total <= kMaxBytes / 4 * 3) break;
        fs::remove(entry.path, error);
        --kept;
        total -= entry.bytes;
    }
}

CacheWriter& CacheWriter::add(std::uint64_t value) {
    putU64(bytes, value);
    return *this;
}

CacheWriter& CacheWriter::add(const std::string& text) {
    add(std::uint64_t(text.size()));
    append(text.data(), text.size());
    return *this;
}

CacheWriter& CacheWriter::add(const CacheBytes& data) {
    add(std::uint64_t(data.size()));
    append(data.data(), data.size());
    return *this;
}

void CacheWriter::append(const void* data, std::size_t size) {
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), first, first + size);
}

bool CacheReader::read(std::uint64_t& value) {
    if (bytes.size() - position < 8) return false;
    value = getU64(bytes.data() + position);
    position += 8;
    return true;
}

bool CacheReader::read(std::string& text) {
    std::uint64_t size = 0;
    if (!read(size) || size > bytes.size() - position) return false;
    text.assign(reinterpret_cast<const char*>(bytes.data() + position), std::size_t(size));
    position += std::size_t(size);
    return true;
}

bool CacheReader::read(CacheBytes& data) {
    std::uint64_t size = 0;
    if (!read(size) || size > bytes.size() - position) return false;
    data.assign(bytes.begin() + std::ptrdiff_t(position), bytes.begin() + std::ptrdiff_t(position + size));
    position += std::size_t(size);
    return true;
}

}  // namespace platform
