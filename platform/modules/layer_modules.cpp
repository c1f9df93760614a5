// The Windows libraries the layer implements and the functions each exports, as GetProcAddress
// finds them. Each library exports what its Windows namesake does, of what the layer has.
#include <d3d11.h>
#include <d3dcompiler.h>
#include <dwmapi.h>
#include <dxgi1_3.h>
#include <windows.h>
#include <xinput.h>

#include <iterator>

#include "win32/kernel/layer_modules.h"

namespace {

using platform::win32::LayerModule;
using platform::win32::ModuleExport;

// Function pointers pass through the generic function type on their way to FARPROC.
template <typename Function>
FARPROC procOf(Function* function) {
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function));
}

#define TESSERA_EXPORT(function) \
    ModuleExport { #function, procOf(&function) }

const ModuleExport d3d11Exports[] = {
    TESSERA_EXPORT(D3D11CreateDevice),
    TESSERA_EXPORT(D3D11CreateDeviceAndSwapChain),
};

const ModuleExport dxgiExports[] = {
    TESSERA_EXPORT(CreateDXGIFactory),
    TESSERA_EXPORT(CreateDXGIFactory1),
    TESSERA_EXPORT(CreateDXGIFactory2),
};

// The June 2010 compiler predates the file helpers and D3DCompile2.
const ModuleExport d3dcompiler43Exports[] = {
    TESSERA_EXPORT(D3DCompile),
    TESSERA_EXPORT(D3DCreateBlob),
    TESSERA_EXPORT(D3DDisassemble),
    TESSERA_EXPORT(D3DGetBlobPart),
    TESSERA_EXPORT(D3DGetInputAndOutputSignatureBlob),
    TESSERA_EXPORT(D3DGetInputSignatureBlob),
    TESSERA_EXPORT(D3DGetOutputSignatureBlob),
    TESSERA_EXPORT(D3DPreprocess),
    TESSERA_EXPORT(D3DReflect),
    TESSERA_EXPORT(D3DStripShader),
};

const ModuleExport d3dcompiler47Exports[] = {
    TESSERA_EXPORT(D3DCompile),
    TESSERA_EXPORT(D3DCompile2),
    TESSERA_EXPORT(D3DCompileFromFile),
    TESSERA_EXPORT(D3DCreateBlob),
    TESSERA_EXPORT(D3DDisassemble),
    TESSERA_EXPORT(D3DGetBlobPart),
    TESSERA_EXPORT(D3DGetInputAndOutputSignatureBlob),
    TESSERA_EXPORT(D3DGetInputSignatureBlob),
    TESSERA_EXPORT(D3DGetOutputSignatureBlob),
    TESSERA_EXPORT(D3DPreprocess),
    TESSERA_EXPORT(D3DReadFileToBlob),
    TESSERA_EXPORT(D3DReflect),
    TESSERA_EXPORT(D3DStripShader),
    TESSERA_EXPORT(D3DWriteBlobToFile),
};

const ModuleExport xinputExports[] = {
    TESSERA_EXPORT(XInputGetState),
    TESSERA_EXPORT(XInputSetState),
    TESSERA_EXPORT(XInputGetCapabilities),
    TESSERA_EXPORT(XInputEnable),
};

// XInput 9.1.0, the Windows Vista version, has no XInputEnable.
const ModuleExport xinput910Exports[] = {
    TESSERA_EXPORT(XInputGetState),
    TESSERA_EXPORT(XInputSetState),
    TESSERA_EXPORT(XInputGetCapabilities),
};

// The calls programs look up at run time to use them only where the system has them.
const ModuleExport user32Exports[] = {
    TESSERA_EXPORT(GetSystemMetrics),
    TESSERA_EXPORT(MonitorFromWindow),
    TESSERA_EXPORT(SetProcessDPIAware),
};

// The input method manager, which every Windows has; programs load it to reach the calls of its
// input-context internals, which it does not export here since no input method is active.
const ModuleExport imm32Exports[] = {
    TESSERA_EXPORT(ImmAssociateContext),
    TESSERA_EXPORT(ImmAssociateContextEx),
    TESSERA_EXPORT(ImmCreateContext),
    TESSERA_EXPORT(ImmDestroyContext),
    TESSERA_EXPORT(ImmDisableTextFrameService),
    TESSERA_EXPORT(ImmGetCandidateListCountW),
    TESSERA_EXPORT(ImmGetCandidateListW),
    TESSERA_EXPORT(ImmGetCompositionStringA),
    TESSERA_EXPORT(ImmGetCompositionStringW),
    TESSERA_EXPORT(ImmGetContext),
    TESSERA_EXPORT(ImmGetConversionStatus),
    TESSERA_EXPORT(ImmGetDefaultIMEWnd),
    TESSERA_EXPORT(ImmGetDescriptionW),
    TESSERA_EXPORT(ImmGetIMEFileNameA),
    TESSERA_EXPORT(ImmGetIMEFileNameW),
    TESSERA_EXPORT(ImmGetOpenStatus),
    TESSERA_EXPORT(ImmGetProperty),
    TESSERA_EXPORT(ImmGetVirtualKey),
    TESSERA_EXPORT(ImmIsIME),
    TESSERA_EXPORT(ImmNotifyIME),
    TESSERA_EXPORT(ImmReleaseContext),
    TESSERA_EXPORT(ImmSetCandidateWindow),
    TESSERA_EXPORT(ImmSetCompositionStringW),
    TESSERA_EXPORT(ImmSetCompositionWindow),
    TESSERA_EXPORT(ImmSetConversionStatus),
    TESSERA_EXPORT(ImmSetOpenStatus),
    TESSERA_EXPORT(ImmSimulateHotKey),
};

const ModuleExport dwmapiExports[] = {
    TESSERA_EXPORT(DwmIsCompositionEnabled),
};

const ModuleExport kernel32Exports[] = {
    TESSERA_EXPORT(CreateFile2),
    TESSERA_EXPORT(GetTickCount64),
    TESSERA_EXPORT(InitializeCriticalSectionEx),
    TESSERA_EXPORT(InitOnceExecuteOnce),
};

#undef TESSERA_EXPORT

template <std::size_t count>
constexpr LayerModule moduleOf(const char* name, const ModuleExport (&exports)[count]) {
    return LayerModule{name, exports, count};
}

const LayerModule layerModules[] = {
    moduleOf("d3d11", d3d11Exports),
    moduleOf("dxgi", dxgiExports),
    moduleOf("d3dcompiler_43", d3dcompiler43Exports),
    moduleOf("d3dcompiler_47", d3dcompiler47Exports),
    moduleOf("xinput1_4", xinputExports),
    moduleOf("xinput1_3", xinputExports),
    moduleOf("xinput1_2", xinputExports),
    moduleOf("xinput1_1", xinputExports),
    moduleOf("xinput9_1_0", xinput910Exports),
    moduleOf("user32", user32Exports),
    moduleOf("imm32", imm32Exports),
    moduleOf("dwmapi", dwmapiExports),
    moduleOf("kernel32", kernel32Exports),
};

}  // namespace

extern "C" const LayerModule* tessera_layer_modules(std::size_t* count) {
    *count = std::size(layerModules);
    return layerModules;
}
