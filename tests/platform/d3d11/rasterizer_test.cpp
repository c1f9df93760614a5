// Winding, culling, fill modes, depth testing and clip depth, drawn and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "d3d11_fixture.h"

namespace d3d11_test {
namespace {

const char* const kColourShader = R"(
cbuffer Colour : register(b0) { float4 colour; };
float4 main(float4 position : SV_Position) : SV_Target { return colour; }
)";

class RasterizerTest : public D3D11Test {
protected:
    void SetUp() override {
        D3D11Test::SetUp();
        shader = pixelShader(kColourShader);
        colourBuffer = createBuffer(D3D11_BIND_CONSTANT_BUFFER, 16, nullptr, D3D11_USAGE_DYNAMIC);
        ID3D11Buffer* buffers[] = {colourBuffer.get()};
        context->PSSetConstantBuffers(0, 1, buffers);
    }

    void setColour(float r, float g, float b) {
        D3D11_MAPPED_SUBRESOURCE mapped{};
        ASSERT_EQ(context->Map(colourBuffer.get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), S_OK);
        const float colour[4] = {r, g, b, 1.0f};
        std::memcpy(mapped.pData, colour, sizeof(colour));
        context->Unmap(colourBuffer.get(), 0);
    }

    void setRasterizer(D3D11_FILL_MODE fill, D3D11_CULL_MODE cull, BOOL depthClip = TRUE) {
        applyRasterizer({fill, cull, TRUE, 0, 0.0f, 0.0f, depthClip, FALSE, FALSE, FALSE});
    }

    ComRef<ID3D11PixelShader> shader;
    ComRef<ID3D11Buffer> colourBuffer;
};

size_t countLit(const std::vector<Rgba8>& pixels) {
    return size_t(std::count_if(pixels.begin(), pixels.end(), [](const Rgba8& p) { return p.r != 0; }));
}

TEST_F(RasterizerTest, CounterClockwiseIsFrontAndClockwiseIsCulledInBothFillModes) {
    struct Case {
        D3D11_FILL_MODE fill;
        bool clockwise;
        bool drawn;
    };
    const Case cases[] = {{D3D11_FILL_SOLID, false, true},
                          {D3D11_FILL_SOLID, true, false},
                          {D3D11_FILL_WIREFRAME, false, true},
                          {D3D11_FILL_WIREFRAME, true, false}};
    Target target = createTarget(16, 16);
    setColour(1, 0, 0);
    const Vertex bottomLeft{-0.8f, -0.8f, 0.5f, 0, 0}, bottomRight{0.8f, -0.8f, 0.5f, 0, 0},
        top{0.0f, 0.8f, 0.5f, 0, 0};
    for (const Case& test : cases) {
        const float black[4] = {0, 0, 0, 0};
        context->ClearRenderTargetView(target.view.get(), black);
        setRasterizer(test.fill, D3D11_CULL_BACK);
        drawTriangles(shader.get(), test.clockwise ? std::vector<Vertex>{bottomLeft, top, bottomRight}
                                                   : std::vector<Vertex>{bottomLeft, bottomRight, top});
        const std::vector<Rgba8> pixels = readRgba8(target.texture.get());
        EXPECT_EQ(countLit(pixels) > 0, test.drawn) << "fill " << test.fill << " clockwise " << test.clockwise;
        if (test.drawn && test.fill == D3D11_FILL_WIREFRAME) {
            EXPECT_EQ(pixels[8 * 16 + 8].r, 0) << "wireframe leaves the inside empty";
        }
    }
}

TEST_F(RasterizerTest, DepthTestLessKeepsTheNearestSurface) {
    Target target = createTarget(4, 4);
    ComRef<ID3D11Texture2D> depth =
        createTexture(textureDesc(4, 4, DXGI_FORMAT_D24_UNORM_S8_UINT, D3D11_BIND_DEPTH_STENCIL));
    ComRef<ID3D11DepthStencilView> depthView = createDepthStencilView(depth.get(), DXGI_FORMAT_D24_UNORM_S8_UINT);
    ID3D11RenderTargetView* views[] = {target.view.get()};
    context->OMSetRenderTargets(1, views, depthView.get());
    setRasterizer(D3D11_FILL_SOLID, D3D11_CULL_NONE);
    context->ClearDepthStencilView(depthView.get(), D3D11_CLEAR_DEPTH, 1.0f, 0);

    struct Layer {
        float z;
        float r, g, b;
        Rgba8 visible;
    };
    const Layer layers[] = {{0.5f, 1, 0, 0, {255, 0, 0, 255}},
                            {0.7f, 0, 1, 0, {255, 0, 0, 255}},   // behind: rejected
                            {0.5f, 0, 1, 0, {255, 0, 0, 255}},   // equal: LESS rejects
                            {0.3f, 0, 0, 1, {0, 0, 255, 255}}};  // in front: drawn
    for (const Layer& layer : layers) {
        setColour(layer.r, layer.g, layer.b);
        drawTriangles(shader.get(), fullScreenQuad(layer.z));
        EXPECT_EQ(readRgba8(target.texture.get())[5], layer.visible) << "layer at z " << layer.z;
    }
    // The depth buffer holds clip-space z directly: [0, 1], not remapped from [-1, 1].
    const std::vector<std::uint8_t> bytes = readBytes(depth.get(), 4);
    const std::uint32_t stored = bytes[0] | bytes[1] << 8 | bytes[2] << 16;
    EXPECT_NEAR(stored / double(0xFFFFFF), 0.3, 1e-5);
}

TEST_F(RasterizerTest, WithoutAPixelShaderOnlyDepthIsWritten) {
    Target target = createTarget(4, 4);
    ComRef<ID3D11Texture2D> depth =
        createTexture(textureDesc(4, 4, DXGI_FORMAT_D24_UNORM_S8_UINT, D3D11_BIND_DEPTH_STENCIL));
    ComRef<ID3D11DepthStencilView> depthView = createDepthStencilView(depth.get(), DXGI_FORMAT_D24_UNORM_S8_UINT);
    ID3D11RenderTargetView* views[] = {target.view.get()};
    context->OMSetRenderTargets(1, views, depthView.get());
    setRasterizer(D3D11_FILL_SOLID, D3D11_CULL_NONE);
    const float blue[4] = {0, 0, 1, 1};
    context->ClearRenderTargetView(target.view.get(), blue);
    context->ClearDepthStencilView(depthView.get(), D3D11_CLEAR_DEPTH, 1.0f, 0);

    // A coloured draw first, so the null shader follows a program that wrote colour.
    setColour(1, 0, 0);
    drawTriangles(shader.get(), fullScreenQuad(0.75f));
    drawTriangles(nullptr, fullScreenQuad(0.25f));

    for (const Rgba8& pixel : readRgba8(target.texture.get())) EXPECT_EQ(pixel, (Rgba8{255, 0, 0, 255}));
    const std::vector<std::uint8_t> bytes = readBytes(depth.get(), 4);
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t stored = bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16;
        EXPECT_NEAR(stored / double(0xFFFFFF), 0.25, 1e-5) << "pixel " << i / 4;
    }
    // Colour comes back with the pixel shader.
    setColour(0, 1, 0);
    drawTriangles(shader.get(), fullScreenQuad(0.1f));
    EXPECT_EQ(readRgba8(target.texture.get())[5], (Rgba8{0, 255, 0, 255}));
}

TEST_F(RasterizerTest, ClipDepthRunsFromZeroToOne) {
    struct Case {
        float z;
        bool drawn;
    };
    const Case cases[] = {{-0.25f, false}, {0.0f, true}, {0.99f, true}, {1.25f, false}};
    Target target = createTarget(4, 4);
    setColour(1, 0, 0);
    setRasterizer(D3D11_FILL_SOLID, D3D11_CULL_NONE);
    for (const Case& test : cases) {
        const float black[4] = {0, 0, 0, 0};
        context->ClearRenderTargetView(target.view.get(), black);
        drawTriangles(shader.get(), fullScreenQuad(test.z));
        EXPECT_EQ(readRgba8(target.texture.get())[5].r != 0, test.drawn) << "z " << test.z;
    }
}

// A point of the target in pixels, y down from the top edge.
struct PixelPoint {
    float x, y;
};

// Whether Direct3D's top-left rule covers the centre of pixel (column, row): inside every edge,
// or on an edge that is a top edge (exactly horizontal, above the others) or a left edge.
// Coordinates are multiples of 1/2, so the arithmetic is exact.
bool topLeftCovers(const PixelPoint (&triangle)[3], int column, int row) {
    PixelPoint v[3] = {triangle[0], triangle[1], triangle[2]};
    // Clockwise on the screen (y down): the interior is on the positive side of every edge.
    const float area = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[1].y - v[0].y) * (v[2].x - v[0].x);
    if (area < 0) std::swap(v[1], v[2]);
    const float px = float(column) + 0.5f;
    const float py = float(row) + 0.5f;
    for (int i = 0; i < 3; ++i) {
        const PixelPoint a = v[i];
        const PixelPoint b = v[(i + 1) % 3];
        const float side = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
        if (side > 0) continue;
        if (side < 0) return false;
        const bool topEdge = a.y == b.y && b.x > a.x;
        const bool leftEdge = b.y < a.y;
        if (!topEdge && !leftEdge) return false;
    }
    return true;
}

// A swap chain of size x size for a window of its own, made from the device the way Windows
// programs make one (the factory found through IDXGIDevice).
class WindowBackBuffer {
public:
    WindowBackBuffer(ID3D11Device* device, UINT size) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.lpszClassName = L"EdgeRuleWindow";
        RegisterClassExW(&windowClass);
        window = CreateWindowExW(0, L"EdgeRuleWindow", L"", WS_POPUP, 0, 0, int(size), int(size), nullptr, nullptr,
                                 nullptr, nullptr);
        IDXGIDevice* dxgiDevice = nullptr;
        IDXGIAdapter* adapter = nullptr;
        IDXGIFactory* factory = nullptr;
        device->QueryInterface(__uuidof(IDXGIDevice), reinterpret_cast<void**>(&dxgiDevice));
        if (dxgiDevice) dxgiDevice->GetAdapter(&adapter);
        if (adapter) adapter->GetParent(__uuidof(IDXGIFactory), reinterpret_cast<void**>(&factory));
        DXGI_SWAP_CHAIN_DESC desc{};
        desc.BufferDesc = {size, size, {0, 1}, DXGI_FORMAT_R8G8B8A8_UNORM, DXGI_MODE_SCANLINE_ORDER_UNSPECIFIED,
                           DXGI_MODE_SCALING_UNSPECIFIED};
        desc.SampleDesc.Count = 1;
        desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
        desc.BufferCount = 1;
        desc.OutputWindow = window;
        desc.Windowed = TRUE;
        if (factory && window) factory->CreateSwapChain(device, &desc, &swapChain);
        if (swapChain) swapChain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&buffer));
        if (buffer) device->CreateRenderTargetView(buffer, nullptr, &view);
        for (IUnknown* object : {static_cast<IUnknown*>(factory), static_cast<IUnknown*>(adapter),
                                 static_cast<IUnknown*>(dxgiDevice)}) {
            if (object) object->Release();
        }
    }
    ~WindowBackBuffer() {
        for (IUnknown* object : {static_cast<IUnknown*>(view), static_cast<IUnknown*>(buffer),
                                 static_cast<IUnknown*>(swapChain)}) {
            if (object) object->Release();
        }
        if (window) DestroyWindow(window);
        UnregisterClassW(L"EdgeRuleWindow", nullptr);
    }

    HWND window = nullptr;
    IDXGISwapChain* swapChain = nullptr;
    ID3D11Texture2D* buffer = nullptr;
    ID3D11RenderTargetView* view = nullptr;
};

// Triangles whose edges run exactly through pixel centres, on every side, in an 8 x 8 texture
// and in an 8 x 8 back buffer: each covers the centres Direct3D's top-left rule gives it, no
// more and no fewer, whichever way round its vertices come.
TEST_F(RasterizerTest, EdgesThroughPixelCentresFollowTheTopLeftRule) {
    constexpr int kSize = 8;
    Target texture = createTarget(kSize, kSize);
    const WindowBackBuffer backBuffer(device.get(), kSize);
    ASSERT_NE(backBuffer.view, nullptr);
    setColour(1, 0, 0);
    setRasterizer(D3D11_FILL_SOLID, D3D11_CULL_NONE);
    const struct {
        const char* what;
        PixelPoint corners[3];
    } cases[] = {
        {"top and left edges", {{1.5f, 1.5f}, {6.5f, 1.5f}, {1.5f, 6.5f}}},
        {"bottom and right edges", {{6.5f, 1.5f}, {6.5f, 6.5f}, {1.5f, 6.5f}}},
        {"left edge and a right diagonal", {{2.5f, 1.5f}, {6.5f, 5.5f}, {2.5f, 5.5f}}},
        {"top edge and a left diagonal", {{1.5f, 2.5f}, {5.5f, 2.5f}, {5.5f, 6.5f}}},
        {"a flat top and a point below", {{0.5f, 3.5f}, {7.5f, 3.5f}, {4.0f, 7.5f}}},
        {"a flat bottom and a point above", {{4.0f, 0.5f}, {7.5f, 4.5f}, {0.5f, 4.5f}}},
    };
    const struct {
        const char* name;
        ID3D11RenderTargetView* view;
        ID3D11Texture2D* texture;
    } targets[] = {{"texture", texture.view.get(), texture.texture.get()},
                   {"back buffer", backBuffer.view, backBuffer.buffer}};
    for (const auto& target : targets) {
        context->OMSetRenderTargets(1, &target.view, nullptr);
        for (const auto& c : cases) {
            for (bool reversed : {false, true}) {
                const float black[4] = {0, 0, 0, 0};
                context->ClearRenderTargetView(target.view, black);
                std::vector<Vertex> vertices;
                for (const PixelPoint& corner : c.corners) {
                    vertices.push_back({corner.x / kSize * 2 - 1, 1 - corner.y / kSize * 2, 0.5f, 0, 0});
                }
                if (reversed) std::swap(vertices[1], vertices[2]);
                drawTriangles(shader.get(), vertices);
                const std::vector<Rgba8> pixels = readRgba8(target.texture);
                std::string drawn;
                std::string expected;
                for (int row = 0; row < kSize; ++row) {
                    for (int column = 0; column < kSize; ++column) {
                        drawn += pixels[size_t(row * kSize + column)].r ? '#' : '.';
                        expected += topLeftCovers(c.corners, column, row) ? '#' : '.';
                    }
                    drawn += '\n';
                    expected += '\n';
                }
                EXPECT_EQ(drawn, expected) << target.name << ": " << c.what << (reversed ? ", vertices reversed" : "");
            }
        }
    }
}

}  // namespace
}  // namespace d3d11_test
