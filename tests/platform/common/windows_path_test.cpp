#include "common/windows_path.h"

#include <gtest/gtest.h>

#include "../scratch_current_directory.h"

namespace {

using platform::ResolvedPath;
using platform::resolveWindowsPath;
using Found = ResolvedPath::Found;

struct PathCase {
    const char* windowsPath;
    const char* hostPathBelowRoot;
    Found found;
};

class WindowsPathTest : public ::testing::Test {
protected:
    WindowsPathTest() {
        scratch.write("Media/Misc/seafloor.dds");
        scratch.write("Media/UI/Font.dds");
        scratch.write("Shaders/Common.hlsli");
    }
    ScratchCurrentDirectory scratch;
};

TEST_F(WindowsPathTest, FindsFilesWhateverTheirSpelling) {
    const PathCase cases[] = {
        {"Media/Misc/seafloor.dds", "/Media/Misc/seafloor.dds", Found::Everything},
        {"media\\misc\\SEAFLOOR.DDS", "/Media/Misc/seafloor.dds", Found::Everything},
        {"Media\\UI\\font.dds", "/Media/UI/Font.dds", Found::Everything},
        {".\\shaders\\.\\common.hlsli", "/Shaders/Common.hlsli", Found::Everything},
        {"Media\\Misc\\..\\UI\\\\Font.dds", "/Media/UI/Font.dds", Found::Everything},
        // `..` is lexical: a missing directory before it does not matter.
        {"Nowhere\\..\\media\\ui", "/Media/UI", Found::Everything},
        {"Media\\UI\\Missing.dds", "/Media/UI/Missing.dds", Found::AllButLast},
        {"media\\ui\\Missing.dds", "/Media/UI/Missing.dds", Found::AllButLast},
        {"Media\\Gone\\Font.dds", "/Media/Gone/Font.dds", Found::NotEvenDirectory},
        // A file on the way is no directory.
        {"Media\\UI\\Font.dds\\x", "/Media/UI/Font.dds/x", Found::NotEvenDirectory},
    };
    for (const PathCase& c : cases) {
        const ResolvedPath resolved = resolveWindowsPath(c.windowsPath);
        EXPECT_EQ(resolved.hostPath, scratch.root.string() + c.hostPathBelowRoot) << c.windowsPath;
        EXPECT_EQ(resolved.found, c.found) << c.windowsPath;
    }
}

TEST_F(WindowsPathTest, AbsoluteFormsNameTheSameFile) {
    const std::string root = scratch.root.string();
    std::string backslashed = root;
    for (char& c : backslashed) c = c == '/' ? '\\' : c;
    const std::string expected = root + "/Media/UI/Font.dds";
    for (const std::string& path : {root + "/media/ui/font.dds", "C:" + backslashed + "\\MEDIA\\UI\\FONT.DDS",
                                    "\\\\?\\D:" + backslashed + "\\Media\\UI\\Font.dds"}) {
        const ResolvedPath resolved = resolveWindowsPath(path);
        EXPECT_EQ(resolved.hostPath, expected) << path;
        EXPECT_EQ(resolved.found, Found::Everything) << path;
    }
    EXPECT_EQ(resolveWindowsPath("..\\..\\..\\..\\..\\..\\..\\..\\..\\..").hostPath, "/");
}

TEST_F(WindowsPathTest, PrefersTheExactSpellingThenTheFirstInNameOrder) {
    scratch.write("Pair/readme.TXT", "upper");
    scratch.write("Pair/README.txt", "lower");
    scratch.write("Pair/ReadMe.txt", "mixed");
    EXPECT_EQ(resolveWindowsPath("pair/ReadMe.txt").hostPath, scratch.root.string() + "/Pair/ReadMe.txt");
    EXPECT_EQ(resolveWindowsPath("pair/readme.txt").hostPath, scratch.root.string() + "/Pair/README.txt");
}

TEST_F(WindowsPathTest, WidePathsAndWindowsSpellingsOfHostPaths) {
    scratch.write("Daten/Grüße.txt");
    EXPECT_EQ(resolveWindowsPath(L"daten\\GRÜSSE.txt").found, Found::AllButLast);
    EXPECT_EQ(resolveWindowsPath(L"daten\\GRÜßE.TXT").hostPath, scratch.root.string() + "/Daten/Grüße.txt");
    EXPECT_EQ(platform::windowsPathFromHost("/home/user/Media/Font.dds"), L"\\home\\user\\Media\\Font.dds");
}

}  // namespace
