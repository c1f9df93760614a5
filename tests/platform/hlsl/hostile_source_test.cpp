// Sources, entry points, defines and includes that once crashed the compiler, exhausted its
// memory or hung it: each ends in S_OK, or in E_FAIL with an error blob, and the compiler keeps
// working afterwards, on any thread and on several at once.
#include <d3dcompiler.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/com_object.h"
#include "../temporary_cache_home.h"

namespace {

using platform::ComRef;

constexpr const char* kValidPixelShader = "float4 main() : SV_Target { return float4(1, 0, 0, 1); }\n";

std::string nested(int depth) {
    return "float4 main() : SV_Target { return " + std::string(depth, '(') + "1" + std::string(depth, ')') + "; }\n";
}

// #define M0 x / #define Mn M(n-1) M(n-1): Mlevels expands to 2^levels tokens.
std::string doublingMacros(int levels) {
    std::string source = "#define M0 x\n";
    for (int i = 1; i <= levels; ++i) {
        source += "#define M" + std::to_string(i) + " M" + std::to_string(i - 1) + " M" + std::to_string(i - 1) + "\n";
    }
    return source + "float M" + std::to_string(levels) + ";\n" + kValidPixelShader;
}

std::string sourceFile(const std::string& relative) {
    const char* root = std::getenv("ENGINE_SOURCE_DIR");
    std::ifstream file(std::string(root ? root : ".") + "/" + relative);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// An ID3DInclude whose every file includes itself again.
class SelfIncluding : public ID3DInclude {
public:
    HRESULT STDMETHODCALLTYPE Open(D3D_INCLUDE_TYPE, LPCSTR, LPCVOID, LPCVOID* data, UINT* size) override {
        *data = kText;
        *size = sizeof kText - 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Close(LPCVOID) override { return S_OK; }

private:
    static constexpr char kText[] = "#include \"again.hlsli\"\nfloat4 padding;\n";
};

struct Outcome {
    HRESULT result;
    std::string errors;
};

Outcome compile(const std::string& source, const char* entry, const char* target,
                const D3D_SHADER_MACRO* defines = nullptr, ID3DInclude* include = nullptr) {
    ID3DBlob* code = nullptr;
    ID3DBlob* errors = nullptr;
    const HRESULT result =
        D3DCompile(source.data(), source.size(), "hostile.hlsl", defines, include, entry, target, 0, 0, &code, &errors);
    ComRef<ID3DBlob> codeRef = ComRef<ID3DBlob>::adopt(code);
    ComRef<ID3DBlob> errorRef = ComRef<ID3DBlob>::adopt(errors);
    EXPECT_EQ(result == S_OK, code != nullptr);
    return {result, errors ? std::string(static_cast<const char*>(errors->GetBufferPointer())) : std::string()};
}

class HostileSourceTest : public ::testing::Test {
protected:
    // Every case compiles afresh, not from an earlier run's cache.
    void SetUp() override { cacheHome.turnCachesOff(); }

    TemporaryCacheHome cacheHome;
};

struct HostileCase {
    const char* name;
    std::function<Outcome()> run;
    bool fails = false;  // nothing of it may compile
};

std::vector<HostileCase> hostileCases(const std::string& scratch) {
    static SelfIncluding selfIncluding;
    return {
        {"a lone keyword", [] { return compile("in", "main", "ps_5_0"); }},
        {"an unfinished array parameter", [] { return compile("float a(float[", "main", "ps_5_0"); }},
        {"an unnamed parameter", [] { return compile("void main(int){}", "main", "vs_5_0"); }},
        {"a helper as geometry entry point",
         [] { return compile(sourceFile("shaders/Tree_gs.hlsl"), "emitRow", "gs_5_0"); }},
        {"a source without its entry point", [] { return compile("float4 other() : SV_Target { return 1; }",
                                                                 "main", "ps_5_0"); }, true},
        {"5,000 nested parentheses", [] { return compile(nested(5000), "main", "ps_5_0"); }},
        {"100,000 nested parentheses", [] { return compile(nested(100000), "main", "ps_5_0"); }},
        {"a 2^30 macro expansion", [] { return compile(doublingMacros(30), "main", "ps_5_0"); }},
        {"an include handler that includes itself",
         [] { return compile("#include \"first.hlsli\"\n" + std::string(kValidPixelShader), "main", "ps_5_0",
                             nullptr, &selfIncluding); }, true},
        {"an include of /dev/zero",
         [] { return compile("#include \"/dev/zero\"\n", "main", "ps_5_0", nullptr,
                             D3D_COMPILE_STANDARD_FILE_INCLUDE); }, true},
        {"an include of a FIFO",
         [scratch] { return compile("#include \"" + scratch + "/fifo\"\n", "main", "ps_5_0", nullptr,
                                    D3D_COMPILE_STANDARD_FILE_INCLUDE); }, true},
        {"an include of a directory",
         [scratch] { return compile("#include \"" + scratch + "\"\n", "main", "ps_5_0", nullptr,
                                    D3D_COMPILE_STANDARD_FILE_INCLUDE); }, true},
    };
}

void expectAnswered(const HostileCase& hostile, const Outcome& outcome) {
    EXPECT_TRUE(outcome.result == S_OK || outcome.result == E_FAIL) << hostile.name << ": " << std::hex << outcome.result;
    if (hostile.fails) {
        EXPECT_EQ(outcome.result, E_FAIL) << hostile.name;
    }
    if (outcome.result == E_FAIL) {
        EXPECT_NE(outcome.errors.find("error"), std::string::npos) << hostile.name;
    }
}

std::string scratchFolder() {
    char folder[] = "/tmp/hostile-source.XXXXXX";
    EXPECT_NE(mkdtemp(folder), nullptr);
    EXPECT_EQ(mkfifo((std::string(folder) + "/fifo").c_str(), 0600), 0);
    return folder;
}

TEST_F(HostileSourceTest, EveryInputEndsInAnAnswerAndTheCompilerKeepsWorking) {
    const std::string scratch = scratchFolder();
    for (const HostileCase& hostile : hostileCases(scratch)) {
        expectAnswered(hostile, hostile.run());
        EXPECT_EQ(compile(kValidPixelShader, "main", "ps_5_0").result, S_OK) << "after " << hostile.name;
    }
    std::remove((scratch + "/fifo").c_str());
    rmdir(scratch.c_str());
}

TEST_F(HostileSourceTest, ALoaderThreadWithASmallStackSurvivesDeepNesting) {
    Outcome outcome{};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 1 << 20);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* into) -> void* {
                      *static_cast<Outcome*>(into) = compile(nested(600), "main", "ps_5_0");
                      return nullptr;
                  },
                  &outcome),
              0);
    pthread_join(thread, nullptr);
    EXPECT_EQ(outcome.result, S_OK) << outcome.errors;
}

TEST_F(HostileSourceTest, ConcurrentCompilesOfHostileAndValidSourcesEachGetTheirOwnAnswer) {
    const std::string scratch = scratchFolder();
    const std::vector<HostileCase> cases = hostileCases(scratch);
    std::vector<std::thread> threads;
    std::vector<HRESULT> valid(cases.size(), E_FAIL);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        threads.emplace_back([&, i] {
            expectAnswered(cases[i], cases[i].run());
            valid[i] = compile(kValidPixelShader, "main", "ps_5_0").result;
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(valid[i], S_OK) << "beside " << cases[i].name;
    std::remove((scratch + "/fifo").c_str());
    rmdir(scratch.c_str());
}

TEST_F(HostileSourceTest, ADefineCannotInjectLines) {
    const D3D_SHADER_MACRO defines[] = {{"COLOUR", "1\n#error injected"}, {nullptr, nullptr}};
    const Outcome outcome = compile(kValidPixelShader, "main", "ps_5_0", defines);
    EXPECT_EQ(outcome.result, S_OK) << outcome.errors;
    const D3D_SHADER_MACRO continued[] = {{"A", "1 \\"}, {"B", "#error joined"}, {nullptr, nullptr}};
    EXPECT_EQ(compile(kValidPixelShader, "main", "ps_5_0", continued).result, S_OK);
}

}  // namespace

namespace {

// A program whose front end is not installed gets an error that says so, not a crash. The check
// runs in a process of its own, which looks for the front end afresh.
TEST(MissingFrontEnd, CompilesFailWithAnErrorThatNamesIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("TESSERA_HLSL_FRONT_END", "/nonexistent/tessera-hlsl-front-end", 1);
            setenv("D3D11_GL_SHADER_CACHE", "0", 1);
            const Outcome outcome = compile(kValidPixelShader, "main", "ps_5_0");
            std::exit(outcome.result == E_FAIL && outcome.errors.find("tessera-hlsl-front-end") != std::string::npos
                          ? 0
                          : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
