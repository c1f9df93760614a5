/*
 * Keeps the registered window classes in one map from case-folded name to a class object on the
 * heap. RegisterClassExW checks and adds an entry, findWindowClass resolves a name or an atom to
 * it, and UnregisterClassW removes it once no window uses it. Windows hold plain pointers to these
 * objects, so an entry must outlive them.
 */
#include "win32/user/window_class.h"

#include <cwctype>
#include <map>
#include <memory>

#include "win32/user/window_table.h"

namespace platform::win32 {
namespace {

// Windows hands out class atoms from this value upwards.
constexpr ATOM firstClassAtom = 0xC000;

// Extra window memory holds a few values per window; a bound keeps a hostile class from
// making every window of it allocate gigabytes.
constexpr int maxWindowExtraBytes = 0x10000;

std::wstring foldCase(LPCWSTR name) {
    std::wstring folded(name);
    for (wchar_t& c : folded) c = static_cast<wchar_t>(std::towlower(c));
    return folded;
}

// Built on first use, so the map exists even if a class is registered during static
// initialisation.
std::map<std::wstring, std::unique_ptr<WindowClass>>& classes() {
    static std::map<std::wstring, std::unique_ptr<WindowClass>> registry;
    return registry;
}

ATOM nextAtom = firstClassAtom;

}  // namespace

const WindowClass* findWindowClass(LPCWSTR nameOrAtom) {
    if (nameOrAtom == nullptr) return nullptr;
    if (IS_INTRESOURCE(nameOrAtom)) {
        const ATOM atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(nameOrAtom));
        // The map is ordered by name, so an atom is found by walking the entries.
        for (const auto& entry : classes()) {
            if (entry.second->atom == atom) return entry.second.get();
        }
        return nullptr;
    }
    const auto found = classes().find(foldCase(nameOrAtom));
    return found == classes().end() ? nullptr : found->second.get();
}

}  // namespace platform::win32

using namespace platform::win32;

ATOM WINAPI RegisterClassExW(const WNDCLASSEXW* windowClass) {
    // The order matters: the name is read only once it is known to be neither null nor an integer
    // atom, which is no pointer to text.
    if (windowClass == nullptr || windowClass->cbSize != sizeof(WNDCLASSEXW) || windowClass->lpfnWndProc == nullptr ||
        windowClass->lpszClassName == nullptr || IS_INTRESOURCE(windowClass->lpszClassName) ||
        windowClass->lpszClassName[0] == L'\0' || windowClass->cbWndExtra < 0 ||
        windowClass->cbWndExtra > maxWindowExtraBytes) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::wstring key = foldCase(windowClass->lpszClassName);
    if (classes().count(key) != 0) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    const ATOM atom = nextAtom++;
    // The name is copied with the caller's spelling; only the key is folded.
    classes()[key] = std::make_unique<WindowClass>(WindowClass{
        windowClass->lpszClassName, atom, windowClass->style, windowClass->lpfnWndProc, windowClass->hInstance,
        windowClass->hIcon, windowClass->hCursor, windowClass->hbrBackground, windowClass->cbWndExtra});
    return atom;
}

BOOL WINAPI UnregisterClassW(LPCWSTR className, HINSTANCE) {
    const WindowClass* windowClass = findWindowClass(className);
    if (windowClass == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    if (classHasWindows(windowClass)) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    // The stored name is used because className may be an atom. The erase frees the object, so
    // windowClass must not be used afterwards.
    classes().erase(foldCase(windowClass->name.c_str()));
    return TRUE;
}
