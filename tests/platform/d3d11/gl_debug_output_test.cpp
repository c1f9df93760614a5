// On a device created with D3D11_CREATE_DEVICE_DEBUG, an error the GL driver raises reaches the
// debug layer as one line that names the Direct3D call whose GL work raised it.
#include <d3d11.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/com_object.h"
#include "d3d11/resources/buffer.h"
#include "d3d11/device/device.h"
#include "d3d11/gl/gl.h"
#include "d3d11/gl/gl_context.h"

namespace {

using platform::ComRef;

class GlDebugOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ID3D11Device* created = nullptr;
        ID3D11DeviceContext* immediate = nullptr;
        ASSERT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, D3D11_CREATE_DEVICE_DEBUG, nullptr, 0,
                                    D3D11_SDK_VERSION, &created, nullptr, &immediate),
                  S_OK);
        device = ComRef<ID3D11Device>::adopt(created);
        context = ComRef<ID3D11DeviceContext>::adopt(immediate);
        layerDevice = static_cast<platform::d3d11::Device*>(device.get());
        observer = layerDevice->debugLayer().addObserver(
            [this](const platform::d3d11::DebugMessage& message) { lines.push_back(message.text); });
    }
    void TearDown() override {
        if (layerDevice) layerDevice->debugLayer().removeObserver(observer);
    }

    ComRef<ID3D11Device> device;
    ComRef<ID3D11DeviceContext> context;
    platform::d3d11::Device* layerDevice = nullptr;
    int observer = 0;
    std::vector<std::string> lines;
};

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

TEST_F(GlDebugOutputTest, AGlErrorNamesTheDirect3DCallWhoseWorkRaisedIt) {
    const D3D11_BUFFER_DESC desc{16, D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER, 0, 0, 0};
    ID3D11Buffer* buffer = nullptr;
    ASSERT_EQ(device->CreateBuffer(&desc, nullptr, &buffer), S_OK);
    const auto held = ComRef<ID3D11Buffer>::adopt(buffer);
    ASSERT_TRUE(lines.empty()) << lines.front();

    // The GL buffer goes behind the layer's back, so the next upload to it is a GL error.
    const GLuint name = static_cast<platform::d3d11::Buffer*>(buffer)->glName();
    glDeleteBuffers(1, &name);
    const float data[4] = {1, 2, 3, 4};
    context->UpdateSubresource(buffer, 0, nullptr, data, 0, 0);

    ASSERT_FALSE(lines.empty()) << "the GL error was not reported";
    EXPECT_TRUE(startsWith(lines.front(), "ID3D11DeviceContext::UpdateSubresource: GL error: ")) << lines.front();
}

TEST_F(GlDebugOutputTest, ANestedCallIsReportedAsTheOneTheProgramMade) {
    platform::d3d11::GlCallSite& site = layerDevice->glContext().debugOutput.site;
    {
        platform::d3d11::GlCallScope outer(site, "ID3D11DeviceContext", "DrawIndexed");
        platform::d3d11::GlCallScope inner(site, "ID3D11DeviceContext", "DrawIndexedInstanced");
        glBindBuffer(GL_ARRAY_BUFFER, 0x7FFFFFFF);  // not a buffer name: GL_INVALID_OPERATION
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0x7FFFFFFF);

    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(startsWith(lines[0], "ID3D11DeviceContext::DrawIndexed: GL error: ")) << lines[0];
    EXPECT_TRUE(startsWith(lines[1], "(no Direct3D call): GL error: ")) << lines[1];
}

}  // namespace
