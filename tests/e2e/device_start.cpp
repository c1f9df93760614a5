// Opens a window, creates a device and swap chain on it, presents one cleared frame and ends:
// status 0 when every step succeeded, 1 otherwise. The quick-starts test runs it many times in a
// row on one X server.
#include <d3d11.h>
#include <windows.h>

#include <cstdio>

namespace {

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

int fail(const char* step, HRESULT result) {
    std::fprintf(stderr, "%s failed (0x%08X)\n", step, unsigned(result));
    return 1;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"DeviceStart";
    if (!RegisterClassExW(&windowClass)) return fail("RegisterClassExW", E_FAIL);
    HWND window = CreateWindowExW(0, L"DeviceStart", L"Device start", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr,
                                  nullptr, instance, nullptr);
    if (!window) return fail("CreateWindowExW", E_FAIL);

    DXGI_SWAP_CHAIN_DESC desc{};
    desc.BufferDesc.Width = 64;
    desc.BufferDesc.Height = 64;
    desc.BufferDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    desc.SampleDesc.Count = 1;
    desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    desc.BufferCount = 1;
    desc.OutputWindow = window;
    desc.Windowed = TRUE;
    IDXGISwapChain* swapChain = nullptr;
    ID3D11Device* device = nullptr;
    ID3D11DeviceContext* context = nullptr;
    const HRESULT created = D3D11CreateDeviceAndSwapChain(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, nullptr, 0,
                                                          D3D11_SDK_VERSION, &desc, &swapChain, &device, nullptr,
                                                          &context);
    if (FAILED(created)) return fail("D3D11CreateDeviceAndSwapChain", created);

    ID3D11Texture2D* backBuffer = nullptr;
    HRESULT result = swapChain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&backBuffer));
    ID3D11RenderTargetView* view = nullptr;
    if (SUCCEEDED(result)) result = device->CreateRenderTargetView(backBuffer, nullptr, &view);
    if (SUCCEEDED(result)) {
        const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
        context->ClearRenderTargetView(view, grey);
        result = swapChain->Present(0, 0);
    }
    if (view) view->Release();
    if (backBuffer) backBuffer->Release();
    context->Release();
    device->Release();
    swapChain->Release();
    DestroyWindow(window);
    return FAILED(result) ? fail("presenting a frame", result) : 0;
}
