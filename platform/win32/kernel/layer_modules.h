// The Windows libraries the layer stands in for (d3d11.dll, dxgi.dll, d3dcompiler_47.dll...), as
// LoadLibrary and GetProcAddress find them. The table lives with the libraries that implement
// the functions, above this one; programs that link the layer whole get it, others see only the
// process module.
#pragma once

#include <windows.h>

#include <cstddef>

namespace platform::win32 {

struct ModuleExport {
    const char* name;
    FARPROC address;
};

struct LayerModule {
    // The file name without ".dll", in lower case.
    const char* name;
    const ModuleExport* exports;
    std::size_t exportCount;
};

}  // namespace platform::win32

// The layer's modules, or null when the program did not link them. Defined by Tessera::Modules,
// which every program linking Tessera::Tessera has whether it names the functions or not.
extern "C" const platform::win32::LayerModule* tessera_layer_modules(std::size_t* count) __attribute__((weak));
