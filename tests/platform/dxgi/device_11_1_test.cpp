// The Direct3D 11.1 device and context calls on a feature level 11_0 device: what the level can
// do works, the rest answers its documented code, and the DXGI device keeps its settings.
#include <cstring>

#include "dxgi_fixture.h"

namespace dxgi_test {
namespace {

// Field by field: a description's padding bytes are not part of it.
bool sameBlendDesc(const D3D11_BLEND_DESC1& a, const D3D11_BLEND_DESC1& b) {
    if (a.AlphaToCoverageEnable != b.AlphaToCoverageEnable || a.IndependentBlendEnable != b.IndependentBlendEnable) {
        return false;
    }
    for (int i = 0; i < 8; ++i) {
        const D3D11_RENDER_TARGET_BLEND_DESC1& x = a.RenderTarget[i];
        const D3D11_RENDER_TARGET_BLEND_DESC1& y = b.RenderTarget[i];
        if (x.BlendEnable != y.BlendEnable || x.LogicOpEnable != y.LogicOpEnable || x.SrcBlend != y.SrcBlend ||
            x.DestBlend != y.DestBlend || x.BlendOp != y.BlendOp || x.SrcBlendAlpha != y.SrcBlendAlpha ||
            x.DestBlendAlpha != y.DestBlendAlpha || x.BlendOpAlpha != y.BlendOpAlpha || x.LogicOp != y.LogicOp ||
            x.RenderTargetWriteMask != y.RenderTargetWriteMask) {
            return false;
        }
    }
    return true;
}

class Device11_1Test : public DxgiTest {
protected:
    void SetUp() override {
        DxgiTest::SetUp();
        createDevice();
        device1 = query<ID3D11Device1>(device.get());
        context1 = query<ID3D11DeviceContext1>(context.get());
        ASSERT_TRUE(device1);
        ASSERT_TRUE(context1);
    }
    void TearDown() override {
        context1.reset();
        device1.reset();
        DxgiTest::TearDown();
    }

    ComRef<ID3D11Buffer> constantBuffer(UINT byteWidth) {
        D3D11_BUFFER_DESC desc{byteWidth, D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER, 0, 0, 0};
        ID3D11Buffer* buffer = nullptr;
        EXPECT_EQ(device->CreateBuffer(&desc, nullptr, &buffer), S_OK);
        return adopt(buffer);
    }

    ComRef<ID3D11Device1> device1;
    ComRef<ID3D11DeviceContext1> context1;
};

TEST_F(Device11_1Test, BlendState1WithoutLogicOpsIsTheSameObjectAsTheElevenZeroState) {
    D3D11_BLEND_DESC1 desc1{};
    for (auto& target : desc1.RenderTarget) {
        target = {TRUE, FALSE, D3D11_BLEND_SRC_ALPHA, D3D11_BLEND_INV_SRC_ALPHA, D3D11_BLEND_OP_ADD,
                  D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, D3D11_LOGIC_OP_NOOP,
                  D3D11_COLOR_WRITE_ENABLE_ALL};
    }
    ID3D11BlendState1* state1 = nullptr;
    ASSERT_EQ(device1->CreateBlendState1(&desc1, &state1), S_OK);
    const ComRef<ID3D11BlendState1> stateRef = adopt(state1);
    D3D11_BLEND_DESC1 returned{};
    state1->GetDesc1(&returned);
    EXPECT_TRUE(sameBlendDesc(returned, desc1));

    D3D11_BLEND_DESC desc{};
    state1->GetDesc(&desc);
    ID3D11BlendState* state = nullptr;
    ASSERT_EQ(device->CreateBlendState(&desc, &state), S_OK);
    EXPECT_EQ(static_cast<ID3D11BlendState*>(state1), state) << "equal descriptions share one object";
    state->Release();

    desc1.RenderTarget[0].BlendEnable = FALSE;
    desc1.RenderTarget[0].LogicOpEnable = TRUE;
    ID3D11BlendState1* refused = reinterpret_cast<ID3D11BlendState1*>(1);
    EXPECT_EQ(device1->CreateBlendState1(&desc1, &refused), E_INVALIDARG) << "logic ops need feature level 11_1";
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(device1->CreateBlendState1(nullptr, &refused), E_INVALIDARG);
}

TEST_F(Device11_1Test, RasterizerState1RefusesAForcedSampleCount) {
    D3D11_RASTERIZER_DESC1 desc{D3D11_FILL_SOLID, D3D11_CULL_BACK, FALSE, 0, 0.0f, 0.0f, TRUE, FALSE, FALSE, FALSE, 0};
    ID3D11RasterizerState1* state = nullptr;
    ASSERT_EQ(device1->CreateRasterizerState1(&desc, &state), S_OK);
    D3D11_RASTERIZER_DESC1 returned{};
    adopt(state)->GetDesc1(&returned);
    EXPECT_EQ(std::memcmp(&returned, &desc, sizeof desc), 0);
    EXPECT_EQ(device1->CreateRasterizerState1(&desc, nullptr), S_FALSE) << "a null out-pointer only validates";

    desc.ForcedSampleCount = 4;
    EXPECT_EQ(device1->CreateRasterizerState1(&desc, &state), E_INVALIDARG);
    EXPECT_EQ(state, nullptr);
}

TEST_F(Device11_1Test, CallsTheDeviceCannotServeAnswerTheirCodes) {
    ID3D11DeviceContext1* deferred = reinterpret_cast<ID3D11DeviceContext1*>(1);
    EXPECT_EQ(device1->CreateDeferredContext1(1, &deferred), E_INVALIDARG);
    EXPECT_EQ(deferred, nullptr);
    // Deferred contexts are served: one is made when the flags are valid.
    ASSERT_EQ(device1->CreateDeferredContext1(0, &deferred), S_OK);
    EXPECT_EQ(adopt(deferred)->GetType(), D3D11_DEVICE_CONTEXT_DEFERRED);

    const D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_11_0;
    ID3DDeviceContextState* state = reinterpret_cast<ID3DDeviceContextState*>(1);
    D3D_FEATURE_LEVEL chosen = D3D_FEATURE_LEVEL_11_0;
    EXPECT_EQ(device1->CreateDeviceContextState(0, &level, 0, D3D11_SDK_VERSION, __uuidof(ID3D11Device1), &chosen,
                                                &state),
              E_INVALIDARG);
    EXPECT_EQ(state, nullptr);
    EXPECT_EQ(device1->CreateDeviceContextState(0, &level, 1, D3D11_SDK_VERSION, __uuidof(ID3D11Device1), &chosen,
                                                &state),
              E_NOTIMPL);
    ID3DDeviceContextState* previous = reinterpret_cast<ID3DDeviceContextState*>(1);
    context1->SwapDeviceContextState(nullptr, &previous);
    EXPECT_EQ(previous, nullptr);

    void* resource = reinterpret_cast<void*>(1);
    EXPECT_EQ(device1->OpenSharedResource1(reinterpret_cast<HANDLE>(8), __uuidof(ID3D11Texture2D), &resource),
              E_INVALIDARG);
    EXPECT_EQ(resource, nullptr);
}

TEST_F(Device11_1Test, ConstantBuffers1BindWholeBuffersAndReportTheirRanges) {
    const ComRef<ID3D11Buffer> buffer = constantBuffer(256);
    ID3D11Buffer* const buffers[] = {buffer.get()};
    const UINT first[] = {0};
    const UINT count[] = {16};
    context1->PSSetConstantBuffers1(2, 1, buffers, first, count);
    ID3D11Buffer* bound = nullptr;
    UINT boundFirst = 9;
    UINT boundCount = 9;
    context1->PSGetConstantBuffers1(2, 1, &bound, &boundFirst, &boundCount);
    EXPECT_EQ(bound, buffer.get());
    EXPECT_EQ(boundFirst, 0u);
    EXPECT_EQ(boundCount, 16u) << "the whole buffer, in 16-byte constants";
    if (bound) bound->Release();

    // A range that starts 16 constants in is bound and reported as it was set.
    const UINT offset[] = {16};
    context1->VSSetConstantBuffers1(0, 1, buffers, offset, count);
    context1->VSGetConstantBuffers1(0, 1, &bound, &boundFirst, &boundCount);
    EXPECT_EQ(bound, buffer.get());
    EXPECT_EQ(boundFirst, 16u);
    EXPECT_EQ(boundCount, 16u);
    if (bound) bound->Release();
}

TEST_F(Device11_1Test, ClearViewClearsAWholeRenderTarget) {
    D3D11_TEXTURE2D_DESC desc{4, 4, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}, D3D11_USAGE_DEFAULT,
                              D3D11_BIND_RENDER_TARGET, 0, 0};
    ID3D11Texture2D* texture = nullptr;
    ASSERT_EQ(device->CreateTexture2D(&desc, nullptr, &texture), S_OK);
    const ComRef<ID3D11Texture2D> target = adopt(texture);
    ID3D11RenderTargetView* view = nullptr;
    ASSERT_EQ(device->CreateRenderTargetView(texture, nullptr, &view), S_OK);
    const ComRef<ID3D11RenderTargetView> viewRef = adopt(view);
    const FLOAT red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    context1->ClearView(view, red, nullptr, 0);
    context1->DiscardView(view);  // contents become undefined; the layer keeps them

    desc.Usage = D3D11_USAGE_STAGING;
    desc.BindFlags = 0;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    ID3D11Texture2D* staging = nullptr;
    ASSERT_EQ(device->CreateTexture2D(&desc, nullptr, &staging), S_OK);
    const ComRef<ID3D11Texture2D> stagingRef = adopt(staging);
    context1->CopySubresourceRegion1(staging, 0, 0, 0, 0, texture, 0, nullptr,
                                     D3D11_COPY_NO_OVERWRITE | D3D11_COPY_DISCARD);
    D3D11_MAPPED_SUBRESOURCE mapped{};
    ASSERT_EQ(context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped), S_OK);
    EXPECT_EQ(static_cast<const unsigned char*>(mapped.pData)[0], 0) << "a copy with both flags is dropped";
    context->Unmap(staging, 0);

    context1->CopySubresourceRegion1(staging, 0, 0, 0, 0, texture, 0, nullptr, D3D11_COPY_DISCARD);
    ASSERT_EQ(context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped), S_OK);
    const auto* pixel = static_cast<const unsigned char*>(mapped.pData) + mapped.RowPitch * 3 + 12;
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[3], 255);
    context->Unmap(staging, 0);
}

TEST_F(Device11_1Test, DxgiDeviceKeepsFrameLatencyAndPriorityWithinTheirRanges) {
    const ComRef<IDXGIDevice1> dxgiDevice = query<IDXGIDevice1>(device.get());
    UINT latency = 0;
    ASSERT_EQ(dxgiDevice->GetMaximumFrameLatency(&latency), S_OK);
    EXPECT_EQ(latency, 3u);
    EXPECT_EQ(dxgiDevice->SetMaximumFrameLatency(1), S_OK);
    dxgiDevice->GetMaximumFrameLatency(&latency);
    EXPECT_EQ(latency, 1u);
    EXPECT_EQ(dxgiDevice->SetMaximumFrameLatency(0), S_OK);
    dxgiDevice->GetMaximumFrameLatency(&latency);
    EXPECT_EQ(latency, 3u) << "zero restores the default";
    EXPECT_EQ(dxgiDevice->SetMaximumFrameLatency(17), DXGI_ERROR_INVALID_CALL);

    EXPECT_EQ(dxgiDevice->SetGPUThreadPriority(7), S_OK);
    EXPECT_EQ(dxgiDevice->SetGPUThreadPriority(-8), E_INVALIDARG);
    INT priority = 0;
    EXPECT_EQ(dxgiDevice->GetGPUThreadPriority(&priority), S_OK);
    EXPECT_EQ(priority, 7);
}

}  // namespace
}  // namespace dxgi_test
