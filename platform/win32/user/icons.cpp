// Icons: only the system icons exist, and they are handles the window classes keep. No file
// holds icon resources.
#include <windows.h>
#include <shellapi.h>

namespace {

constexpr WORD firstSystemIcon = 32512;  // IDI_APPLICATION
constexpr WORD lastSystemIcon = 32518;   // IDI_SHIELD

struct SystemIcon {
    int unused;
};
SystemIcon systemIcons[lastSystemIcon - firstSystemIcon + 1];

}  // namespace

HICON WINAPI LoadIconW(HINSTANCE instance, LPCWSTR iconName) {
    if (instance == nullptr && IS_INTRESOURCE(iconName)) {
        const auto id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(iconName));
        if (id >= firstSystemIcon && id <= lastSystemIcon) return reinterpret_cast<HICON>(&systemIcons[id - firstSystemIcon]);
    }
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

HICON WINAPI ExtractIconW(HINSTANCE, LPCWSTR, UINT) { return nullptr; }

HICON WINAPI ExtractIconA(HINSTANCE, LPCSTR, UINT) { return nullptr; }
