// The persistent cache's own rules: entries of a kind stay below the limit, and the entries in
// use are the ones kept.
#include <gtest/gtest.h>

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

}  // namespace
