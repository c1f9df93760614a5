// Present pacing: a Windows Direct3D 11 program that clears its window and presents, as fast as
// it can, for a few seconds with each sync interval in turn, then waits for vertical blanks
// with IDXGIOutput::WaitForVBlank. For each it prints the frames (or vertical blanks) per
// second, the output's refresh rate divided by the interval, and the share of one core the
// whole process used. On Windows, interval 1 runs at the refresh rate and costs next to nothing.
//
//   present_pacing [--seconds=3] [--intervals=0,1,2]
#include <windows.h>
#include <d3d11.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "clocks.h"

namespace {

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

struct Options {
    double seconds = 3.0;
    std::vector<UINT> intervals{0, 1, 2};
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--seconds=", 10) == 0) {
            options.seconds = std::atof(argv[i] + 10);
        } else if (std::strncmp(argv[i], "--intervals=", 12) == 0) {
            options.intervals.clear();
            for (const char* item = argv[i] + 12; *item;) {
                options.intervals.push_back(UINT(std::strtoul(item, nullptr, 10)));
                const char* comma = std::strchr(item, ',');
                item = comma ? comma + 1 : item + std::strlen(item);
            }
        } else {
            return false;
        }
    }
    return options.seconds > 0.0 && !options.intervals.empty();
}

// Runs `step` until `seconds` have passed, pumping the window's messages between steps; returns
// the steps per second and the process's share of one core.
template <typename Step>
bool measure(double seconds, Step step, double& perSecond, double& coreShare) {
    const double wallStart = wallMilliseconds();
    const double cpuStart = processCpuMilliseconds();
    long steps = 0;
    MSG message = {};
    while (wallMilliseconds() - wallStart < seconds * 1000.0) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) return false;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (!step()) return false;
        ++steps;
    }
    const double wall = wallMilliseconds() - wallStart;
    perSecond = double(steps) * 1000.0 / wall;
    coreShare = (processCpuMilliseconds() - cpuStart) / wall;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: present_pacing [--seconds=3] [--intervals=0,1,2]\n");
        return 2;
    }
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"PresentPacing";
    RegisterClassExW(&windowClass);
    HWND window = CreateWindowExW(0, L"PresentPacing", L"Present pacing", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 640, 360, nullptr, nullptr, instance, nullptr);
    if (!window) {
        std::fprintf(stderr, "present_pacing: no window (is there a display?)\n");
        return 1;
    }
    ShowWindow(window, SW_SHOW);

    DXGI_SWAP_CHAIN_DESC desc = {};
    desc.BufferCount = 2;
    desc.BufferDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    desc.OutputWindow = window;
    desc.SampleDesc.Count = 1;
    desc.Windowed = TRUE;
    desc.SwapEffect = DXGI_SWAP_EFFECT_FLIP_DISCARD;
    ID3D11Device* device = nullptr;
    ID3D11DeviceContext* context = nullptr;
    IDXGISwapChain* swapChain = nullptr;
    HRESULT hr = D3D11CreateDeviceAndSwapChain(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, nullptr, 0,
                                               D3D11_SDK_VERSION, &desc, &swapChain, &device, nullptr, &context);
    ID3D11Texture2D* backBuffer = nullptr;
    ID3D11RenderTargetView* view = nullptr;
    if (SUCCEEDED(hr)) hr = swapChain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&backBuffer));
    if (SUCCEEDED(hr)) hr = device->CreateRenderTargetView(backBuffer, nullptr, &view);
    IDXGIOutput* output = nullptr;
    if (SUCCEEDED(hr)) hr = swapChain->GetContainingOutput(&output);
    DXGI_OUTPUT_DESC outputDesc = {};
    DXGI_MODE_DESC mode = {};
    if (SUCCEEDED(hr)) hr = output->GetDesc(&outputDesc);
    if (SUCCEEDED(hr)) {
        DXGI_MODE_DESC wanted = {};
        wanted.Width = 640;
        wanted.Height = 360;
        hr = output->FindClosestMatchingMode(&wanted, &mode, device);
    }
    if (FAILED(hr)) {
        std::fprintf(stderr, "present_pacing: setting up failed (0x%08x)\n", unsigned(hr));
        return 1;
    }
    const double refreshHz = mode.RefreshRate.Denominator
                                 ? double(mode.RefreshRate.Numerator) / double(mode.RefreshRate.Denominator)
                                 : 60.0;
    std::printf("output refresh %.2f Hz\n%-16s %12s %12s %16s\n", refreshHz, "run", "per second", "expected",
                "share of a core");

    int status = 0;
    long frame = 0;
    for (const UINT interval : options.intervals) {
        double perSecond = 0.0;
        double coreShare = 0.0;
        const bool ran = measure(options.seconds, [&] {
            const float shade = float(++frame % 64) / 63.0f;
            const float colour[4] = {shade, 0.3f, 0.6f, 1.0f};
            context->OMSetRenderTargets(1, &view, nullptr);
            context->ClearRenderTargetView(view, colour);
            return SUCCEEDED(swapChain->Present(interval, 0));
        }, perSecond, coreShare);
        if (!ran) status = 1;
        const std::string name = "Present(" + std::to_string(interval) + ", 0)";
        const std::string expected = interval ? std::to_string(refreshHz / interval).substr(0, 6) : "unpaced";
        std::printf("%-16s %12.1f %12s %15.1f%%\n", name.c_str(), perSecond, expected.c_str(), coreShare * 100.0);
        std::fflush(stdout);
    }
    double perSecond = 0.0;
    double coreShare = 0.0;
    if (!measure(options.seconds, [&] { return SUCCEEDED(output->WaitForVBlank()); }, perSecond, coreShare)) status = 1;
    std::printf("%-16s %12.1f %12.6s %15.1f%%\n", "WaitForVBlank", perSecond, std::to_string(refreshHz).c_str(),
                coreShare * 100.0);

    output->Release();
    view->Release();
    backBuffer->Release();
    swapChain->Release();
    context->Release();
    device->Release();
    DestroyWindow(window);
    return status;
}
