// Enters and leaves full screen through its swap chain as a program does after Alt+Enter (or,
// with the argument "created-full-screen", creates its swap chain in full screen), and
// checks the sizes DXGI promises: in full screen the window's client area and the back buffer
// (resized with zeros, taking the window's size) are the output's desktop rectangle; back in a
// window the old rectangle returns. After each step it presents a frame of one colour, writes a
// line to stdout ("full screen", "windowed") and waits for a line on stdin, so that a script can
// look at the screen meanwhile. Status 0 when every check held, 1 otherwise.
#include <d3d11.h>
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

bool check(bool holds, const char* what) {
    if (!holds) std::fprintf(stderr, "FAIL: %s\n", what);
    return holds;
}

void pumpMessages() {
    for (int round = 0; round < 10; ++round) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(10);
    }
}

struct Presenter {
    ID3D11Device* device;
    ID3D11DeviceContext* context;
    IDXGISwapChain* swapChain;

    // Resizes the buffers to the window, clears them to the colour and presents; true when every
    // call succeeded and the buffer has the expected size.
    bool present(const float colour[4], UINT width, UINT height) {
        if (FAILED(swapChain->ResizeBuffers(0, 0, 0, DXGI_FORMAT_UNKNOWN, 0))) return check(false, "ResizeBuffers");
        ID3D11Texture2D* buffer = nullptr;
        if (FAILED(swapChain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&buffer)))) {
            return check(false, "GetBuffer");
        }
        D3D11_TEXTURE2D_DESC desc{};
        buffer->GetDesc(&desc);
        bool ok = check(desc.Width == width && desc.Height == height, "the back buffer has the expected size");
        ID3D11RenderTargetView* view = nullptr;
        ok = check(SUCCEEDED(device->CreateRenderTargetView(buffer, nullptr, &view)), "CreateRenderTargetView") && ok;
        if (view) {
            context->ClearRenderTargetView(view, colour);
            view->Release();
        }
        buffer->Release();
        return check(SUCCEEDED(swapChain->Present(0, 0)), "Present") && ok;
    }
};

bool clientRectIs(HWND window, const RECT& expected) {
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return origin.x == expected.left && origin.y == expected.top && client.right == expected.right - expected.left &&
           client.bottom == expected.bottom - expected.top;
}

void announceAndWait(const char* state) {
    std::printf("%s\n", state);
    std::fflush(stdout);
    char line[64];
    if (!std::fgets(line, sizeof line, stdin)) return;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    const bool createdFullScreen = std::strstr(commandLine, "created-full-screen") != nullptr;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"FullScreenToggle";
    if (!RegisterClassExW(&windowClass)) return 1;
    // A client area of 320 x 240 at (100, 80) on the screen.
    const RECT windowed{100, 80, 420, 320};
    RECT outer = windowed;
    AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
    HWND window = CreateWindowExW(0, L"FullScreenToggle", L"Full screen toggle", WS_OVERLAPPEDWINDOW, outer.left,
                                  outer.top, outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                                  instance, nullptr);
    if (!window) return 1;
    ShowWindow(window, SW_SHOW);
    pumpMessages();
    bool ok = check(clientRectIs(window, windowed), "the window starts with its client rectangle");

    DXGI_SWAP_CHAIN_DESC desc{};
    desc.BufferDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    desc.SampleDesc.Count = 1;
    desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    desc.BufferCount = 2;
    desc.OutputWindow = window;
    desc.Windowed = createdFullScreen ? FALSE : TRUE;
    desc.SwapEffect = DXGI_SWAP_EFFECT_FLIP_DISCARD;
    Presenter presenter{};
    if (FAILED(D3D11CreateDeviceAndSwapChain(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, nullptr, 0,
                                             D3D11_SDK_VERSION, &desc, &presenter.swapChain, &presenter.device,
                                             nullptr, &presenter.context))) {
        check(false, "D3D11CreateDeviceAndSwapChain");
        return 1;
    }

    IDXGIOutput* output = nullptr;
    ok = check(SUCCEEDED(presenter.swapChain->GetContainingOutput(&output)), "GetContainingOutput") && ok;
    DXGI_OUTPUT_DESC outputDesc{};
    if (output) {
        output->GetDesc(&outputDesc);
        output->Release();
    }
    const RECT screen = outputDesc.DesktopCoordinates;

    if (!createdFullScreen) {
        ok = check(presenter.swapChain->SetFullscreenState(TRUE, nullptr) == S_OK, "SetFullscreenState(TRUE)") && ok;
    }
    BOOL fullScreen = FALSE;
    presenter.swapChain->GetFullscreenState(&fullScreen, nullptr);
    ok = check(fullScreen == TRUE, "the swap chain is in full screen") && ok;
    pumpMessages();
    ok = check(clientRectIs(window, screen), "in full screen the client area is the output's rectangle") && ok;
    const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    ok = presenter.present(green, UINT(screen.right - screen.left), UINT(screen.bottom - screen.top)) && ok;
    announceAndWait("full screen");

    ok = check(presenter.swapChain->SetFullscreenState(FALSE, nullptr) == S_OK, "SetFullscreenState(FALSE)") && ok;
    pumpMessages();
    ok = check(clientRectIs(window, windowed), "back in a window the old client rectangle returns") && ok;
    const float blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    ok = presenter.present(blue, UINT(windowed.right - windowed.left), UINT(windowed.bottom - windowed.top)) && ok;
    announceAndWait("windowed");

    presenter.context->Release();
    presenter.device->Release();
    presenter.swapChain->Release();
    DestroyWindow(window);
    return ok ? 0 : 1;
}
