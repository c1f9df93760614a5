#include "win32/kernel/path_text.h"

#include <cstring>

#include "common/wide_string.h"

namespace platform::win32 {
namespace {

template <typename Character>
DWORD copyOut(const std::basic_string<Character>& path, DWORD bufferLength, Character* buffer) {
    if (buffer == nullptr || path.size() >= bufferLength) return static_cast<DWORD>(path.size() + 1);
    std::memcpy(buffer, path.c_str(), (path.size() + 1) * sizeof(Character));
    return static_cast<DWORD>(path.size());
}

}  // namespace

DWORD copyPathOut(const std::wstring& path, DWORD bufferLength, LPWSTR buffer) {
    return copyOut(path, bufferLength, buffer);
}

DWORD copyPathOut(const std::wstring& path, DWORD bufferLength, LPSTR buffer) {
    return copyOut(utf8FromWide(path.c_str()), bufferLength, buffer);
}

}  // namespace platform::win32
