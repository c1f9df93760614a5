// The persistent cache behind D3DCompile and D3DCompileFromFile: a repeated compile is served
// from it with the same bytes, anything that changes the result (included files too) misses it,
// damaged or foreign entries are ignored and replaced, and it can be turned off.
#include <d3dcompiler.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../temporary_cache_home.h"
#include "common/com_object.h"
#include "common/disk_cache.h"
#include "hlsl/container.h"

namespace {

using platform::ComRef;
using platform::DiskCache;
using platform::DiskCacheCounters;

constexpr char kShader[] =
    "float4 main(float4 position : SV_Position) : SV_Target { return float4(RED, 0.25, 0.5, 1.0); }\n"
    "float4 other(float4 position : SV_Position) : SV_Target { return float4(0.5, RED, 0.25, 1.0); }\n";
const D3D_SHADER_MACRO kRedHalf[] = {{"RED", "0.5"}, {nullptr, nullptr}};
const D3D_SHADER_MACRO kRedQuarter[] = {{"RED", "0.75"}, {nullptr, nullptr}};

std::vector<char> bytesOf(ID3DBlob* blob) {
    if (!blob) return {};
    const char* data = static_cast<const char*>(blob->GetBufferPointer());
    return std::vector<char>(data, data + blob->GetBufferSize());
}

std::string glslOf(const std::vector<char>& code) {
    const auto shader = platform::hlsl::readContainer(code.data(), code.size());
    return shader ? shader->glsl : std::string();
}

struct Compile {
    std::string source = kShader;
    const char* sourceName = "shader.hlsl";
    const D3D_SHADER_MACRO* defines = kRedHalf;
    const char* entryPoint = "main";
    const char* profile = "ps_5_0";
    UINT flags1 = 0;
};

class CompileCacheTest : public ::testing::Test {
protected:
    std::vector<char> compile(const Compile& request = Compile()) {
        ID3DBlob* code = nullptr;
        ID3DBlob* errors = nullptr;
        const HRESULT result =
            D3DCompile(request.source.data(), request.source.size(), request.sourceName, request.defines, nullptr,
                       request.entryPoint, request.profile, request.flags1, 0, &code, &errors);
        const auto ownedCode = ComRef<ID3DBlob>::adopt(code);
        const auto ownedErrors = ComRef<ID3DBlob>::adopt(errors);
        EXPECT_EQ(result, S_OK);
        return bytesOf(code);
    }

    // How the counters moved since the last call.
    DiskCacheCounters moved() {
        const DiskCacheCounters now = DiskCache::counters("hlsl");
        const DiskCacheCounters delta{now.hits - last.hits, now.misses - last.misses, now.rejected - last.rejected,
                                      now.stores - last.stores};
        last = now;
        return delta;
    }

    TemporaryCacheHome cacheHome;
    DiskCacheCounters last = DiskCache::counters("hlsl");
};

TEST_F(CompileCacheTest, ARepeatedCompileIsServedFromTheCacheWithTheSameBytes) {
    const std::vector<char> first = compile();
    DiskCacheCounters delta = moved();
    EXPECT_EQ(delta.misses, 1u);
    EXPECT_EQ(delta.stores, 1u);
    ASSERT_EQ(cacheHome.entries("hlsl").size(), 1u);

    const std::vector<char> second = compile();
    delta = moved();
    EXPECT_EQ(delta.hits, 1u);
    EXPECT_EQ(delta.stores, 0u);
    EXPECT_EQ(second, first);
}

TEST_F(CompileCacheTest, EveryInputOfTheResultIsPartOfTheKey) {
    const std::vector<char> base = compile();
    moved();
    struct Variant {
        const char* name;
        Compile request;
        bool codeDiffers;
    };
    std::vector<Variant> variants(6);
    variants[0] = {"define value", {}, true};
    variants[0].request.defines = kRedQuarter;
    variants[1] = {"entry point", {}, true};
    variants[1].request.entryPoint = "other";
    variants[2] = {"profile", {}, false};
    variants[2].request.profile = "ps_4_0";
    variants[3] = {"source name", {}, false};
    variants[3].request.sourceName = "renamed.hlsl";
    variants[4] = {"flags", {}, false};
    variants[4].request.flags1 = D3DCOMPILE_SKIP_OPTIMIZATION;
    variants[5] = {"source", {}, true};
    variants[5].request.source.replace(variants[5].request.source.find("0.25"), 4, "0.125");

    for (const Variant& variant : variants) {
        const std::vector<char> code = compile(variant.request);
        const DiskCacheCounters delta = moved();
        EXPECT_EQ(delta.hits, 0u) << variant.name;
        EXPECT_EQ(delta.stores, 1u) << variant.name;
        if (variant.codeDiffers) EXPECT_NE(glslOf(code), glslOf(base)) << variant.name;
    }
}

TEST_F(CompileCacheTest, AChangedIncludedFileIsCompiledAgain) {
    const std::string mainPath = cacheHome.folder() + "/main.hlsl";
    const std::string includePath = cacheHome.folder() + "/colour.hlsli";
    TemporaryCacheHome::writeFile(
        mainPath, "#include \"colour.hlsli\"\n"
                  "float4 main(float4 p : SV_Position) : SV_Target { return float4(GREEN, 0.0, 0.0, 1.0); }\n");
    auto writeInclude = [&](const std::string& value) {
        TemporaryCacheHome::writeFile(includePath, "#define GREEN " + value + "\n");
    };
    auto compileFile = [&] {
        const std::wstring path(mainPath.begin(), mainPath.end());
        ID3DBlob* code = nullptr;
        ID3DBlob* errors = nullptr;
        const HRESULT result = D3DCompileFromFile(path.c_str(), nullptr, D3D_COMPILE_STANDARD_FILE_INCLUDE, "main",
                                                  "ps_5_0", 0, 0, &code, &errors);
        const auto ownedCode = ComRef<ID3DBlob>::adopt(code);
        const auto ownedErrors = ComRef<ID3DBlob>::adopt(errors);
        EXPECT_EQ(result, S_OK);
        return glslOf(bytesOf(code));
    };

    writeInclude("0.375");
    const std::string first = compileFile();
    EXPECT_NE(first.find("0.375"), std::string::npos) << first;
    EXPECT_EQ(compileFile(), first);
    EXPECT_EQ(moved().hits, 1u);

    writeInclude("0.625");
    const std::string changed = compileFile();
    const DiskCacheCounters delta = moved();
    EXPECT_EQ(delta.hits, 0u);
    EXPECT_EQ(delta.rejected, 1u);
    EXPECT_EQ(delta.stores, 1u);
    EXPECT_NE(changed.find("0.625"), std::string::npos) << changed;
    EXPECT_EQ(compileFile(), changed);
    EXPECT_EQ(moved().hits, 1u);
}

TEST_F(CompileCacheTest, DamagedAndForeignEntriesAreIgnoredAndReplaced) {
    const Compile quarterRequest{kShader, "shader.hlsl", kRedQuarter};
    const std::vector<char> expected = compile();
    const std::vector<char> expectedQuarter = compile(quarterRequest);
    const std::vector<std::string> entries = cacheHome.entries("hlsl");
    ASSERT_EQ(entries.size(), 2u);

    // Each of the two entries in turn is damaged, or overwritten with the other (an entry of
    // another key under its name); both compiles must still come out right and leave sound
    // entries behind.
    for (std::size_t target = 0; target < entries.size(); ++target) {
        const std::vector<char> sound = TemporaryCacheHome::readFile(entries[target]);
        struct Damage {
            const char* name;
            std::vector<char> bytes;
        };
        std::vector<Damage> damages = {
            {"empty", {}},
            {"truncated", std::vector<char>(sound.begin(), sound.begin() + std::ptrdiff_t(sound.size() / 2))},
            {"last byte flipped", sound},
            {"other format version", sound},
            {"bad magic", sound},
            {"another key's entry", TemporaryCacheHome::readFile(entries[1 - target])}};
        damages[2].bytes.back() ^= 0x5a;
        damages[3].bytes[8] ^= 0x01;
        damages[4].bytes[0] ^= 0x20;

        for (const Damage& damage : damages) {
            TemporaryCacheHome::writeFile(entries[target], damage.bytes);
            moved();
            EXPECT_EQ(compile(), expected) << damage.name;
            EXPECT_EQ(compile(quarterRequest), expectedQuarter) << damage.name;
            const DiskCacheCounters delta = moved();
            EXPECT_EQ(delta.rejected, 1u) << damage.name;
            EXPECT_EQ(delta.stores, 1u) << damage.name;

            compile();
            compile(quarterRequest);
            EXPECT_EQ(moved().hits, 2u) << damage.name << ": the entry was not replaced";
        }
    }
}

TEST_F(CompileCacheTest, TurnedOffTheCacheNeitherReadsNorWrites) {
    cacheHome.turnCachesOff();
    const std::vector<char> first = compile();
    EXPECT_EQ(compile(), first);
    const DiskCacheCounters delta = moved();
    EXPECT_EQ(delta.hits + delta.misses + delta.stores, 0u);
    EXPECT_EQ(cacheHome.fileCount(), 0u);
}

}  // namespace
