// The persistent cache's own rules: entries of a kind stay below the limits on their number and
// their bytes, the entries in use are the ones kept, and what is not an entry is never read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "../temporary_cache_home.h"
#include "common/disk_cache.h"

namespace {

using platform::CacheBytes;
using platform::DiskCache;

CacheBytes bytesOf(const std::string& text) { return CacheBytes(text.begin(), text.end()); }

TEST(DiskCache, AKindKeepsItsRecentlyUsedEntriesWithinTheLimit) {
    TemporaryCacheHome cacheHome;
    const std::optional<DiskCache> cache = DiskCache::open("limit-test");
    ASSERT_TRUE(cache);
    const std::size_t stored = DiskCache::kMaxEntries + 8;
    for (std::size_t i = 0; i < stored; ++i) {
        // The first entry is read before every store, so it stays the most recently used.
        if (i > 0) EXPECT_TRUE(cache->load(bytesOf("key 0"))) << "after " << i << " stores";
        cache->store(bytesOf("key " + std::to_string(i)), bytesOf("payload " + std::to_string(i)));
    }
    EXPECT_LE(cacheHome.entries("limit-test").size(), DiskCache::kMaxEntries);
    const std::string last = std::to_string(stored - 1);
    EXPECT_EQ(cache->load(bytesOf("key " + last)), bytesOf("payload " + last));
    EXPECT_FALSE(cache->load(bytesOf("key 1"))) << "the least recently used entry was kept";
}

TEST(DiskCache, AKindKeepsWithinItsBytesAndRefusesEntriesLargerThanOne) {
    TemporaryCacheHome cacheHome;
    const std::optional<DiskCache> cache = DiskCache::open("bytes-test");
    ASSERT_TRUE(cache);
    const CacheBytes large(DiskCache::kMaxEntryBytes / 2, 0x5a);
    const std::size_t stored = 2 * DiskCache::kMaxBytes / large.size();
    for (std::size_t i = 0; i < stored; ++i) cache->store(bytesOf("key " + std::to_string(i)), large);
    std::uintmax_t total = 0;
    for (const std::string& entry : cacheHome.entries("bytes-test")) total += std::filesystem::file_size(entry);
    EXPECT_LE(total, DiskCache::kMaxBytes);
    EXPECT_EQ(cache->load(bytesOf("key " + std::to_string(stored - 1))), large);

    cache->store(bytesOf("too large"), CacheBytes(DiskCache::kMaxEntryBytes, 1));
    EXPECT_FALSE(cache->load(bytesOf("too large")));
}

TEST(DiskCache, AnEntryThatIsNotARegularFileIsNotRead) {
    TemporaryCacheHome cacheHome;
    const std::optional<DiskCache> cache = DiskCache::open("fifo-test");
    ASSERT_TRUE(cache);
    cache->store(bytesOf("key"), bytesOf("payload"));
    const std::string path = cache->entryPath(bytesOf("key"));
    std::filesystem::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(cache->load(bytesOf("key")));
}

}  // namespace
