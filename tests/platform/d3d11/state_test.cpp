// State objects de-duplicated by description, and Get* calls handing out what was set.
#include <gtest/gtest.h>

#include "d3d11_fixture.h"

namespace d3d11_test {
namespace {

// Checks object identity and reference counts at the device and context boundary. One test creates
// depth-stencil states from equal and differing descriptions and compares the pointers; the other
// sets state on the context, reads it back and then clears it. Both handle raw pointers, so each
// successful Create or Get call needs its own Release, and referencesOf reads the count in
// between.
class StateTest : public D3D11Test {};

// Release returns the count that remains, so a paired AddRef and Release reads it without changing
// it. The object must be non-null and alive.
ULONG referencesOf(IUnknown* object) {
    object->AddRef();
    return object->Release();
}

TEST_F(StateTest, EqualDescriptionsShareOneObject) {
    D3D11_DEPTH_STENCIL_DESC desc{};
    desc.DepthEnable = TRUE;
    desc.DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ALL;
    desc.DepthFunc = D3D11_COMPARISON_LESS;
    ID3D11DepthStencilState* first = nullptr;
    ID3D11DepthStencilState* second = nullptr;
    ASSERT_EQ(device->CreateDepthStencilState(&desc, &first), S_OK);
    ASSERT_EQ(device->CreateDepthStencilState(&desc, &second), S_OK);
    EXPECT_EQ(first, second);
    // Each creation call handed its caller one reference, so the shared object stands at 2 and
    // needs both releases below.
    EXPECT_EQ(referencesOf(first), 2u);

    desc.DepthFunc = D3D11_COMPARISON_LESS_EQUAL;
    ID3D11DepthStencilState* different = nullptr;
    ASSERT_EQ(device->CreateDepthStencilState(&desc, &different), S_OK);
    EXPECT_NE(different, first);
    D3D11_DEPTH_STENCIL_DESC described{};
    different->GetDesc(&described);
    EXPECT_EQ(described.DepthFunc, D3D11_COMPARISON_LESS_EQUAL);
    different->Release();
    second->Release();
    first->Release();

    // Once released, an equal description makes a new object again.
    ID3D11DepthStencilState* again = nullptr;
    // The description still says LESS_EQUAL, so this repeats the one behind different, whose
    // reference was given up above.
    ASSERT_EQ(device->CreateDepthStencilState(&desc, &again), S_OK);
    again->Release();
}

TEST_F(StateTest, GetCallsReturnWhatWasSetWithAReference) {
    D3D11_BLEND_DESC blendDesc{};
    blendDesc.RenderTarget[0].RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
    blendDesc.RenderTarget[0].SrcBlend = blendDesc.RenderTarget[0].SrcBlendAlpha = D3D11_BLEND_ONE;
    blendDesc.RenderTarget[0].DestBlend = blendDesc.RenderTarget[0].DestBlendAlpha = D3D11_BLEND_ZERO;
    blendDesc.RenderTarget[0].BlendOp = blendDesc.RenderTarget[0].BlendOpAlpha = D3D11_BLEND_OP_ADD;
    ID3D11BlendState* blend = nullptr;
    ASSERT_EQ(device->CreateBlendState(&blendDesc, &blend), S_OK);
    const float factor[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    context->OMSetBlendState(blend, factor, 0xF0F0F0F0);
    // The baseline is taken after binding, so whatever the context itself holds is already counted
    // and the Get call must add exactly one.
    const ULONG before = referencesOf(blend);

    ID3D11BlendState* got = nullptr;
    float gotFactor[4] = {};
    UINT gotMask = 0;
    context->OMGetBlendState(&got, gotFactor, &gotMask);
    EXPECT_EQ(got, blend);
    EXPECT_EQ(referencesOf(blend), before + 1);
    EXPECT_FLOAT_EQ(gotFactor[2], 0.3f);
    EXPECT_EQ(gotMask, 0xF0F0F0F0u);
    got->Release();

    const D3D11_VIEWPORT viewports[2] = {{0, 0, 8, 8, 0, 1}, {1, 2, 3, 4, 0.5f, 1}};
    context->RSSetViewports(2, viewports);
    D3D11_VIEWPORT gotViewports[D3D11_VIEWPORT_AND_SCISSORRECT_OBJECT_COUNT_PER_PIPELINE] = {};
    // The count goes in as the capacity of the array and comes back as the number of viewports
    // set, here 2.
    UINT count = D3D11_VIEWPORT_AND_SCISSORRECT_OBJECT_COUNT_PER_PIPELINE;
    context->RSGetViewports(&count, gotViewports);
    EXPECT_EQ(count, 2u);
    EXPECT_FLOAT_EQ(gotViewports[1].Height, 4.0f);

    // The pointer starts as a non-null marker, so the null check proves that the call wrote to it.
    // The instance count likewise starts at 256 and must come back as 0, since no shader is bound.
    ID3D11PixelShader* shader = reinterpret_cast<ID3D11PixelShader*>(1);
    UINT instances = 256;
    context->PSGetShader(&shader, nullptr, &instances);
    EXPECT_EQ(shader, nullptr);
    EXPECT_EQ(instances, 0u);

    context->ClearState();
    // At this point got still holds the old address, though its reference is gone, so a null
    // result shows that the call overwrote it.
    context->OMGetBlendState(&got, nullptr, nullptr);
    EXPECT_EQ(got, nullptr);
    blend->Release();
}

}  // namespace
}  // namespace d3d11_test
