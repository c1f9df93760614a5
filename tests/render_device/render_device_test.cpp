// The render device on a real window and swap chain: its state switches change pixels of the
// back buffer, read back through a STAGING copy.
#include <d3d11.h>
#include <d3dcompiler.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "render_device.h"

namespace {

// The position goes through with w = 1, so the vertices of the tests are given directly in clip
// space.
const char* const kPositionShader = R"(
float4 main(float3 position : POSITION) : SV_POSITION { return float4(position, 1.0); }
)";

// The buffer is one float4 in slot 0. Its 16 bytes and its slot must agree with colourBuffer and
// with the binding in draw().
const char* const kColourShader = R"(
cbuffer Colour : register(b0) { float4 colour; };
float4 main(float4 position : SV_POSITION) : SV_TARGET { return colour; }
)";

// Three packed floats, matching the DXGI_FORMAT_R32G32B32_FLOAT element at offset 0 of the input
// layout.
struct Position {
    float x, y, z;
};
using Rgba = std::array<std::uint8_t, 4>;

constexpr int kWindowSize = 96;

template <typename T>
struct Released {
    // COM objects are counted, so the owner gives back its one reference instead of deleting the
    // object.
    void operator()(T* object) const {
        if (object) object->Release();
    }
};
template <typename T>
using Owned = std::unique_ptr<T, Released<T>>;

// Returns a copy of the bytecode, or an empty vector when there is none. The failure is recorded
// with EXPECT because ASSERT cannot be used in a function that returns a value.
std::vector<std::uint8_t> compile(const char* source, const char* profile) {
    ID3DBlob* code = nullptr;
    ID3DBlob* errors = nullptr;
    const HRESULT result = D3DCompile(source, std::strlen(source), "test", nullptr, nullptr, "main", profile, 0, 0,
                                      &code, &errors);
    // Taken over before any check, so a message blob is released on the early return too.
    Owned<ID3DBlob> ownedErrors(errors);
    EXPECT_EQ(result, S_OK);
    if (!code) return {};
    Owned<ID3DBlob> ownedCode(code);
    const auto* bytes = static_cast<const std::uint8_t*>(code->GetBufferPointer());
    return std::vector<std::uint8_t>(bytes, bytes + code->GetBufferSize());
}

// Gives each test its own window, device and small pipeline. A test starts a frame, sets the
// switches on the renderer, calls draw() and reads a pixel back; draw() sets no depth, blend or
// rasterizer state, so the renderer's switches alone decide how the pixels come out.
class RenderDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSEXW windowClass = {};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"RenderDeviceTest";
        RegisterClassExW(&windowClass);
        // A pop-up without a border has no frame, so the client area is the full 96 x 96.
        window = CreateWindowExW(0, L"RenderDeviceTest", L"Engine", WS_POPUP, 0, 0, kWindowSize, kWindowSize, nullptr,
                                 nullptr, windowClass.hInstance, nullptr);
        ASSERT_NE(window, nullptr);
        renderer.reset(new RenderDevice(kWindowSize, kWindowSize, false, window, false, 200.0f, 0.1f));
        // A failed ASSERT leaves SetUp here, before createPipeline() asks the renderer for its
        // device. TearDown still runs after that, hence its test for a null window.
        ASSERT_TRUE(renderer->isValid());
        createPipeline();
    }

    void TearDown() override {
        // Released from the inside out: the pipeline objects, then the renderer, then the window
        // it draws to, and last the class, which cannot be unregistered while its window exists.
        layout.reset();
        vertexShader.reset();
        pixelShader.reset();
        colourBuffer.reset();
        renderer.reset();
        if (window) DestroyWindow(window);
        UnregisterClassW(L"RenderDeviceTest", GetModuleHandleW(nullptr));
    }

    void createPipeline() {
        ID3D11Device* device = renderer->device();
        const std::vector<std::uint8_t> vertexCode = compile(kPositionShader, "vs_5_0");
        const std::vector<std::uint8_t> pixelCode = compile(kColourShader, "ps_5_0");
        ID3D11VertexShader* vs = nullptr;
        ASSERT_EQ(device->CreateVertexShader(vertexCode.data(), vertexCode.size(), nullptr, &vs), S_OK);
        // Each raw pointer goes to its owner at once, so an ASSERT that returns further down leaks
        // nothing.
        vertexShader.reset(vs);
        ID3D11PixelShader* ps = nullptr;
        ASSERT_EQ(device->CreatePixelShader(pixelCode.data(), pixelCode.size(), nullptr, &ps), S_OK);
        pixelShader.reset(ps);
        const D3D11_INPUT_ELEMENT_DESC element = {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0,
                                                  D3D11_INPUT_PER_VERTEX_DATA, 0};
        ID3D11InputLayout* createdLayout = nullptr;
        // The layout is checked against the input signature in the vertex shader's bytecode, so
        // that bytecode has to be kept until here.
        ASSERT_EQ(device->CreateInputLayout(&element, 1, vertexCode.data(), vertexCode.size(), &createdLayout), S_OK);
        layout.reset(createdLayout);
        D3D11_BUFFER_DESC desc = {};
        // Four floats; Direct3D 11 requires constant buffer sizes to be multiples of 16. Dynamic
        // usage with write access is what permits the Map in draw().
        desc.ByteWidth = 16;
        desc.Usage = D3D11_USAGE_DYNAMIC;
        desc.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
        desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
        ID3D11Buffer* buffer = nullptr;
        ASSERT_EQ(device->CreateBuffer(&desc, nullptr, &buffer), S_OK);
        colourBuffer.reset(buffer);
    }

    // Draws counter-clockwise triangles (front faces) in clip space in one colour.
    void draw(const std::vector<Position>& vertices, const std::array<float, 4>& colour) {
        ID3D11Device* device = renderer->device();
        ID3D11DeviceContext* context = renderer->deviceContext();
        D3D11_MAPPED_SUBRESOURCE mapped;
        // Discarding gives the buffer fresh contents, so an earlier draw of the same frame keeps
        // the colour it was issued with.
        ASSERT_EQ(context->Map(colourBuffer.get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), S_OK);
        std::memcpy(mapped.pData, colour.data(), sizeof(colour));
        context->Unmap(colourBuffer.get(), 0);

        D3D11_BUFFER_DESC desc = {};
        desc.ByteWidth = UINT(vertices.size() * sizeof(Position));
        desc.Usage = D3D11_USAGE_DEFAULT;
        desc.BindFlags = D3D11_BIND_VERTEX_BUFFER;
        const D3D11_SUBRESOURCE_DATA data = {vertices.data(), 0, 0};
        ID3D11Buffer* vertexBuffer = nullptr;
        ASSERT_EQ(device->CreateBuffer(&desc, &data, &vertexBuffer), S_OK);
        // The local reference ends with this function. The context holds its own while the buffer
        // is bound.
        Owned<ID3D11Buffer> ownedVertices(vertexBuffer);
        const UINT stride = sizeof(Position);
        const UINT offset = 0;
        ID3D11Buffer* constantBuffers[] = {colourBuffer.get()};
        context->IASetVertexBuffers(0, 1, &vertexBuffer, &stride, &offset);
        context->IASetInputLayout(layout.get());
        context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
        context->VSSetShader(vertexShader.get(), nullptr, 0);
        context->PSSetShader(pixelShader.get(), nullptr, 0);
        context->PSSetConstantBuffers(0, 1, constantBuffers);
        context->Draw(UINT(vertices.size()), 0);
    }

    // The back buffer's pixel at (x, y), rows from the top.
    Rgba backBufferPixel(int x, int y) {
        ID3D11DeviceContext* context = renderer->deviceContext();
        ID3D11RenderTargetView* view = nullptr;
        // The back buffer is reached through the render target currently bound, so the renderer
        // must have bound it before this is called. This call and GetResource each add a
        // reference, which the owners release.
        context->OMGetRenderTargets(1, &view, nullptr);
        Owned<ID3D11RenderTargetView> ownedView(view);
        ID3D11Resource* resource = nullptr;
        view->GetResource(&resource);
        Owned<ID3D11Resource> backBuffer(resource);

        D3D11_TEXTURE2D_DESC desc = {};
        // CopyResource needs equal dimensions and compatible formats, so this description has to
        // follow the back buffer if its size or format changes.
        desc.Width = kWindowSize;
        desc.Height = kWindowSize;
        desc.MipLevels = 1;
        desc.ArraySize = 1;
        desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
        desc.SampleDesc.Count = 1;
        // The CPU cannot map the back buffer itself; a staging texture with read access can be
        // mapped.
        desc.Usage = D3D11_USAGE_STAGING;
        desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
        ID3D11Texture2D* staging = nullptr;
        EXPECT_EQ(renderer->device()->CreateTexture2D(&desc, nullptr, &staging), S_OK);
        Owned<ID3D11Texture2D> ownedStaging(staging);
        context->CopyResource(staging, resource);
        D3D11_MAPPED_SUBRESOURCE mapped;
        EXPECT_EQ(context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped), S_OK);
        Rgba pixel;
        // Rows may be padded, so the row offset uses RowPitch and not 96 * 4 = 384. With a pitch
        // of exactly 384, pixel (48, 48) is at byte 48 * 384 + 48 * 4 = 18624.
        std::memcpy(pixel.data(), static_cast<const std::uint8_t*>(mapped.pData) + y * mapped.RowPitch + x * 4, 4);
        context->Unmap(staging, 0);
        return pixel;
    }

    HWND window = nullptr;
    std::unique_ptr<RenderDevice> renderer;
    Owned<ID3D11VertexShader> vertexShader;
    Owned<ID3D11PixelShader> pixelShader;
    Owned<ID3D11InputLayout> layout;
    Owned<ID3D11Buffer> colourBuffer;
};

// Two counter-clockwise triangles covering the viewport at depth z.
std::vector<Position> fullQuad(float z) {
    // The triangles share the diagonal from bottom left to top right without overlapping, so a
    // pixel is not blended twice.
    return {{-1, -1, z}, {1, -1, z}, {1, 1, z}, {-1, -1, z}, {1, 1, z}, {-1, 1, z}};
}

constexpr int kCentre = kWindowSize / 2;
const std::array<float, 4> kRed = {1, 0, 0, 1};
const std::array<float, 4> kGreen = {0, 1, 0, 1};

TEST_F(RenderDeviceTest, BeginFrameClearsTheBackBuffer) {
    renderer->beginFrame(0.0f, 0.0f, 1.0f, 1.0f);
    // Opposite corners are read, so a clear of just part of the buffer would be noticed.
    EXPECT_EQ(backBufferPixel(0, 0), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(backBufferPixel(kWindowSize - 1, kWindowSize - 1), (Rgba{0, 0, 255, 255}));
}

TEST_F(RenderDeviceTest, DepthTestKeepsTheNearerSurfaceOnlyWhileOn) {
    struct Case {
        bool depthTest;
        Rgba expected;
    };
    for (const Case& c : {Case{true, Rgba{255, 0, 0, 255}}, Case{false, Rgba{0, 255, 0, 255}}}) {
        SCOPED_TRACE(c.depthTest ? "depth test on" : "depth test off");
        renderer->beginFrame(0, 0, 0, 1);
        renderer->setDepthTest(c.depthTest);
        // The nearer surface is drawn first on purpose. With the test on, 0.8 is rejected behind
        // 0.2 and red stays; with it off, the later green wins.
        draw(fullQuad(0.2f), kRed);
        draw(fullQuad(0.8f), kGreen);
        EXPECT_EQ(backBufferPixel(kCentre, kCentre), c.expected);
        EXPECT_EQ(renderer->depthTestEnabled(), c.depthTest);
    }
}

TEST_F(RenderDeviceTest, AlphaBlendingAddsTheSourceOverTheRemainingDestination) {
    struct Case {
        bool blending;
        Rgba expected;
    };
    // ONE / INV_SRC_ALPHA: (1, 0, 0) at alpha 0.5 over blue gives (1, 0, 0.5).
    for (const Case& c : {Case{true, Rgba{255, 0, 128, 255}}, Case{false, Rgba{255, 0, 0, 128}}}) {
        SCOPED_TRACE(c.blending ? "blending on" : "blending off");
        renderer->beginFrame(0, 0, 1, 1);
        renderer->setAlphaBlending(c.blending);
        draw(fullQuad(0.5f), {1, 0, 0, 0.5f});
        const Rgba pixel = backBufferPixel(kCentre, kCentre);
        EXPECT_EQ(pixel[0], c.expected[0]);
        EXPECT_EQ(pixel[1], c.expected[1]);
        // Half of 255 is 127.5, which may be stored as 127 or 128, hence the tolerance of 1.
        EXPECT_NEAR(pixel[2], c.expected[2], 1);
        EXPECT_EQ(renderer->alphaBlendingEnabled(), c.blending);
    }
}

TEST_F(RenderDeviceTest, WireframeDrawsEdgesOnlyAndKeepsCullingBackFaces) {
    const std::vector<Position> frontFacing = {{-0.9f, -0.9f, 0.5f}, {0.9f, -0.9f, 0.5f}, {0.0f, 0.9f, 0.5f}};
    // Swapping two corners reverses the winding and leaves the shape as it is.
    const std::vector<Position> backFacing = {frontFacing[0], frontFacing[2], frontFacing[1]};
    struct Case {
        bool wireframe;
        const std::vector<Position>* triangle;
        bool interiorDrawn;
    };
    for (const Case& c : {Case{false, &frontFacing, true}, Case{true, &frontFacing, false},
                          Case{false, &backFacing, false}, Case{true, &backFacing, false}}) {
        SCOPED_TRACE(std::string(c.wireframe ? "wireframe, " : "solid, ") +
                     (c.triangle == &frontFacing ? "counter-clockwise" : "clockwise"));
        renderer->beginFrame(0, 0, 0, 1);
        renderer->setWireframe(c.wireframe);
        draw(*c.triangle, kRed);
        // Ten rows below the centre, at about (0.01, -0.22) in clip space, the probe is well
        // inside the triangle and clear of its edges, so a wireframe leaves the background there.
        EXPECT_EQ(backBufferPixel(kCentre, kCentre + 10)[0], c.interiorDrawn ? 255 : 0);
        EXPECT_EQ(renderer->wireframeEnabled(), c.wireframe);
    }
    // The bottom edge of the front-facing triangle is drawn in wireframe.
    renderer->beginFrame(0, 0, 0, 1);
    renderer->setWireframe(true);
    draw(frontFacing, kRed);
    // Turns clip y = -0.9 into a row from the top: 1.9 * 0.5 * 96 = 91.2, cut to 91, less 1 gives
    // 90.
    const int bottomEdgeRow = int((1.0f - (-0.9f)) * 0.5f * kWindowSize) - 1;
    bool edgeFound = false;
    // Rows 89 to 91 are searched because the exact row of a one-pixel line depends on rasterizer
    // rounding.
    for (int row = bottomEdgeRow - 1; row <= bottomEdgeRow + 1; ++row) edgeFound |= backBufferPixel(kCentre, row)[0] == 255;
    EXPECT_TRUE(edgeFound);
}

}  // namespace
