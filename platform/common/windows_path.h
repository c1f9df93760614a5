// Windows paths on this machine's file system. Windows programs separate components with `\`
// or `/`, may start with a drive (`C:\`) or the `\\?\` prefix, use `.` and `..`, and name files
// in any letter case, since Windows file systems ignore case. Every function of the layer that
// opens a file finds it through resolveWindowsPath, so all of them agree on which file a name
// means.
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct ResolvedPath {
    enum class Found {
        Everything,        // the named file or directory exists
        AllButLast,        // its directory exists, the last component does not
        NotEvenDirectory,  // a directory on the way does not exist
    };
    // Absolute, with every existing component spelled as it is on disk and the missing ones as
    // they were given.
    std::string hostPath;
    Found found = Found::NotEvenDirectory;
};

// Resolves a Windows path (UTF-8) against the current directory. `..` is taken lexically, as
// Windows does, and never climbs above the root; a drive letter names the root. A component
// matches its exact spelling on disk first, then any spelling that differs only in letter case
// (the first in name order when there are several).
ResolvedPath resolveWindowsPath(std::string_view windowsPath);
ResolvedPath resolveWindowsPath(const wchar_t* windowsPath);

// The absolute host path a Windows path names, with `.` and `..` taken, without looking at the
// disk (as GetFullPathName works).
std::string lexicalHostPath(std::string_view windowsPath);

// A host path as Windows programs expect to see one: `\` separators (`/a/b` becomes `\a\b`,
// a path relative to the root of the current drive).
std::wstring windowsPathFromHost(std::string_view hostPath);

}  // namespace platform
