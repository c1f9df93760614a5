// D3D11_GL_FORCE_DEBUG turns the debug layer on for a program that does not ask for it, as the
// DirectX Control Panel's "force on" does: the device then answers the debug interfaces.
#include <d3d11.h>
#include <d3d11sdklayers.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace {

class ForcedDebugLayer : public ::testing::Test {
protected:
    void TearDown() override {
        if (saved) setenv("D3D11_GL_FORCE_DEBUG", saved->c_str(), 1);
        else unsetenv("D3D11_GL_FORCE_DEBUG");
    }
    // Whether a device created with `flags` while the variable holds `value` (null: unset)
    // answers ID3D11InfoQueue.
    static bool answersInfoQueue(const char* value, UINT flags) {
        if (value) setenv("D3D11_GL_FORCE_DEBUG", value, 1);
        else unsetenv("D3D11_GL_FORCE_DEBUG");
        const D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_11_0;
        ID3D11Device* device = nullptr;
        EXPECT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, flags, &level, 1, D3D11_SDK_VERSION,
                                    &device, nullptr, nullptr),
                  S_OK);
        if (!device) return false;
        ID3D11InfoQueue* queue = nullptr;
        const bool answered =
            SUCCEEDED(device->QueryInterface(__uuidof(ID3D11InfoQueue), reinterpret_cast<void**>(&queue)));
        if (queue) queue->Release();
        device->Release();
        return answered;
    }

private:
    std::optional<std::string> saved = [] {
        const char* value = std::getenv("D3D11_GL_FORCE_DEBUG");
        return value ? std::optional<std::string>(value) : std::nullopt;
    }();
};

TEST_F(ForcedDebugLayer, OnlyTheValueOneForcesTheLayerOnAndNoValueTurnsItOff) {
    struct Case {
        const char* value;
        UINT flags;
        bool debugLayer;
    };
    const Case cases[] = {
        {nullptr, 0, false},
        {"1", 0, true},
        {"0", 0, false},
        {"yes", 0, false},
        {"0", D3D11_CREATE_DEVICE_DEBUG, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string("D3D11_GL_FORCE_DEBUG=") + (test.value ? test.value : "(unset)"));
        EXPECT_EQ(answersInfoQueue(test.value, test.flags), test.debugLayer);
    }
}

}  // namespace
