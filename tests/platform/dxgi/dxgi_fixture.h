// A window, a device created on it the way Windows programs do (D3D11CreateDevice, then the
// factory found through IDXGIDevice, the adapter and its parent), and a DXGI 1.2 swap chain
// description for the window.
#pragma once

#include <d3d11_1.h>
#include <dxgi1_2.h>
#include <gtest/gtest.h>

#include "common/com_object.h"

namespace dxgi_test {

using platform::ComRef;

template <typename T>
ComRef<T> adopt(T* object) {
    return ComRef<T>::adopt(object);
}

// The interface riid of object, or null when it does not answer.
template <typename T>
ComRef<T> query(IUnknown* object) {
    T* found = nullptr;
    if (FAILED(object->QueryInterface(__uuidof(T), reinterpret_cast<void**>(&found)))) return nullptr;
    return adopt(found);
}

// References the object holds right now.
ULONG referenceCount(IUnknown* object);

class DxgiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Checks that every object the test made is gone with its last reference.
    ~DxgiTest() override;

    // Creates the device; with the debug flag it answers ID3D11Debug and ID3D11InfoQueue.
    void createDevice(UINT flags = 0);
    // A flip-model description of the window's size.
    static DXGI_SWAP_CHAIN_DESC1 flipDescription(UINT width = 64, UINT height = 48);
    HRESULT createSwapChain(const DXGI_SWAP_CHAIN_DESC1& desc, ComRef<IDXGISwapChain1>* swapChain,
                            const DXGI_SWAP_CHAIN_FULLSCREEN_DESC* fullscreen = nullptr);

    static constexpr int kClientWidth = 160;
    static constexpr int kClientHeight = 120;

    HWND window = nullptr;
    ComRef<ID3D11Device> device;
    ComRef<ID3D11DeviceContext> context;
    ComRef<IDXGIAdapter> adapter;
    ComRef<IDXGIFactory2> factory;

private:
    long liveObjectsAtStart = 0;
};

}  // namespace dxgi_test
