// FindFirstFile and FindNextFile: the entries of one directory whose names match a pattern.
// The whole listing is taken when the search starts, in name order.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "common/wide_string.h"
#include "common/windows_path.h"
#include "win32/kernel/file_object.h"
#include "win32/text/system_errors.h"

namespace platform::win32 {
namespace {

class FindObject : public KernelObject {
public:
    std::vector<WIN32_FIND_DATAW> entries;
    std::size_t next = 0;
};

wchar_t folded(wchar_t c) { return upperCase(c); }

// `*` matches any run of characters and `?` any one, in any letter case.
bool matches(const std::wstring& pattern, const std::wstring& name) {
    std::size_t p = 0, n = 0, star = std::wstring::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == L'?' || folded(pattern[p]) == folded(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == L'*') {
            star = p++;
            resume = n;
        } else if (star != std::wstring::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*') ++p;
    return p == pattern.size();
}

bool matchesName(std::wstring pattern, const std::wstring& name) {
    // "*.*" is the old spelling of "everything", names without a dot included.
    if (pattern == L"*.*") pattern = L"*";
    // A pattern ending in a dot asks for names without an extension.
    if (pattern.size() > 1 && pattern.back() == L'.' && pattern[pattern.size() - 2] == L'*') {
        pattern.pop_back();
        if (name.find(L'.') != std::wstring::npos && name != L"." && name != L"..") return false;
    }
    return matches(pattern, name);
}

WIN32_FIND_DATAW entryOf(const std::wstring& name, const struct stat& status) {
    WIN32_FIND_DATAW entry{};
    entry.dwFileAttributes = attributesOf(status);
    entry.ftCreationTime = fileTimeOf(status.st_ctim);
    entry.ftLastAccessTime = fileTimeOf(status.st_atim);
    entry.ftLastWriteTime = fileTimeOf(status.st_mtim);
    if (!S_ISDIR(status.st_mode)) {
        const auto size = static_cast<ULONGLONG>(status.st_size);
        entry.nFileSizeHigh = static_cast<DWORD>(size >> 32);
        entry.nFileSizeLow = static_cast<DWORD>(size);
    }
    name.copy(entry.cFileName, std::min<std::size_t>(name.size(), MAX_PATH - 1));
    return entry;
}

HANDLE findFirst(LPCWSTR fileName, LPWIN32_FIND_DATAW findData, bool directoriesOnly) {
    if (fileName == nullptr || findData == nullptr) return failWith(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    const std::wstring search = fileName;
    const std::size_t separator = search.find_last_of(L"\\/");
    const std::wstring pattern = separator == std::wstring::npos ? search : search.substr(separator + 1);
    const std::wstring folder = separator == std::wstring::npos ? L"." : search.substr(0, separator + 1);
    if (pattern.empty()) return failWith(ERROR_FILE_NOT_FOUND, INVALID_HANDLE_VALUE);
    const ResolvedPath directory = resolveWindowsPath(folder.c_str());
    struct stat status {};
    if (directory.found != ResolvedPath::Found::Everything || ::stat(directory.hostPath.c_str(), &status) != 0 ||
        !S_ISDIR(status.st_mode)) {
        return failWith(ERROR_PATH_NOT_FOUND, INVALID_HANDLE_VALUE);
    }

    auto find = std::make_shared<FindObject>();
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(directory.hostPath.c_str()), ::closedir);
    if (!listing) return failWith(errorFromErrno(errno), INVALID_HANDLE_VALUE);
    const bool root = directory.hostPath == "/";
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::string name = entry->d_name;
        if (root && (name == "." || name == "..")) continue;  // a drive's root has neither
        const std::wstring wide = wideFromUtf8(name.c_str());
        if (!matchesName(pattern, wide)) continue;
        struct stat entryStatus {};
        if (::stat((directory.hostPath + "/" + name).c_str(), &entryStatus) != 0) continue;  // a dangling link
        if (directoriesOnly && !S_ISDIR(entryStatus.st_mode)) continue;
        find->entries.push_back(entryOf(wide, entryStatus));
    }
    if (find->entries.empty()) return failWith(ERROR_FILE_NOT_FOUND, INVALID_HANDLE_VALUE);
    std::sort(find->entries.begin(), find->entries.end(), [](const WIN32_FIND_DATAW& a, const WIN32_FIND_DATAW& b) {
        return std::lexicographical_compare(a.cFileName, a.cFileName + std::wcslen(a.cFileName), b.cFileName,
                                            b.cFileName + std::wcslen(b.cFileName),
                                            [](wchar_t x, wchar_t y) { return folded(x) < folded(y); });
    });
    *findData = find->entries[find->next++];
    SetLastError(ERROR_SUCCESS);
    return insertHandle(std::move(find));
}

}  // namespace
}  // namespace platform::win32

using namespace platform::win32;

HANDLE WINAPI FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW findFileData) {
    return findFirst(fileName, findFileData, false);
}

HANDLE WINAPI FindFirstFileExW(LPCWSTR fileName, FINDEX_INFO_LEVELS infoLevelId, LPVOID findFileData,
                               FINDEX_SEARCH_OPS searchOp, LPVOID searchFilter, DWORD) {
    if (infoLevelId >= FindExInfoMaxInfoLevel || searchOp >= FindExSearchLimitToDevices || searchFilter != nullptr) {
        return failWith(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    }
    return findFirst(fileName, static_cast<LPWIN32_FIND_DATAW>(findFileData),
                     searchOp == FindExSearchLimitToDirectories);
}

BOOL WINAPI FindNextFileW(HANDLE findFile, LPWIN32_FIND_DATAW findFileData) {
    const std::shared_ptr<FindObject> find = objectOf<FindObject>(findFile);
    if (!find) return FALSE;
    if (!findFileData) return failWith(ERROR_INVALID_PARAMETER);
    if (find->next >= find->entries.size()) return failWith(ERROR_NO_MORE_FILES);
    *findFileData = find->entries[find->next++];
    return TRUE;
}

BOOL WINAPI FindClose(HANDLE findFile) {
    if (!objectOf<FindObject>(findFile)) return FALSE;
    removeHandle(findFile);
    return TRUE;
}
