// Modules: the process is the only one, and no libraries can be loaded.
#include <windows.h>

namespace {

struct ProcessModule {
    int unused;
} processModule;

HMODULE processHandle() { return reinterpret_cast<HMODULE>(&processModule); }

}  // namespace

HMODULE WINAPI GetModuleHandleW(LPCWSTR moduleName) {
    if (moduleName == nullptr) return processHandle();
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) {
    if (moduleName == nullptr) return processHandle();
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

HMODULE WINAPI LoadLibraryW(LPCWSTR) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

HMODULE WINAPI LoadLibraryA(LPCSTR) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

// The process exports nothing by name.
FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR) {
    SetLastError(module == nullptr ? ERROR_INVALID_HANDLE : ERROR_PROC_NOT_FOUND);
    return nullptr;
}

// Only modules returned by LoadLibrary may be freed, and there are none.
BOOL WINAPI FreeLibrary(HMODULE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}
