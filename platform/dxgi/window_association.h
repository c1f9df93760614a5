// DXGI's watch over the windows of its swap chains: Alt+Enter in a window toggles the full-screen
// state of the window's swap chain, unless the program opted out with
// IDXGIFactory::MakeWindowAssociation on the factory that created the swap chain.
#pragma once

#include <windows.h>

struct IDXGIFactory;
struct IDXGISwapChain;

namespace platform::d3d11 {

// What MakeWindowAssociation recorded: the factory's window and its DXGI_MWA_* flags.
void associateWindow(IDXGIFactory* factory, HWND window, UINT flags);
// Forgets a factory's association when the factory is destroyed.
void forgetFactory(IDXGIFactory* factory);

// Swap chains are watched from creation to destruction; the latest one of a window answers
// its Alt+Enter.
void watchSwapChain(IDXGISwapChain* swapChain, IDXGIFactory* factory, HWND window);
void unwatchSwapChain(IDXGISwapChain* swapChain);

}  // namespace platform::d3d11
