#include "dxgi/window_association.h"

#include <dxgi.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "win32/user/window_registry.h"

namespace platform::d3d11 {
namespace {

struct Association {
    HWND window;
    UINT flags;
};

struct WatchedSwapChain {
    IDXGISwapChain* swapChain;
    IDXGIFactory* factory;
    HWND window;
};

// Held across a toggle, so a swap chain being destroyed on another thread waits for it.
std::recursive_mutex associationMutex;
std::map<IDXGIFactory*, Association> associations;
std::vector<WatchedSwapChain> watched;  // newest last
bool observing = false;

constexpr LPARAM altHeldBit = LPARAM{1} << 29;
constexpr LPARAM previouslyDownBit = LPARAM{1} << 30;

bool isAltEnterPress(const MSG& message) {
    return message.message == WM_SYSKEYDOWN && message.wParam == VK_RETURN && (message.lParam & altHeldBit) != 0 &&
           (message.lParam & previouslyDownBit) == 0;
}

// The flags that govern a swap chain's window: those its factory set for that window.
UINT flagsFor(const WatchedSwapChain& entry) {
    const auto found = associations.find(entry.factory);
    if (found == associations.end() || found->second.window != entry.window) return 0;
    return found->second.flags;
}

void observeMessage(const MSG& message, void*) {
    if (!isAltEnterPress(message)) return;
    std::lock_guard<std::recursive_mutex> lock(associationMutex);
    const auto latest = std::find_if(watched.rbegin(), watched.rend(),
                                     [&](const WatchedSwapChain& entry) { return entry.window == message.hwnd; });
    if (latest == watched.rend()) return;
    if (flagsFor(*latest) & (DXGI_MWA_NO_WINDOW_CHANGES | DXGI_MWA_NO_ALT_ENTER)) return;
    BOOL fullscreen = FALSE;
    latest->swapChain->GetFullscreenState(&fullscreen, nullptr);
    latest->swapChain->SetFullscreenState(fullscreen ? FALSE : TRUE, nullptr);
}

void observeWhileWatching() {
    const bool wanted = !watched.empty();
    if (wanted == observing) return;
    if (wanted) win32::addRetrievedMessageObserver(observeMessage, nullptr);
    else win32::removeRetrievedMessageObserver(observeMessage, nullptr);
    observing = wanted;
}

}  // namespace

void associateWindow(IDXGIFactory* factory, HWND window, UINT flags) {
    std::lock_guard<std::recursive_mutex> lock(associationMutex);
    associations[factory] = Association{window, flags};
}

void forgetFactory(IDXGIFactory* factory) {
    std::lock_guard<std::recursive_mutex> lock(associationMutex);
    associations.erase(factory);
}

void watchSwapChain(IDXGISwapChain* swapChain, IDXGIFactory* factory, HWND window) {
    std::lock_guard<std::recursive_mutex> lock(associationMutex);
    watched.push_back(WatchedSwapChain{swapChain, factory, window});
    observeWhileWatching();
}

void unwatchSwapChain(IDXGISwapChain* swapChain) {
    std::lock_guard<std::recursive_mutex> lock(associationMutex);
    watched.erase(std::remove_if(watched.begin(), watched.end(),
                                 [&](const WatchedSwapChain& entry) { return entry.swapChain == swapChain; }),
                  watched.end());
    observeWhileWatching();
}

}  // namespace platform::d3d11
