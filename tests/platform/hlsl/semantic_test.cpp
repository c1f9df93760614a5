#include <gtest/gtest.h>

#include "hlsl/semantic.h"

namespace platform::hlsl {
namespace {

TEST(Semantic, SplitsTheIndexAndIgnoresCase) {
    const struct {
        const char* text;
        const char* name;
        std::uint32_t index;
    } cases[] = {
        {"TEXCOORD0", "TEXCOORD", 0}, {"texcoord12", "TEXCOORD", 12}, {"SV_Target", "SV_TARGET", 0},
        {"SV_Target3", "SV_TARGET", 3}, {"NORMAL", "NORMAL", 0},      {"WORLD_POS1", "WORLD_POS", 1},
    };
    for (const auto& c : cases) {
        const Semantic semantic = parseSemantic(c.text);
        EXPECT_EQ(semantic.name, c.name) << c.text;
        EXPECT_EQ(semantic.index, c.index) << c.text;
    }
}

SignatureElement varying(const char* name, std::uint32_t index, std::uint32_t locations = 1) {
    SignatureElement element;
    element.semanticName = name;
    element.semanticIndex = index;
    element.componentCount = 4;
    element.locationCount = locations;
    return element;
}

TEST(Semantic, LocationsFollowTheSemanticsNotTheDeclarationOrder) {
    const std::vector<SignatureElement> vertexOutputs = {varying("TEXCOORD", 0), varying("NORMAL", 0)};
    const std::vector<SignatureElement> pixelInputs = {varying("NORMAL", 0), varying("TEXCOORD", 0)};
    EXPECT_EQ(boundaryLocationDefinitions(VaryingDirection::Output, vertexOutputs, pixelInputs),
              boundaryLocationDefinitions(VaryingDirection::Output, pixelInputs, vertexOutputs));
    EXPECT_EQ(boundaryLocationDefinitions(VaryingDirection::Output, vertexOutputs, pixelInputs),
              "#define LOCATION_OUT_NORMAL_0 0\n#define LOCATION_OUT_TEXCOORD_0 1\n");
    // The downstream stage's input macros get the same numbers.
    EXPECT_EQ(boundaryLocationDefinitions(VaryingDirection::Input, vertexOutputs, pixelInputs),
              "#define LOCATION_IN_NORMAL_0 0\n#define LOCATION_IN_TEXCOORD_0 1\n");
}

TEST(Semantic, WideVaryingsTakeSeveralLocationsAndSystemValuesNone) {
    SignatureElement position = varying("SV_POSITION", 0);
    position.systemValue = true;
    const std::vector<SignatureElement> outputs = {varying("A", 0, 4), position, varying("B", 0), varying("A", 1)};
    EXPECT_EQ(boundaryLocationDefinitions(VaryingDirection::Output, outputs, {}),
              "#define LOCATION_OUT_A_0 0\n#define LOCATION_OUT_A_1 4\n#define LOCATION_OUT_B_0 5\n");
}

// A semantic written by the upstream stage and not read downstream, or the reverse, still has
// its own location; semantics of other boundaries take none.
TEST(Semantic, EachBoundaryIsNumberedFromItsOwnSemantics) {
    const std::vector<SignatureElement> outputs = {varying("WRITTEN", 0), varying("SHARED", 0)};
    const std::vector<SignatureElement> inputs = {varying("SHARED", 0), varying("READ", 0, 2)};
    EXPECT_EQ(boundaryLocationDefinitions(VaryingDirection::Input, outputs, inputs),
              "#define LOCATION_IN_READ_0 0\n#define LOCATION_IN_SHARED_0 2\n#define LOCATION_IN_WRITTEN_0 3\n");
    const std::vector<SignatureElement> nextInputs = {varying("LATER", 5)};
    EXPECT_EQ(boundaryLocationDefinitions(VaryingDirection::Input, {}, nextInputs), "#define LOCATION_IN_LATER_5 0\n");
}

}  // namespace
}  // namespace platform::hlsl
