// The rewrites of HLSL that fxc accepts and the front end does not: each leaves every line where
// it was, touches nothing in comments, and an error after a rewritten construct names its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "compile_helpers.h"
#include "hlsl/source_rewrites.h"

namespace platform::hlsl {
namespace {

// Runs of spaces as one, and none at the end of a line: the rewrites blank what they remove.
std::string squeezed(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == ' ' && (out.empty() || out.back() == ' ' || out.back() == '\n')) continue;
        if (c == '\n' && !out.empty() && out.back() == ' ') out.pop_back();
        out += c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

TEST(SourceRewrites, ConstructsAreRewrittenInPlace) {
    const struct {
        const char* name;
        const char* source;
        const char* rewritten;
    } cases[] = {
        {"unsigned int", "unsigned int a; unsigned\nint b; unsigned c;", "uint a; uint\n b; uint c;"},
        {"a comment is left alone", "// unsigned int\n/* BlendState B {}; */", "// unsigned int\n/* BlendState B {}; */"},
        {"a state object", "BlendState B { BlendEnable[0] = FALSE;\n};\nfloat x;",
         "                                      \n  \nfloat x;"},
        {"a technique", "technique11 T { pass P {\n SetPixelShader(CompileShader(ps_5_0, main())); } }\nfloat x;",
         "                         \n                                                        \nfloat x;"},
        {"a static array in a cbuffer", "cbuffer C {\n float4 t;\n static const float k[2] = {1,\n 2};\n};\n",
         "cbuffer C {\n float4 t;\n                              \n   \n}; static const float k[2] = {1,  2};\n"},
        {"an array cast", "uint a[2] = (uint[2])uint2(1,\n 2);", "uint a[2] = { (uint2(1,  2))[0], (uint2(1,  2))[1] }\n;"},
        {"a parameter named like a state object", "void f(BlendState b) {}", "void f(BlendState b) {}"},
    };
    for (const auto& c : cases) {
        const std::string rewritten = rewriteForFrontEnd(c.source);
        EXPECT_EQ(squeezed(rewritten), squeezed(c.rewritten)) << c.name;
        EXPECT_EQ(std::count(rewritten.begin(), rewritten.end(), '\n'),
                  std::count(c.source, c.source + std::strlen(c.source), '\n'))
            << c.name;
    }
}

TEST(SourceRewrites, ErrorsAfterARewriteNameTheirOwnLine) {
    const CompileResult result = testing::compile(ShaderStage::Pixel, R"(technique11 T {
    pass P { SetPixelShader(CompileShader(ps_5_0, main())); }
}
cbuffer C { float4 t; static const float k[2] = { 1,
    2 }; };
float4 main() : SV_Target { return undeclared; }
)");
    EXPECT_FALSE(result.shader);
    EXPECT_NE(result.messages.find("test.hlsl(6)"), std::string::npos) << result.messages;
}

}  // namespace
}  // namespace platform::hlsl
