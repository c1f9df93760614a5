// Dear ImGui's Direct3D 11 back-end draws a window through the layer and restores the state it found.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_dx11.h>

#include <algorithm>

#include "d3d11_fixture.h"

namespace d3d11_test {
namespace {

class ImGuiBackendTest : public D3D11Test {};

TEST_F(ImGuiBackendTest, RendersAWindowAndRestoresThePipelineState) {
    Target target = createTarget(64, 64);
    const float black[4] = {0, 0, 0, 1};
    context->ClearRenderTargetView(target.view.get(), black);
    const D3D11_RECT scissor{1, 2, 3, 4};
    context->RSSetScissorRects(1, &scissor);

    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(64, 64);
    ASSERT_TRUE(ImGui_ImplDX11_Init(device.get(), context.get()));
    ImGui_ImplDX11_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(64, 64));
    ImGui::Begin("Panel");
    ImGui::Text("Hi");
    ImGui::End();
    ImGui::Render();
    ImGui_ImplDX11_RenderDrawData(ImGui::GetDrawData());

    const std::vector<Rgba8> pixels = readRgba8(target.texture.get());
    EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](const Rgba8& p) { return p.r + p.g + p.b > 0; }));
    UINT count = D3D11_VIEWPORT_AND_SCISSORRECT_OBJECT_COUNT_PER_PIPELINE;
    D3D11_RECT restored[D3D11_VIEWPORT_AND_SCISSORRECT_OBJECT_COUNT_PER_PIPELINE] = {};
    context->RSGetScissorRects(&count, restored);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(restored[0].right, 3);
    EXPECT_EQ(restored[0].bottom, 4);

    ImGui_ImplDX11_Shutdown();
    ImGui::DestroyContext();
}

}  // namespace
}  // namespace d3d11_test
