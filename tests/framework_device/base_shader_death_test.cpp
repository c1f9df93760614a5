// A stage loader given an unusable file name or an unreadable file shows its message and ends
// the process with exit status 0. The message boxes are answered by the test hook, which writes
// each one to standard error for the death test to match.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include "common/wide_string.h"
#include "stage_test_shader.h"
#include "win32/test_hooks.h"

namespace {

const HWND kOwnerWindow = reinterpret_cast<HWND>(std::uintptr_t(0x5eed));

std::string describeMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type) {
    const std::string ownerName = owner == kOwnerWindow ? "window" : owner ? "other" : "none";
    return "MessageBoxW owner=" + ownerName + " caption=[" + platform::utf8FromWide(caption.c_str()) + "] text=[" +
           platform::utf8FromWide(text.c_str()) + "] type=" + std::to_string(type);
}

void reportMessageBoxesOnStandardError() {
    platform::win32::setMessageBoxInterceptor([](const platform::win32::MessageBoxCall& call) {
        std::fprintf(stderr, "%s\n", describeMessageBox(call.owner, call.text, call.caption, call.type).c_str());
        return IDOK;
    });
}

struct StageMessages {
    const char* stage;
    StageLoader load;
    const wchar_t* missingDot;
    const wchar_t* wrongExtension;
    const wchar_t* unreadableCaption;
};

const StageMessages kStages[] = {
    {"vertex", &StageTestShader::loadVertexStage, L"Error finding vertex shader file",
     L"Incorrect vertex shader file type", L"File ERROR"},
    {"colour_vertex", &StageTestShader::loadColourVertexStage, L"Error finding vertex shader file",
     L"Incorrect vertex shader file type", L"File ERROR"},
    {"texture_vertex", &StageTestShader::loadTextureVertexStage, L"Error finding vertex shader file",
     L"Incorrect vertex shader file type", L"File ERROR"},
    {"pixel", &StageTestShader::loadPixelStage, L"Error finding pixel shader file",
     L"Incorrect pixel shader file type", L"File not found"},
    {"hull", &StageTestShader::loadHullStage, L"Error finding hull shader file", L"Incorrect hull shader file type",
     L"File not found"},
    {"domain", &StageTestShader::loadDomainStage, L"Error finding domain shader file",
     L"Incorrect vertex domain file type", L"File not found"},
    {"geometry", &StageTestShader::loadGeometryStage, L"Error finding geometry shader file",
     L"Incorrect geometry shader file type", L"File not found"},
};

void PrintTo(const StageMessages& stage, std::ostream* out) { *out << stage.stage << " stage"; }

class StageLoaderDeathTest : public testing::TestWithParam<StageMessages> {
protected:
    // The child re-runs the test from its start rather than forking a process whose other
    // threads (the software rasteriser's, from earlier tests) would not survive the fork.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(StageLoaderDeathTest, UnusableNameOrUnreadableFileShowsItsMessageAndExitsWithStatus0) {
    const StageMessages& stage = GetParam();
    ASSERT_FALSE(std::filesystem::exists("missing_vs.cso"));
    const struct {
        const wchar_t* file;
        std::string expectedMessage;
    } cases[] = {
        {L"Basic_vs", describeMessageBox(kOwnerWindow, stage.missingDot, L"ERROR", MB_OK)},
        {L"Basic_vs.CSO", describeMessageBox(kOwnerWindow, stage.wrongExtension, L"ERROR", MB_OK)},
        {L"Basic_vs.csox", describeMessageBox(kOwnerWindow, stage.wrongExtension, L"ERROR", MB_OK)},
        {L"Basic_vs.cs", describeMessageBox(kOwnerWindow, stage.wrongExtension, L"ERROR", MB_OK)},
        {L"old.set/Basic_vs", describeMessageBox(kOwnerWindow, stage.wrongExtension, L"ERROR", MB_OK)},
        // The text of this one is the file name as given, and it has no owner.
        {L"missing_vs.cso", describeMessageBox(nullptr, L"missing_vs.cso", stage.unreadableCaption, MB_OK)},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(
            {
                reportMessageBoxesOnStandardError();
                StageTestShader shader(nullptr, kOwnerWindow);
                (shader.*stage.load)(c.file);
            },
            testing::ExitedWithCode(0), testing::HasSubstr(c.expectedMessage))
            << platform::utf8FromWide(c.file);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStage, StageLoaderDeathTest, testing::ValuesIn(kStages),
                         [](const testing::TestParamInfo<StageMessages>& info) { return info.param.stage; });

}  // namespace
