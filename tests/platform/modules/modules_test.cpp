// LoadLibrary, GetModuleHandle and GetProcAddress: the Windows libraries the layer implements
// answer with its own functions, as programs that load Direct3D at run time expect.
#include <gtest/gtest.h>

#include <d3d11.h>
#include <d3dcompiler.h>
#include <windows.h>
#include <xinput.h>

#include <string>

namespace {

template <typename Function>
FARPROC procOf(Function* function) {
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function));
}

template <typename Function>
Function* functionOf(FARPROC proc) {
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(proc));
}

TEST(ModulesTest, LibrariesAreFoundByAnySpellingOfTheirName) {
    const HMODULE d3d11 = LoadLibraryW(L"d3d11.dll");
    ASSERT_NE(d3d11, nullptr);
    for (LPCWSTR name : {L"D3D11.DLL", L"d3d11", L"C:\\Windows\\System32\\d3d11.dll", L"d3d11.", L"./D3d11.dll"}) {
        EXPECT_EQ(LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), d3d11) << std::wstring(name).size();
        EXPECT_EQ(GetModuleHandleW(name), d3d11);
    }
    EXPECT_EQ(LoadLibraryA("D3D11.dll"), d3d11);
    EXPECT_EQ(GetModuleHandleA("d3d11"), d3d11);
    EXPECT_NE(GetModuleHandleW(L"dxgi"), d3d11);
    EXPECT_NE(GetModuleHandleW(nullptr), d3d11);

    for (LPCSTR missing : {"nosuch.dll", "d3d11.dll.dll", "d3d12.dll", "d3d11.lib", "", "d3d10_1.dll", "d2d1.dll",
                           "dwrite.dll"}) {
        SetLastError(0);
        EXPECT_EQ(LoadLibraryA(missing), nullptr) << missing;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND)) << missing;
        EXPECT_EQ(GetModuleHandleA(missing), nullptr) << missing;
    }
    EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // Freeing a library the program imports leaves it loaded.
    EXPECT_TRUE(FreeLibrary(d3d11));
    EXPECT_EQ(GetModuleHandleW(L"d3d11.dll"), d3d11);
    EXPECT_FALSE(FreeLibrary(reinterpret_cast<HMODULE>(std::uintptr_t{0x1000})));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(ModulesTest, EachLibraryExportsTheLayersFunctionsByName) {
    const struct {
        LPCWSTR module;
        const char* proc;
        FARPROC expected;
    } exports[] = {
        {L"d3d11.dll", "D3D11CreateDevice", procOf(&D3D11CreateDevice)},
        {L"d3d11.dll", "D3D11CreateDeviceAndSwapChain", procOf(&D3D11CreateDeviceAndSwapChain)},
        {L"dxgi.dll", "CreateDXGIFactory", procOf(&CreateDXGIFactory)},
        {L"dxgi.dll", "CreateDXGIFactory1", procOf(&CreateDXGIFactory1)},
        {L"d3dcompiler_47.dll", "D3DCompile", procOf(&D3DCompile)},
        {L"d3dcompiler_47.dll", "D3DCompileFromFile", procOf(&D3DCompileFromFile)},
        {D3DCOMPILER_DLL, "D3DReflect", procOf(&D3DReflect)},
        {L"D3DCompiler_43.dll", "D3DCompile", procOf(&D3DCompile)},
        {L"D3DCompiler_43.dll", "D3DCompileFromFile", nullptr},
        {L"D3DCompiler_43.dll", "D3DReflect", procOf(&D3DReflect)},
        {L"D3DCompiler_43.dll", "D3DCompile2", nullptr},
        {L"xinput1_4.dll", "XInputGetState", procOf(&XInputGetState)},
        {L"xinput9_1_0.dll", "XInputEnable", nullptr},
        {L"USER32", "MonitorFromWindow", procOf(&MonitorFromWindow)},
        {L"kernel32.dll", "InitOnceExecuteOnce", procOf(&InitOnceExecuteOnce)},
        {L"imm32.dll", "ImmGetContext", procOf(&ImmGetContext)},
        {L"IMM32", "ImmGetCompositionStringW", procOf(&ImmGetCompositionStringW)},
        {L"imm32.dll", "ImmLockIMC", nullptr},
        {L"d3d11.dll", "d3d11createdevice", nullptr},
        {L"d3d11.dll", "CreateDXGIFactory", nullptr},
    };
    for (const auto& e : exports) {
        SetLastError(0);
        EXPECT_EQ(GetProcAddress(GetModuleHandleW(e.module), e.proc), e.expected) << e.proc;
        EXPECT_EQ(GetLastError(), e.expected ? 0u : static_cast<DWORD>(ERROR_PROC_NOT_FOUND)) << e.proc;
    }
    EXPECT_EQ(GetProcAddress(GetModuleHandleW(L"d3d11.dll"), MAKEINTRESOURCEA(1)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_EQ(GetProcAddress(GetModuleHandleW(nullptr), "D3D11CreateDevice"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_EQ(GetProcAddress(nullptr, "D3D11CreateDevice"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(ModulesTest, FunctionsFoundAtRunTimeWork) {
    using CreateDevice = decltype(D3D11CreateDevice);
    auto* createDevice = functionOf<CreateDevice>(GetProcAddress(LoadLibraryExW(L"d3d11.dll", nullptr, 0), "D3D11CreateDevice"));
    ASSERT_NE(createDevice, nullptr);
    ID3D11Device* device = nullptr;
    D3D_FEATURE_LEVEL level{};
    ASSERT_EQ(createDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION, &device, &level,
                           nullptr),
              S_OK);
    EXPECT_GE(level, D3D_FEATURE_LEVEL_11_0);
    device->Release();

    auto* createBlob = functionOf<decltype(D3DCreateBlob)>(GetProcAddress(LoadLibraryA("d3dcompiler_47"), "D3DCreateBlob"));
    ID3DBlob* blob = nullptr;
    ASSERT_EQ(createBlob(24, &blob), S_OK);
    EXPECT_EQ(blob->GetBufferSize(), 24u);
    blob->Release();

    auto* getState = functionOf<decltype(XInputGetState)>(GetProcAddress(LoadLibraryA("XInput1_3.dll"), "XInputGetState"));
    XINPUT_STATE state{};
    for (DWORD user = 0; user < XUSER_MAX_COUNT; ++user) {
        EXPECT_EQ(getState(user, &state), static_cast<DWORD>(ERROR_DEVICE_NOT_CONNECTED));
    }
    EXPECT_EQ(getState(XUSER_MAX_COUNT, &state), static_cast<DWORD>(ERROR_BAD_ARGUMENTS));
}

TEST(ModulesTest, ModuleFileNamesAreTheProgramsInWindowsForm) {
    wchar_t name[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, name, MAX_PATH);
    ASSERT_GT(length, 0u);
    const std::wstring path(name);
    EXPECT_EQ(path.size(), length);
    EXPECT_EQ(path.substr(path.find_last_of(L'\\') + 1), L"modules_tests");
    EXPECT_EQ(GetModuleFileNameW(GetModuleHandleW(L"d3d11.dll"), name, MAX_PATH), length);

    char narrow[8];
    EXPECT_EQ(GetModuleFileNameA(nullptr, narrow, sizeof(narrow)), sizeof(narrow));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(narrow[sizeof(narrow) - 1], '\0');
    EXPECT_EQ(std::string(narrow), std::string(path.begin(), path.begin() + 7));
    EXPECT_EQ(GetModuleFileNameW(reinterpret_cast<HMODULE>(std::uintptr_t{0x1000}), name, MAX_PATH), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));

    HMODULE module = nullptr;
    ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, L"dxgi.dll", &module));
    EXPECT_EQ(module, GetModuleHandleW(L"dxgi"));
    ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                   reinterpret_cast<LPCWSTR>(&GetModuleHandleExW), &module));
    EXPECT_EQ(module, GetModuleHandleW(nullptr));
    EXPECT_FALSE(GetModuleHandleExW(0, L"nosuch.dll", &module));
    EXPECT_EQ(module, nullptr);
}

}  // namespace
