// SHGetFolderPath: the shell's special folders at their freedesktop.org places.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include <shlobj.h>
#include <windows.h>

#include "common/wide_string.h"
#include "common/windows_path.h"

namespace {

std::string home() {
    const char* value = std::getenv("HOME");
    return value && *value ? value : "/";
}

// A base directory variable, or its default below the home folder when unset or relative.
std::string baseDirectory(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    return value && value[0] == '/' ? value : home() + "/" + fallback;
}

// A folder named in user-dirs.dirs (XDG_DOCUMENTS_DIR="$HOME/Documents"), or the default.
std::string userDirectory(const char* key, const char* fallback) {
    std::ifstream file(baseDirectory("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
    std::string line;
    const std::string prefix = std::string(key) + "=\"";
    while (std::getline(file, line)) {
        if (line.rfind(prefix, 0) != 0 || line.back() != '"') continue;
        std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        if (value.rfind("$HOME", 0) == 0) value = home() + value.substr(5);
        if (!value.empty() && value[0] == '/') return value;
    }
    return home() + "/" + fallback;
}

std::optional<std::string> folderOf(int csidl) {
    switch (csidl) {
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY: return userDirectory("XDG_DESKTOP_DIR", "Desktop");
    case CSIDL_PERSONAL: return userDirectory("XDG_DOCUMENTS_DIR", "Documents");
    case CSIDL_MYMUSIC: return userDirectory("XDG_MUSIC_DIR", "Music");
    case CSIDL_MYVIDEO: return userDirectory("XDG_VIDEOS_DIR", "Videos");
    case CSIDL_MYPICTURES: return userDirectory("XDG_PICTURES_DIR", "Pictures");
    case CSIDL_TEMPLATES: return userDirectory("XDG_TEMPLATES_DIR", "Templates");
    case CSIDL_APPDATA: return baseDirectory("XDG_CONFIG_HOME", ".config");
    case CSIDL_LOCAL_APPDATA: return baseDirectory("XDG_DATA_HOME", ".local/share");
    case CSIDL_FONTS: return baseDirectory("XDG_DATA_HOME", ".local/share") + "/fonts";
    case CSIDL_PROFILE: return home();
    default: return std::nullopt;
    }
}

bool makeDirectories(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

HRESULT folderPath(int folder, std::wstring& path) {
    const std::optional<std::string> host = folderOf(folder & ~CSIDL_FLAG_MASK);
    if (!host) return E_INVALIDARG;
    path = platform::windowsPathFromHost(platform::lexicalHostPath(*host));
    if (path.size() >= MAX_PATH) return E_FAIL;
    struct stat status {};
    if (::stat(host->c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return S_OK;
    if ((folder & CSIDL_FLAG_CREATE) && makeDirectories(*host)) return S_OK;
    return S_FALSE;
}

}  // namespace

HRESULT WINAPI SHGetFolderPathW(HWND, int folder, HANDLE, DWORD flags, LPWSTR path) {
    if (!path || flags > SHGFP_TYPE_DEFAULT) return E_INVALIDARG;
    path[0] = L'\0';
    std::wstring found;
    const HRESULT result = folderPath(folder, found);
    if (SUCCEEDED(result)) std::memcpy(path, found.c_str(), (found.size() + 1) * sizeof(wchar_t));
    return result;
}

HRESULT WINAPI SHGetFolderPathA(HWND owner, int folder, HANDLE token, DWORD flags, LPSTR path) {
    if (!path) return E_INVALIDARG;
    wchar_t wide[MAX_PATH];
    const HRESULT result = SHGetFolderPathW(owner, folder, token, flags, wide);
    const std::string narrow = SUCCEEDED(result) ? platform::utf8FromWide(wide) : std::string();
    if (narrow.size() >= MAX_PATH) return E_FAIL;
    std::memcpy(path, narrow.c_str(), narrow.size() + 1);
    return result;
}

BOOL WINAPI SHGetSpecialFolderPathW(HWND owner, LPWSTR path, int folder, BOOL create) {
    return SHGetFolderPathW(owner, folder | (create ? CSIDL_FLAG_CREATE : 0), nullptr, SHGFP_TYPE_CURRENT, path) == S_OK
               ? TRUE
               : FALSE;
}
