#include <gtest/gtest.h>

#include "hlsl/varying_widths.h"

namespace platform::hlsl {
namespace {

SignatureElement element(const char* name, std::uint32_t index, std::uint32_t components, std::uint32_t locations = 1) {
    SignatureElement e;
    e.semanticName = name;
    e.semanticIndex = index;
    e.componentCount = components;
    e.locationCount = locations;
    return e;
}

TEST(VaryingWidths, NarrowerSideTakesTheWiderTypeAndReadsItsOwnComponents) {
    const struct {
        const char* name;
        VaryingDirection direction;
        SignatureElement own, other;
        const char* glsl;
        const char* expected;
    } cases[] = {
        {"a scalar input read whole", VaryingDirection::Input, element("TEXCOORD", 1, 1), element("TEXCOORD", 1, 4),
         "layout(location = LOCATION_IN_TEXCOORD_1) flat in float v1;\nvoid main() { o.z = v1; o.w = -v1*v1; }\n",
         "layout(location = LOCATION_IN_TEXCOORD_1) flat in vec4 v1;\nvoid main() { o.z = v1.x; o.w = -v1.x*v1.x; }\n"},
        {"component selections and indices stay", VaryingDirection::Input, element("COLOR", 0, 2), element("COLOR", 0, 3),
         "layout(location = LOCATION_IN_COLOR_0) in vec2 v1;\nvoid main() { o = vec2(v1.y, v1[i]) + v1; }\n",
         "layout(location = LOCATION_IN_COLOR_0) in vec3 v1;\nvoid main() { o = vec2(v1.y, v1[i]) + v1.xy; }\n"},
        {"an arrayed input's elements", VaryingDirection::Input, element("A", 0, 3), element("A", 0, 4),
         "layout(location = LOCATION_IN_A_0) in ivec3 v1[3];\nvoid main() { x = v1[a[1]] + v1[2].zzz; }\n",
         "layout(location = LOCATION_IN_A_0) in ivec4 v1[3];\nvoid main() { x = v1[a[1]].xyz + v1[2].zzz; }\n"},
        {"an output written whole", VaryingDirection::Output, element("TEXCOORD", 0, 2), element("TEXCOORD", 0, 4),
         "layout(location = LOCATION_OUT_TEXCOORD_0) patch out uvec2 out_TEXCOORD_0;\nvoid main() { out_TEXCOORD_0 = u; }\n"
         "// transform feedback: out_TEXCOORD_0\n",
         "layout(location = LOCATION_OUT_TEXCOORD_0) patch out uvec4 out_TEXCOORD_0;\nvoid main() { out_TEXCOORD_0.xy = u; }\n"
         "// transform feedback: out_TEXCOORD_0\n"},
        {"names that contain it, members and directives are other names", VaryingDirection::Input,
         element("T", 0, 1), element("T", 0, 2),
         "#define v1x v1\nlayout(location = LOCATION_IN_T_0) in float v1;\nvoid main() { s.v1 = v10 + v1; }\n",
         "#define v1x v1\nlayout(location = LOCATION_IN_T_0) in vec2 v1;\nvoid main() { s.v1 = v10 + v1.x; }\n"},
        {"a wider or equal side is left", VaryingDirection::Input, element("T", 0, 4), element("T", 0, 2),
         "layout(location = LOCATION_IN_T_0) in vec4 v1;\nvoid main() { o = v1; }\n",
         "layout(location = LOCATION_IN_T_0) in vec4 v1;\nvoid main() { o = v1; }\n"},
        {"another semantic is no counterpart", VaryingDirection::Input, element("T", 0, 1), element("T", 1, 4),
         "layout(location = LOCATION_IN_T_0) in float v1;\nvoid main() { o = v1; }\n",
         "layout(location = LOCATION_IN_T_0) in float v1;\nvoid main() { o = v1; }\n"},
        {"several locations are left", VaryingDirection::Output, element("M", 0, 2, 2), element("M", 0, 4, 2),
         "layout(location = LOCATION_OUT_M_0) out vec2 out_M_0[2];\nvoid main() { out_M_0[0] = u; }\n",
         "layout(location = LOCATION_OUT_M_0) out vec2 out_M_0[2];\nvoid main() { out_M_0[0] = u; }\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withVaryingsWidened(c.glsl, c.direction, {c.own}, {c.other}), c.expected) << c.name;
    }
}

TEST(VaryingWidths, SystemValuesAreNotRetyped) {
    SignatureElement position = element("SV_POSITION", 0, 2);
    position.systemValue = true;
    SignatureElement written = element("SV_POSITION", 0, 4);
    written.systemValue = true;
    const std::string glsl = "layout(location = LOCATION_IN_SV_POSITION_0) in vec2 v0;\nvoid main() { o = v0; }\n";
    EXPECT_EQ(withVaryingsWidened(glsl, VaryingDirection::Input, {position}, {written}), glsl);
}

}  // namespace
}  // namespace platform::hlsl
