// The command line in Windows form and back, and the shell's special folders.
#include <gtest/gtest.h>

#include <shellapi.h>
#include <shlobj.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../../scratch_current_directory.h"
#include "common/windows_path.h"

namespace {

std::vector<std::wstring> split(LPCWSTR line) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(line, &count);
    std::vector<std::wstring> result(arguments, arguments + count);
    EXPECT_EQ(arguments[count], nullptr);
    LocalFree(arguments);
    return result;
}

TEST(ShellTest, CommandLinesSplitByTheDocumentedRules) {
    using Arguments = std::vector<std::wstring>;
    const struct {
        LPCWSTR line;
        Arguments arguments;
    } cases[] = {
        {L"app.exe one two", {L"app.exe", L"one", L"two"}},
        {L"\"C:\\Program Files\\app.exe\" -w 800", {L"C:\\Program Files\\app.exe", L"-w", L"800"}},
        {L"app \"a b\"\tc", {L"app", L"a b", L"c"}},
        {L"app a\\\\\\\"b", {L"app", L"a\\\"b"}},      // 2n+1 backslashes: n and a quote
        {L"app \"a\\\\\" b", {L"app", L"a\\", L"b"}},   // 2n backslashes: n, and the quote closes
        {L"app a\\b\\\\c", {L"app", L"a\\b\\\\c"}},     // backslashes not before a quote stay
        {L"app \"say \"\"hi\"\"\"", {L"app", L"say \"hi\""}},
        {L"C:\\dir\\app.exe\\ x", {L"C:\\dir\\app.exe\\", L"x"}},
        {L"app   ", {L"app"}},
    };
    for (const auto& c : cases) EXPECT_EQ(split(c.line), c.arguments) << (&c - cases);

    // The process's own command line parses back to its arguments.
    const std::vector<std::wstring> own = split(GetCommandLineW());
    ASSERT_FALSE(own.empty());
    EXPECT_NE(own[0].find(L"win32_kernel_tests"), std::wstring::npos);
    EXPECT_EQ(split(L"").size(), 1u);
    EXPECT_EQ(CommandLineToArgvW(L"x", nullptr), nullptr);
    EXPECT_NE(std::string(GetCommandLineA()).find("win32_kernel_tests"), std::string::npos);
}

TEST(ShellTest, FilesHoldNoIcons) {
    wchar_t program[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameW(nullptr, program, MAX_PATH), 0u);
    EXPECT_EQ(ExtractIconW(nullptr, program, 0), nullptr);
    EXPECT_EQ(ExtractIconW(nullptr, program, UINT(-1)), nullptr) << "no icons to count";
    EXPECT_EQ(ExtractIconA(nullptr, "missing.ico", 0), nullptr);
}

TEST(ShellTest, SpecialFoldersAreTheFreedesktopOnes) {
    const ScratchCurrentDirectory scratch;
    const std::string home = scratch.root.string();
    const char* previousHome = std::getenv("HOME");
    const std::string savedHome = previousHome ? previousHome : "";
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DATA_HOME");
    scratch.write(".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    std::filesystem::create_directories(scratch.root / "Papers");

    const std::wstring root = platform::windowsPathFromHost(home);
    wchar_t path[MAX_PATH];
    EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
    EXPECT_EQ(std::wstring(path), root + L"\\Papers");
    EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_PROFILE, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
    EXPECT_EQ(std::wstring(path), root);
    EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path), S_FALSE);
    EXPECT_EQ(std::wstring(path), root + L"\\.local\\share");
    EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
    EXPECT_EQ(std::wstring(path), root + L"\\.config");
    EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, path), S_OK);
    EXPECT_TRUE(std::filesystem::is_directory(scratch.root / ".local/share"));
    EXPECT_EQ(SHGetFolderPathW(nullptr, 0x7F, nullptr, SHGFP_TYPE_CURRENT, path), E_INVALIDARG);
    EXPECT_TRUE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_MYPICTURES, TRUE));
    EXPECT_TRUE(std::filesystem::is_directory(scratch.root / "Pictures"));
    char narrow[MAX_PATH];
    EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, narrow), S_OK);
    EXPECT_EQ(std::string(narrow).substr(std::string(narrow).size() - 7), "\\Papers");

    if (previousHome) ::setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
