#include <gtest/gtest.h>

#include <d3dcompiler.h>

#include <cstdio>
#include <fstream>

#include "header_output.h"
#include "options.h"

namespace fxc {
namespace {

std::optional<Options> parse(std::vector<std::string> arguments, std::string* error = nullptr) {
    std::string message;
    std::optional<Options> options = parseOptions(arguments, message);
    if (error) *error = message;
    return options;
}

TEST(FxcOptions, ValuesMayBeAttachedOrSeparateAfterSlashOrDash) {
    const std::vector<std::vector<std::string>> spellings = {
        {"/T", "ps_5_0", "/E", "PS", "/Fo", "out.cso", "/Vn", "g_pixel", "/D", "RED=1", "/I", "inc", "in.hlsl"},
        {"-Tps_5_0", "-EPS", "-Foout.cso", "-Vng_pixel", "-DRED=1", "-Iinc", "in.hlsl"},
        {"in.hlsl", "/Tps_5_0", "-E", "PS", "/Fo", "out.cso", "-Vn", "g_pixel", "/DRED=1", "-I", "inc"},
    };
    for (const auto& arguments : spellings) {
        const std::optional<Options> options = parse(arguments);
        ASSERT_TRUE(options) << arguments[0];
        EXPECT_EQ(options->input, "in.hlsl");
        EXPECT_EQ(options->profile, "ps_5_0");
        EXPECT_EQ(options->entryPoint, "PS");
        EXPECT_EQ(options->objectFile, "out.cso");
        EXPECT_EQ(options->variableName, "g_pixel");
        ASSERT_EQ(options->defines.size(), 1u);
        EXPECT_EQ(options->defines[0], (std::pair<std::string, std::string>{"RED", "1"}));
        EXPECT_EQ(options->includeDirectories, std::vector<std::string>{"inc"});
    }
}

TEST(FxcOptions, SwitchesSetTheirCompileFlags) {
    const struct {
        const char* option;
        std::uint32_t flags;
    } cases[] = {
        {"/Od", D3DCOMPILE_SKIP_OPTIMIZATION},       {"-O0", D3DCOMPILE_OPTIMIZATION_LEVEL0},
        {"/O3", D3DCOMPILE_OPTIMIZATION_LEVEL3},      {"/Zi", D3DCOMPILE_DEBUG},
        {"-Zpr", D3DCOMPILE_PACK_MATRIX_ROW_MAJOR},    {"/Zpc", D3DCOMPILE_PACK_MATRIX_COLUMN_MAJOR},
        {"/Gec", D3DCOMPILE_ENABLE_BACKWARDS_COMPATIBILITY}, {"/WX", D3DCOMPILE_WARNINGS_ARE_ERRORS},
        {"/Qstrip_reflect", 0},                       {"-nologo", 0},
    };
    for (const auto& c : cases) {
        const std::optional<Options> options = parse({c.option, "/T", "vs_5_0", "in.hlsl"});
        ASSERT_TRUE(options) << c.option;
        EXPECT_EQ(options->flags, c.flags) << c.option;
    }
    const std::optional<Options> all =
        parse({"/WX", "/nologo", "/Qstrip_reflect", "-Qstrip_debug", "/Tvs_5_0", "in.hlsl"});
    ASSERT_TRUE(all);
    EXPECT_TRUE(all->warningsAreErrors);
    EXPECT_TRUE(all->noLogo);
    EXPECT_TRUE(all->stripReflection);
    EXPECT_TRUE(all->stripDebug);
    const std::optional<Options> defaults = parse({"/Tvs_5_0", "/DFLAG", "in.hlsl"});
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->entryPoint, "main");
    EXPECT_EQ(defaults->defines.at(0).second, "1");
}

TEST(FxcOptions, AnExistingFileThatStartsWithASlashIsTheInput) {
    const std::string path = ::testing::TempDir() + "Tinted_ps.hlsl";
    std::ofstream(path) << "float4 main() : SV_Target { return 1; }\n";
    ASSERT_EQ(path[0], '/');
    const std::optional<Options> options = parse({"/T", "ps_5_0", path});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->input, path);
    std::remove(path.c_str());
}

TEST(FxcOptions, RefusesWhatFxcRefuses) {
    const std::vector<std::vector<std::string>> cases = {
        {"/T", "ps_5_0"},                       // no input
        {"in.hlsl"},                            // no profile
        {"/T", "ps_5_0", "in.hlsl", "/E"},      // a value missing
        {"/Q", "/T", "ps_5_0", "in.hlsl"},      // unknown option
        {"/T", "ps_5_0", "a.hlsl", "b.hlsl"},   // two inputs
    };
    for (const auto& arguments : cases) {
        std::string error;
        EXPECT_FALSE(parse(arguments, &error)) << arguments.back();
        EXPECT_FALSE(error.empty());
    }
    // Preprocessing needs no profile.
    const std::optional<Options> preprocessing = parse({"/P", "out.txt", "in.hlsl"});
    ASSERT_TRUE(preprocessing);
    EXPECT_EQ(preprocessing->preprocessFile, "out.txt");
    const std::optional<Options> help = parse({"/?"});
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->help);
}

TEST(FxcHeader, HoldsTheBytesAsAByteArrayAfterTheListing) {
    const std::vector<std::uint8_t> blob = {68, 88, 66, 67, 0, 255, 7, 8, 9};
    const std::string text = headerText(blob, "g_main", "// listing\n");
    EXPECT_EQ(text,
              "#if 0\n// listing\n#endif\n\nconst BYTE g_main[] =\n{\n"
              "     68,  88,  66,  67,   0, 255,   7,   8,\n"
              "      9\n"
              "};\n");
}

}  // namespace
}  // namespace fxc
