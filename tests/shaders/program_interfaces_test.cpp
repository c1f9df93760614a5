// The programs that the wrappers put together link: the vertex stage reads only what the mesh
// vertex supplies, every later stage reads only what the stage before it writes (matched by
// semantic, with the same type), and every pixel stage but the depth pass writes render target 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "compiled_program.h"

namespace shader_programs {
namespace {

using platform::hlsl::ComponentType;
using platform::hlsl::CompiledShader;
using platform::hlsl::SignatureElement;

struct Pipeline {
    std::vector<std::string> files;  // in pipeline order, the pixel stage last
    bool writesColour;
};

void PrintTo(const Pipeline& pipeline, std::ostream* out) {
    for (const std::string& file : pipeline.files) *out << file << ' ';
}

std::vector<Pipeline> wrapperPipelines() {
    return {
        {{"Basic_vs", "uber_ps"}, true},
        {{"Basic_vs", "Basic_ps"}, true},
        {{"Tree_vs", "Tree_gs", "uber_ps"}, true},
        {{"Tree_vs", "Tree_gs", "Depth_ps"}, false},
        {{"SphereTesselation_vs", "SphereTesselation_hs", "SphereTesselation_ds", "uber_ps"}, true},
        {{"SphereTesselation_vs", "SphereTesselation_hs", "SphereTesselation_ds", "Depth_ps"}, false},
        {{"DisplacementMapShader_vs", "uber_ps"}, true},
        {{"SphereManipulationShader_vs", "uber_ps"}, true},
        {{"SphereManipulationShader_vs", "GlowCalc_ps"}, true},
        {{"Depth_vs", "Depth_ps"}, false},
        {{"HorizontalBlur_vs", "HorizontalBlur_ps"}, true},
        {{"VerticleBlur_vs", "VerticleBlur_ps"}, true},
        {{"EdgeDetection_vs", "EdgeDetection_ps"}, true},
        {{"Glow_vs", "Glow_ps"}, true},
        {{"Glow_vs", "GlowReduce_ps"}, true},
    };
}

std::string describe(const SignatureElement& element) {
    return element.semanticName + std::to_string(element.semanticIndex) + " x" + std::to_string(element.componentCount);
}

bool supplies(const std::vector<SignatureElement>& outputs, const SignatureElement& input) {
    return std::any_of(outputs.begin(), outputs.end(), [&](const SignatureElement& output) {
        return output.semanticName == input.semanticName && output.semanticIndex == input.semanticIndex &&
               output.componentCount == input.componentCount && output.componentType == input.componentType;
    });
}

SignatureElement meshAttribute(const char* semantic, std::uint32_t components) {
    SignatureElement element;
    element.semanticName = semantic;
    element.componentCount = components;
    element.componentType = ComponentType::Float;
    return element;
}

class ProgramInterfacesTest : public ::testing::TestWithParam<Pipeline> {};

TEST_P(ProgramInterfacesTest, EachStageReadsWhatTheStageBeforeWrites) {
    const Pipeline& pipeline = GetParam();
    std::vector<SignatureElement> supplied = {meshAttribute("POSITION", 3), meshAttribute("TEXCOORD", 2),
                                              meshAttribute("NORMAL", 3)};
    const CompiledShader* pixelStage = nullptr;
    std::vector<CompiledShader> programs;
    programs.reserve(pipeline.files.size());
    for (const std::string& file : pipeline.files) {
        std::optional<CompiledShader> program = readCompiledProgram(file + ".cso");
        ASSERT_TRUE(program) << file << ".cso is missing or not a valid container";
        programs.push_back(std::move(*program));
        for (const SignatureElement& input : programs.back().reflection.inputs) {
            if (input.systemValue) continue;
            EXPECT_TRUE(supplies(supplied, input)) << file << " reads " << describe(input) << ", not written before it";
        }
        supplied = programs.back().reflection.outputs;
        pixelStage = &programs.back();
    }

    const auto& outputs = pixelStage->reflection.outputs;
    const bool writesTarget0 = std::any_of(outputs.begin(), outputs.end(), [](const SignatureElement& output) {
        return output.semanticName == "SV_TARGET" && output.semanticIndex == 0 && output.componentCount == 4;
    });
    EXPECT_EQ(writesTarget0, pipeline.writesColour);
    if (!pipeline.writesColour) {
        EXPECT_TRUE(outputs.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(WrapperPipelines, ProgramInterfacesTest, ::testing::ValuesIn(wrapperPipelines()),
                         [](const ::testing::TestParamInfo<Pipeline>& info) {
                             std::string name;
                             for (const std::string& file : info.param.files) name += (name.empty() ? "" : "_") + file;
                             return name;
                         });

}  // namespace
}  // namespace shader_programs
