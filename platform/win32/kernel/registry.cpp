// The registry: the predefined keys, each without subkeys or values (see winreg.h).
#include <windows.h>

#include <algorithm>
#include <iterator>

namespace {

bool isPredefined(HKEY key) {
    static const HKEY predefined[] = {HKEY_CLASSES_ROOT,  HKEY_CURRENT_USER,   HKEY_LOCAL_MACHINE,
                                      HKEY_USERS,         HKEY_PERFORMANCE_DATA, HKEY_CURRENT_CONFIG,
                                      HKEY_DYN_DATA,      HKEY_CURRENT_USER_LOCAL_SETTINGS,
                                      HKEY_PERFORMANCE_TEXT, HKEY_PERFORMANCE_NLSTEXT};
    return std::find(std::begin(predefined), std::end(predefined), key) != std::end(predefined);
}

template <typename Character>
bool isEmpty(const Character* text) {
    return text == nullptr || *text == 0;
}

template <typename Character>
LSTATUS openKey(HKEY key, const Character* subKey, DWORD options, PHKEY result) {
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    if (!isPredefined(key)) return ERROR_INVALID_HANDLE;
    if (options & ~DWORD{REG_OPTION_OPEN_LINK}) return ERROR_INVALID_PARAMETER;
    if (!isEmpty(subKey)) return ERROR_FILE_NOT_FOUND;
    *result = key;
    return ERROR_SUCCESS;
}

LSTATUS queryValue(HKEY key, LPDWORD reserved, LPBYTE data, LPDWORD dataBytes) {
    if (!isPredefined(key)) return ERROR_INVALID_HANDLE;
    if (reserved != nullptr || (data != nullptr && dataBytes == nullptr)) return ERROR_INVALID_PARAMETER;
    return ERROR_FILE_NOT_FOUND;
}

LSTATUS getValue(HKEY key, DWORD flags, PVOID data, LPDWORD dataBytes) {
    if (!isPredefined(key)) return ERROR_INVALID_HANDLE;
    if ((flags & RRF_RT_ANY) == 0 || (data != nullptr && dataBytes == nullptr)) return ERROR_INVALID_PARAMETER;
    if ((flags & RRF_ZEROONFAILURE) && data != nullptr) std::fill_n(static_cast<BYTE*>(data), *dataBytes, BYTE{0});
    return ERROR_FILE_NOT_FOUND;
}

}  // namespace

LSTATUS WINAPI RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM, PHKEY result) {
    return openKey(key, subKey, options, result);
}

LSTATUS WINAPI RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM, PHKEY result) {
    return openKey(key, subKey, options, result);
}

LSTATUS WINAPI RegOpenKeyW(HKEY key, LPCWSTR subKey, PHKEY result) { return openKey(key, subKey, 0, result); }

LSTATUS WINAPI RegOpenKeyA(HKEY key, LPCSTR subKey, PHKEY result) { return openKey(key, subKey, 0, result); }

LSTATUS WINAPI RegQueryValueExW(HKEY key, LPCWSTR, LPDWORD reserved, LPDWORD, LPBYTE data, LPDWORD dataBytes) {
    return queryValue(key, reserved, data, dataBytes);
}

LSTATUS WINAPI RegQueryValueExA(HKEY key, LPCSTR, LPDWORD reserved, LPDWORD, LPBYTE data, LPDWORD dataBytes) {
    return queryValue(key, reserved, data, dataBytes);
}

LSTATUS WINAPI RegGetValueW(HKEY key, LPCWSTR, LPCWSTR, DWORD flags, LPDWORD, PVOID data, LPDWORD dataBytes) {
    return getValue(key, flags, data, dataBytes);
}

LSTATUS WINAPI RegGetValueA(HKEY key, LPCSTR, LPCSTR, DWORD flags, LPDWORD, PVOID data, LPDWORD dataBytes) {
    return getValue(key, flags, data, dataBytes);
}

LSTATUS WINAPI RegCloseKey(HKEY key) { return isPredefined(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE; }
