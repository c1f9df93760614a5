// The bound on macro expansion the compiler checks before its front end reads a source: what
// passes it fails at once with the line it passed it on, through D3DCompile too, while what
// real shaders do with macros, and expansions in lines the preprocessor drops, pass.
#include <d3dcompiler.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/com_object.h"
#include "hlsl/macro_expansion.h"

namespace platform::hlsl {
namespace {

// "#define M0 x" and "#define Mn M(n-1) M(n-1)": Mlevels expands to 2^levels tokens.
std::string doubling(int levels) {
    std::string source = "#define M0 x\n";
    for (int i = 1; i <= levels; ++i) {
        source += "#define M" + std::to_string(i) + " M" + std::to_string(i - 1) + " M" + std::to_string(i - 1) + "\n";
    }
    return source;
}

// Files by name; every query's depth is what a front end would pass.
class Files : public IncludeResolver {
public:
    explicit Files(std::map<std::string, std::string> files) : files(std::move(files)) {}
    IncludeAnswer resolve(const IncludeQuery& query) override {
        ++queries;
        IncludeAnswer answer;
        const auto found = files.find(query.name);
        answer.found = found != files.end();
        if (answer.found) {
            answer.text = found->second;
            answer.includedName = query.name;
        }
        return answer;
    }
    std::map<std::string, std::string> files;
    int queries = 0;
};

// The line the message names, 0 when there is none.
int lineOf(const std::string& message) {
    const std::size_t colon = message.find("shader.hlsl:");
    return colon == std::string::npos ? 0 : std::stoi(message.substr(colon + 12));
}

TEST(MacroExpansion, ExpansionsPastTheBoundFailOnTheLineThatAsksForThem) {
    const std::string recursive = "#define F0(x) x x\n#define F1(x) F0(F0(x))\n#define F2(x) F1(F1(x))\n"
                                  "#define F3(x) F2(F2(x))\n#define F4(x) F3(F3(x))\n#define F5(x) F4(F4(x))\n";
    // P0 doubles the token's text; Pn applies it 2^n times.
    const std::string pasting = "#define CAT(a, b) a##b\n#define XCAT(a, b) CAT(a, b)\n#define P0(x) XCAT(x, x)\n"
                                "#define P1(x) P0(P0(x))\n#define P2(x) P1(P1(x))\n#define P3(x) P2(P2(x))\n"
                                "#define P4(x) P3(P3(x))\n#define P5(x) P4(P4(x))\n";
    std::string chain;
    for (int i = 0; i < 2000; ++i) chain += "#define C" + std::to_string(i) + " C" + std::to_string(i + 1) + "\n";
    const struct {
        const char* name;
        std::string preamble;
        std::string source;
        int line;  // 0: within the bound
    } cases[] = {
        {"2^30 tokens of object-like macros", "", doubling(30) + "float M30;\n", 32},
        {"2^18 tokens: within the bound", "", doubling(18) + "float M18;\n", 0},
        {"function-like macros nested in their arguments", "", recursive + "\nfloat F5(y);\n", 8},
        {"a token pasted to itself 2^32 times", "", pasting + "float P5(ab);\n", 9},
        {"a token pasted to itself 2^16 times", "", pasting + "float P4(ab);\n", 0},
        {"the request's defines", doubling(30), "float a;\nfloat M30;\n", 2},
        {"a chain of macros nested past the bound", "", chain + "float C0;\n", 2001},
        {"2^30 tokens in a line the preprocessor drops", "",
         doubling(30) + "#if 0\nfloat M30;\n#elif defined(NOT_DEFINED) || M0 + 1 > 2\nfloat M30;\n#endif\n", 0},
        {"2^30 tokens after an #ifdef that holds", "", doubling(30) + "#ifdef M30\nfloat M30;\n#endif\n", 33},
        {"a condition that cannot be evaluated counts as true", "", doubling(30) + "#if f(1)\nfloat M30;\n#endif\n", 33},
        {"macros naming themselves and each other", "", "#define A A B\n#define B A\nfloat A;\nfloat B;\n", 0},
        {"arguments across lines, # and ##", "",
         "#define JOIN(a, b) a##b\n#define TEXT(a) #a\n#define ADD(a, b) ((a) + (b))\n"
         "float JOIN(va, lue) = ADD(1,\n 2);\nstring s = TEXT(x y);\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CompileRequest request;
        request.source = c.source;
        request.sourceName = "shader.hlsl";
        const std::string error = macroExpansionError(request, c.preamble, nullptr);
        EXPECT_EQ(lineOf(error), c.line) << error;
        EXPECT_EQ(error.empty(), c.line == 0) << error;
    }
}

TEST(MacroExpansion, IncludedFilesAreWalkedAndOpenedOnceForTheFrontEnd) {
    Files files({{"bomb.hlsli", doubling(30)}, {"use.hlsli", "float M30;\n"}});
    CachingIncludeResolver cached(&files);
    CompileRequest request;
    request.sourceName = "shader.hlsl";
    request.source = "#include \"bomb.hlsli\"\nfloat a;\n#include \"use.hlsli\"\n";
    const std::string error = macroExpansionError(request, "", &cached);
    EXPECT_NE(error.find("use.hlsli:1:"), std::string::npos) << error;
    // The front end asks again for what the walk opened: the answers come from memory.
    EXPECT_TRUE(cached.resolve({"bomb.hlsli", "shader.hlsl", false, 1}).found);
    EXPECT_TRUE(cached.resolve({"use.hlsli", "shader.hlsl", false, 1}).found);
    EXPECT_EQ(files.queries, 2);
}

TEST(MacroExpansion, D3DCompileFailsWithAnErrorBlob) {
    const std::string source = doubling(30) + "float M30;\nfloat4 main() : SV_Target { return 1; }\n";
    ID3DBlob* code = nullptr;
    ID3DBlob* errors = nullptr;
    EXPECT_EQ(D3DCompile(source.data(), source.size(), "shader.hlsl", nullptr, nullptr, "main", "ps_5_0", 0, 0, &code,
                         &errors),
              E_FAIL);
    EXPECT_EQ(code, nullptr);
    ASSERT_NE(errors, nullptr);
    const ComRef<ID3DBlob> owned = ComRef<ID3DBlob>::adopt(errors);
    const std::string messages = static_cast<const char*>(errors->GetBufferPointer());
    EXPECT_NE(messages.find("shader.hlsl(32): error"), std::string::npos) << messages;

    ID3DBlob* text = nullptr;
    errors = nullptr;
    EXPECT_EQ(D3DPreprocess(source.data(), source.size(), "shader.hlsl", nullptr, nullptr, &text, &errors), E_FAIL);
    EXPECT_EQ(text, nullptr);
    ASSERT_NE(errors, nullptr);
    ComRef<ID3DBlob>::adopt(errors);
}

}  // namespace
}  // namespace platform::hlsl
