/*
 * Turns the spellings Windows programs use for paths into absolute host paths.
 * normalisedComponents reduces the text to a list of plain components and joined spells that list
 * again; lexicalHostPath stops there, while resolveWindowsPath goes on to the disk. It tries the
 * path as spelled first, and failing that walks down from the root, searching a directory without
 * regard to case where the exact name is missing. Nothing is remembered between calls, so each
 * answer reflects the disk at that moment and may be out of date by the time the caller opens the
 * file.
 */
#include "common/windows_path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

#include "common/wide_string.h"

namespace platform {
namespace {

// stat follows symbolic links, so a link whose target is gone counts as missing. So does a path
// that stat cannot reach for another reason, such as a parent directory without search permission.
bool exists(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0;
}

// A symbolic link to a directory passes as well, since stat reports on the target.
bool isDirectory(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// getcwd fails with ERANGE while the buffer is too small, so the buffer doubles from 256 bytes
// until the path fits. Any other failure, such as a current directory that was removed, gives the
// root, and so does a path that does not fit in 2 MiB, the last size tried.
std::string currentDirectory() {
    std::vector<char> buffer(256);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE || buffer.size() > (1u << 20)) return "/";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

// Windows compares names by upper-casing each character.
std::wstring foldedCase(const std::string& name) {
    // Each element of the wide text is one code point and is mapped to exactly one other, so names
    // of different length do not match: `ß` is not equal to `SS`.
    std::wstring wide = wideFromUtf8(name.c_str());
    for (wchar_t& c : wide) c = upperCase(c);
    return wide;
}

// The entry of directory whose name equals name but for letter case, or an empty string.
std::string entryIgnoringCase(const std::string& directory, const std::string& name) {
    // The deleter closes the listing on every way out of the function; unique_ptr does not call it
    // when opendir returned null. A path that is not a directory, or cannot be read, therefore
    // ends as "no such entry".
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(directory.c_str()), ::closedir);
    if (!listing) return {};
    const std::wstring wanted = foldedCase(name);
    std::string best;
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::string candidate = entry->d_name;
        // readdir returns entries in no particular order, so the scan goes on to the end and keeps
        // the smallest name by byte value. With `Readme` and `README` on disk, a search for
        // `readme` gives `README`, because `E` sorts before `e`.
        if (foldedCase(candidate) == wanted && (best.empty() || candidate < best)) best = candidate;
    }
    return best;
}

// The components of an absolute path, with `.`, `..` and empty components taken out.
std::vector<std::string> normalisedComponents(std::string path) {
    // This comes first so that the prefix tests, the drive test and the splitting below need to
    // know one separator only. It also means that a host file with a backslash in its name cannot
    // be named through here.
    std::replace(path.begin(), path.end(), '\\', '/');
    // The `\\?\` and `\\.\` prefixes only turn off Windows' own parsing of the rest.
    if (path.rfind("//?/", 0) == 0 || path.rfind("//./", 0) == 0) path.erase(0, 4);
    // Tested after the prefix is gone, so that `\\?\C:\a` is recognised too. The cast is needed
    // because isalpha is undefined for negative values, which the bytes of non-ASCII UTF-8 text
    // have where char is signed.
    const bool hasDrive = path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
    if (hasDrive) {
        // `C:\a` becomes `/a`. A drive without a separator after it is also taken from the root,
        // not from the current directory: `C:a` becomes `/a`, and `C:` alone becomes `/`.
        path.erase(0, 2);
        if (path.empty() || path[0] != '/') path.insert(0, "/");
    }
    // Paths that had a drive start with `/` by now, so only relative ones get the current
    // directory. An empty path names the current directory itself. If that is `/`, the doubled
    // separator this makes drops out below as an empty component.
    if (path.empty() || path[0] != '/') path = currentDirectory() + "/" + path;

    std::vector<std::string> components;
    std::size_t start = 0;
    // The bound is inclusive because start may equal the length after a trailing separator, where
    // substr still gives an empty string. For `/a//b`, of length 5, the pieces are an empty one,
    // `a`, an empty one and `b`; start then becomes 6 and the loop ends with `a` and `b` kept.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string component = path.substr(start, end - start);
        // Works on the text alone: the component before is dropped even if it is a symbolic link
        // on disk or does not exist. With nothing left to drop, `..` is ignored, so `/a/../../b`
        // gives just `b`.
        if (component == "..") {
            if (!components.empty()) components.pop_back();
        } else if (!component.empty() && component != ".") {
            components.push_back(component);
        }
        start = end + 1;
    }
    return components;
}

// An empty list is the root and gives `/`; any other result has no separator at its end.
std::string joined(const std::vector<std::string>& components) {
    std::string path;
    for (const std::string& component : components) path += "/" + component;
    return path.empty() ? "/" : path;
}

}  // namespace

// Letter case stays as given, and the result says nothing about whether the path exists. A
// separator at the end is dropped: `C:\Data\` gives `/Data`. A relative path still depends on the
// process's current directory at the time of the call.
std::string lexicalHostPath(std::string_view windowsPath) {
    return joined(normalisedComponents(std::string(windowsPath)));
}

// With only `/Data/maps` on disk, `c:\data\MAPS\new.txt` resolves to `/Data/maps/new.txt` with
// AllButLast, so a caller can create the file there. `c:\data\x\new.txt` resolves to
// `/Data/x/new.txt` with NotEvenDirectory, because the walk stops at `x` before the last
// component.
ResolvedPath resolveWindowsPath(std::string_view windowsPath) {
    const std::vector<std::string> components = normalisedComponents(std::string(windowsPath));
    ResolvedPath resolved;
    resolved.hostPath = joined(components);
    // A path already spelled as on disk costs one stat and no directory listing. The walk would
    // reach the same answer, since it also prefers the exact spelling at each step.
    if (exists(resolved.hostPath)) {
        resolved.found = ResolvedPath::Found::Everything;
        return resolved;
    }

    // Holds the part found so far, spelled as on disk. Empty stands for the root, so that
    // appending `/` and a name does not double the separator; calls that need a real directory are
    // given `/` instead.
    std::string path;
    for (std::size_t index = 0; index < components.size(); ++index) {
        const std::string exact = path + "/" + components[index];
        // The exact spelling wins, so two files that differ only in case can both be reached. The
        // choice is final: later components are sought only below it, even if another spelling of
        // this directory contains them.
        if (exists(exact)) {
            path = exact;
            continue;
        }
        // Lists the whole directory and folds each name in it, so it runs only after the exact
        // name was not found.
        const std::string onDisk = entryIgnoringCase(path.empty() ? "/" : path, components[index]);
        if (!onDisk.empty()) {
            path += "/" + onDisk;
            continue;
        }
        const bool last = index + 1 == components.size();
        // The directory test matters when the component before is a file: for `\notes.txt\x`, `x`
        // is the last component, but there is no directory to create it in, so the result is
        // NotEvenDirectory.
        resolved.found = last && isDirectory(path.empty() ? "/" : path) ? ResolvedPath::Found::AllButLast
                                                                        : ResolvedPath::Found::NotEvenDirectory;
        // Continues with the same index, so the missing component and all after it are appended as
        // given, without looking at the disk again. The return below leaves the outer loop, whose
        // counter this has used up.
        for (; index < components.size(); ++index) path += "/" + components[index];
        resolved.hostPath = path;
        return resolved;
    }
    resolved.hostPath = path.empty() ? "/" : path;
    resolved.found = ResolvedPath::Found::Everything;
    return resolved;
}

ResolvedPath resolveWindowsPath(const wchar_t* windowsPath) {
    return resolveWindowsPath(utf8FromWide(windowsPath));
}

std::wstring windowsPathFromHost(std::string_view hostPath) {
    // A string_view need not end in a zero, which wideFromUtf8 relies on to find the end, so the
    // text is copied into a string that does.
    std::wstring path = wideFromUtf8(std::string(hostPath).c_str());
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

}  // namespace platform
