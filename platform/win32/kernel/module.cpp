// Modules: the process, and the Windows libraries the layer implements (see libloaderapi.h).
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <windows.h>

#include "common/wide_string.h"
#include "common/windows_path.h"
#include "win32/kernel/layer_modules.h"
#include "win32/text/system_errors.h"

namespace platform::win32 {
namespace {

struct ProcessModule {
    int unused;
} processModule;

HMODULE processHandle() { return reinterpret_cast<HMODULE>(&processModule); }

// A layer module's handle is the address of its table entry.
HMODULE handleOf(const LayerModule& module) {
    return reinterpret_cast<HMODULE>(const_cast<LayerModule*>(&module));
}

const LayerModule* moduleOf(HMODULE handle) {
    if (!tessera_layer_modules || handle == nullptr) return nullptr;
    std::size_t count = 0;
    const LayerModule* modules = tessera_layer_modules(&count);
    for (std::size_t index = 0; index < count; ++index) {
        if (handleOf(modules[index]) == handle) return &modules[index];
    }
    return nullptr;
}

// "C:\Windows\System32\D3D11.DLL", "d3d11" and "d3d11.dll" all name d3d11; a trailing dot says
// the name has no extension.
std::string moduleNameOf(const std::string& fileName) {
    std::string name = fileName.substr(fileName.find_last_of("\\/") + 1);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!name.empty() && name.back() == '.') {
        name.pop_back();
    } else if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0) {
        name.resize(name.size() - 4);
    }
    return name;
}

HMODULE findModule(const std::string& fileName) {
    if (tessera_layer_modules) {
        const std::string name = moduleNameOf(fileName);
        std::size_t count = 0;
        const LayerModule* modules = tessera_layer_modules(&count);
        for (std::size_t index = 0; index < count; ++index) {
            if (name == modules[index].name) return handleOf(modules[index]);
        }
    }
    return failWith(ERROR_MOD_NOT_FOUND, HMODULE{});
}

HMODULE findModule(LPCWSTR fileName) { return findModule(utf8FromWide(fileName)); }

std::wstring programFileName() {
    std::vector<char> path(4096);
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) return {};
    return windowsPathFromHost(std::string(path.data(), static_cast<std::size_t>(length)));
}

// GetModuleFileName's own rule for a short buffer: truncate, terminate, report its size.
template <typename Character>
DWORD copyTruncated(const std::basic_string<Character>& path, DWORD size, Character* buffer) {
    if (buffer == nullptr && size > 0) return failWith(ERROR_INVALID_PARAMETER, DWORD{0});
    if (path.size() < size) {
        std::copy(path.begin(), path.end(), buffer);
        buffer[path.size()] = 0;
        SetLastError(ERROR_SUCCESS);
        return static_cast<DWORD>(path.size());
    }
    if (size > 0) {
        std::copy(path.begin(), path.begin() + (size - 1), buffer);
        buffer[size - 1] = 0;
    }
    return failWith(ERROR_INSUFFICIENT_BUFFER, size);
}

bool isModule(HMODULE module) { return module == processHandle() || moduleOf(module) != nullptr; }

}  // namespace
}  // namespace platform::win32

using namespace platform::win32;

HMODULE WINAPI GetModuleHandleW(LPCWSTR moduleName) {
    return moduleName == nullptr ? processHandle() : findModule(moduleName);
}

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) {
    return moduleName == nullptr ? processHandle() : findModule(std::string(moduleName));
}

BOOL WINAPI GetModuleHandleExW(DWORD flags, LPCWSTR moduleName, HMODULE* module) {
    if (module == nullptr) return failWith(ERROR_INVALID_PARAMETER);
    *module = nullptr;
    if ((flags & GET_MODULE_HANDLE_EX_FLAG_PIN) && (flags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT)) {
        return failWith(ERROR_INVALID_PARAMETER);
    }
    *module = (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) ? processHandle() : GetModuleHandleW(moduleName);
    return *module != nullptr ? TRUE : FALSE;
}

HMODULE WINAPI LoadLibraryW(LPCWSTR fileName) { return LoadLibraryExW(fileName, nullptr, 0); }

HMODULE WINAPI LoadLibraryA(LPCSTR fileName) { return LoadLibraryExA(fileName, nullptr, 0); }

// The search flags choose among folders, and the layer's modules are in none of them.
HMODULE WINAPI LoadLibraryExW(LPCWSTR fileName, HANDLE file, DWORD) {
    if (fileName == nullptr || file != nullptr) return failWith(ERROR_INVALID_PARAMETER, HMODULE{});
    return findModule(fileName);
}

HMODULE WINAPI LoadLibraryExA(LPCSTR fileName, HANDLE file, DWORD) {
    if (fileName == nullptr || file != nullptr) return failWith(ERROR_INVALID_PARAMETER, HMODULE{});
    return findModule(std::string(fileName));
}

FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName) {
    if (!isModule(module)) return failWith(ERROR_INVALID_HANDLE, FARPROC{});
    const LayerModule* layerModule = moduleOf(module);
    // A name whose pointer is below 64 Ki is an ordinal, and the modules export none by number.
    if (layerModule == nullptr || IS_INTRESOURCE(procName)) return failWith(ERROR_PROC_NOT_FOUND, FARPROC{});
    for (std::size_t index = 0; index < layerModule->exportCount; ++index) {
        if (std::strcmp(layerModule->exports[index].name, procName) == 0) return layerModule->exports[index].address;
    }
    return failWith(ERROR_PROC_NOT_FOUND, FARPROC{});
}

// The modules stay loaded, as the libraries a program imports do; freeing them only succeeds.
BOOL WINAPI FreeLibrary(HMODULE module) {
    return isModule(module) ? TRUE : failWith(ERROR_INVALID_HANDLE);
}

DWORD WINAPI GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
    if (module != nullptr && !isModule(module)) return failWith(ERROR_MOD_NOT_FOUND, DWORD{0});
    return copyTruncated(programFileName(), size, fileName);
}

DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
    if (module != nullptr && !isModule(module)) return failWith(ERROR_MOD_NOT_FOUND, DWORD{0});
    return copyTruncated(platform::utf8FromWide(programFileName().c_str()), size, fileName);
}
