/*
 * Builds the quads, expected pictures and contexts that the deferred-context tests share. The
 * quads are one full-screen quad remapped in x, and halves() splits its kSide grid at the same
 * middle, so a drawn half can be compared pixel by pixel. bindTarget acts on whichever context the
 * fixture currently holds, so inside recordOn its calls are recorded instead of run at once.
 */
#include "deferred_fixture.h"

#include <utility>

namespace d3d11_test {

const float kGreenColour[4] = {0, 1, 0, 1};
const float kBlueColour[4] = {0, 0, 1, 1};
const char* const kRedShader = "float4 main() : SV_Target { return float4(1, 0, 0, 1); }";
const char* const kColourFromBufferShader =
    "cbuffer Colour : register(b0) { float4 colour; }; float4 main() : SV_Target { return colour; }";

namespace {

// The full-screen quad over x in [left, left + width], its triangles turned clockwise so the
// default rasterizer state, which culls counter-clockwise ones, draws them.
std::vector<Vertex> quadOver(float left, float width) {
    std::vector<Vertex> vertices = fullScreenQuad();
    // Maps x from [-1, 1] to the new span: for the right half (left 0, width 1), -1 becomes 0 and
    // 1 stays 1.
    for (Vertex& vertex : vertices) vertex.x = left + (vertex.x + 1) / 2 * width;
    for (size_t first = 0; first + 2 < vertices.size(); first += 3) std::swap(vertices[first + 1], vertices[first + 2]);
    return vertices;
}

}  // namespace

std::vector<Vertex> wholeQuad() { return quadOver(-1, 2); }
std::vector<Vertex> leftHalf() { return quadOver(-1, 1); }
std::vector<Vertex> rightHalf() { return quadOver(0, 1); }

std::vector<Rgba8> solid(Rgba8 colour) { return std::vector<Rgba8>(kSide * kSide, colour); }

std::vector<Rgba8> halves(Rgba8 left, Rgba8 right) {
    std::vector<Rgba8> pixels;
    for (UINT y = 0; y < kSide; ++y) {
        for (UINT x = 0; x < kSide; ++x) pixels.push_back(x < kSide / 2 ? left : right);
    }
    return pixels;
}

void DeferredTest::SetUp() {
    // The base goes first because createDeferredContext needs the device.
    D3D11Test::SetUp();
    deferred = createDeferredContext();
}

ComRef<ID3D11DeviceContext> DeferredTest::createDeferredContext() {
    ID3D11DeviceContext* created = nullptr;
    EXPECT_EQ(device->CreateDeferredContext(0, &created), S_OK);
    return ComRef<ID3D11DeviceContext>::adopt(created);
}

ComRef<ID3D11CommandList> DeferredTest::finish(ID3D11DeviceContext* recorder, BOOL keepState) {
    ID3D11CommandList* list = nullptr;
    // With keepState FALSE the recorder falls back to default state, so later recording on it must
    // bind everything again.
    EXPECT_EQ(recorder->FinishCommandList(keepState, &list), S_OK);
    return ComRef<ID3D11CommandList>::adopt(list);
}

void DeferredTest::bindTarget(const Target& target) {
    ID3D11RenderTargetView* views[] = {target.view.get()};
    // Setting one view also unbinds the other render target slots, and the null clears any depth
    // view.
    context->OMSetRenderTargets(1, views, nullptr);
    setViewport(kSide, kSide);
}

}  // namespace d3d11_test
