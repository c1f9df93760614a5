/*
 * Gives each wrapper test a fresh Direct3D 11 device and context, plus helpers that look at the
 * pipeline state after a wrapper has bound its resources. SetUp notes the number of live COM
 * objects before it creates anything, and TearDown releases what the fixture owns and compares the
 * count again, so wrappers must be destroyed before TearDown runs. The binding helpers ask the
 * context for a slot and return a borrowed pointer, which can be compared for identity or passed
 * to readBuffer to see the bytes. expectTessellationStageBuffers combines these helpers and
 * depends on the fixture's own transforms and camera position.
 */
#include "wrapper_fixture.h"

#include <cstring>
#include <fstream>

#include "buffer_bytes.h"
#include "common/com_object.h"

namespace {
// A wrapper whose program file is missing ends the process with status 0, which would pass
// unnoticed: every file the wrappers load must be present before any of them is built.
const char* const compiledPrograms[] = {
    "Basic_vs.cso",
    "Basic_ps.cso",
    "uber_ps.cso",
    "Tree_vs.cso",
    "Tree_gs.cso",
    "SphereTesselation_vs.cso",
    "SphereTesselation_hs.cso",
    "SphereTesselation_ds.cso",
    "DisplacementMapShader_vs.cso",
    "SphereManipulationShader_vs.cso",
    "Depth_vs.cso",
    "Depth_ps.cso",
    "HorizontalBlur_vs.cso",
    "HorizontalBlur_ps.cso",
    "VerticleBlur_vs.cso",
    "VerticleBlur_ps.cso",
    "EdgeDetection_vs.cso",
    "EdgeDetection_ps.cso",
    "GlowCalc_ps.cso",
    "Glow_vs.cso",
    "Glow_ps.cso",
    "GlowReduce_ps.cso",
};
}  // namespace

void WrapperTest::SetUp() {
    for (const char* program : compiledPrograms) ASSERT_TRUE(std::ifstream(program).good()) << program << " is missing";
    // Counted before the device exists, so the device, the context and later objects must all be
    // gone for TearDown's comparison to hold. Whatever the camera and lights members hold was
    // created with the fixture and is already in this number.
    liveObjectsAtStart = platform::liveComObjectCount();
    // Hull and domain shaders need feature level 11_0, so no lower level is offered as a fallback.
    const D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_11_0;
    ASSERT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, &level, 1, D3D11_SDK_VERSION, &device,
                                nullptr, &context),
              S_OK);
    // expectTessellationStageBuffers looks for exactly this position in the tessellation buffer;
    // change both together.
    camera->setPosition(4.0f, 5.0f, 6.0f);
}

// Runs even when an assertion in SetUp failed, hence the null checks on the context and the
// device.
void WrapperTest::TearDown() {
    for (ID3D11ShaderResourceView* shaderView : views) shaderView->Release();
    if (context) context->Release();
    if (device) device->Release();
    // Every object a wrapper created was released by its destructor exactly once.
    EXPECT_EQ(platform::liveComObjectCount(), liveObjectsAtStart);
}

UINT WrapperTest::byteWidth(ID3D11Buffer* buffer) {
    D3D11_BUFFER_DESC desc{};
    buffer->GetDesc(&desc);
    return desc.ByteWidth;
}

// A buffer made for the GPU cannot in general be mapped for reading, so its contents are copied to
// a staging buffer of the same width and read there. CopyResource requires the equal size, and a
// staging resource may have no bind flags, which the zeroed desc ensures.
std::vector<std::uint8_t> WrapperTest::readBuffer(ID3D11Buffer* buffer) {
    D3D11_BUFFER_DESC desc{};
    desc.ByteWidth = byteWidth(buffer);
    desc.Usage = D3D11_USAGE_STAGING;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    ID3D11Buffer* staging = nullptr;
    EXPECT_EQ(device->CreateBuffer(&desc, nullptr, &staging), S_OK);
    if (!staging) return {};
    context->CopyResource(staging, buffer);
    std::vector<std::uint8_t> bytes(desc.ByteWidth);
    D3D11_MAPPED_SUBRESOURCE mapped{};
    // Without the do-not-wait flag, Map blocks until the GPU has finished the copy. If it fails,
    // the test is marked as failed and the bytes returned are all zero, though still of full
    // length.
    EXPECT_EQ(context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped), S_OK);
    if (mapped.pData) {
        std::memcpy(bytes.data(), mapped.pData, bytes.size());
        context->Unmap(staging, 0);
    }
    staging->Release();
    return bytes;
}

// The getter is a pointer to a context method, so one helper serves the vertex, hull and domain
// stages. The context adds a reference for the caller, which is dropped at once; use the result
// only while something else keeps the buffer alive. An empty slot gives null.
ID3D11Buffer* WrapperTest::boundBuffer(BufferGetter getter, UINT slot) {
    ID3D11Buffer* buffer = nullptr;
    (context->*getter)(slot, 1, &buffer);
    if (buffer) buffer->Release();  // the wrapper and the context still hold it
    return buffer;
}

ID3D11ShaderResourceView* WrapperTest::pixelResource(UINT slot) {
    ID3D11ShaderResourceView* resource = nullptr;
    context->PSGetShaderResources(slot, 1, &resource);
    if (resource) resource->Release();
    return resource;
}

// With no sampler bound the test fails, but the caller still gets a zeroed description to compare.
D3D11_SAMPLER_DESC WrapperTest::pixelSamplerDesc(UINT slot) {
    D3D11_SAMPLER_DESC desc{};
    ID3D11SamplerState* sampler = nullptr;
    context->PSGetSamplers(slot, 1, &sampler);
    EXPECT_NE(sampler, nullptr) << "pixel sampler " << slot;
    if (sampler) {
        sampler->GetDesc(&desc);
        sampler->Release();
    }
    return desc;
}

// Each call makes a new texture and view, so tests can tell slots apart by pointer. The texel is
// left uninitialised because only the binding matters.
ID3D11ShaderResourceView* WrapperTest::createView() {
    D3D11_TEXTURE2D_DESC desc{};
    desc.Width = 1;
    desc.Height = 1;
    desc.MipLevels = 1;
    desc.ArraySize = 1;
    desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    desc.SampleDesc.Count = 1;
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    ID3D11Texture2D* texture = nullptr;
    EXPECT_EQ(device->CreateTexture2D(&desc, nullptr, &texture), S_OK);
    ID3D11ShaderResourceView* shaderView = nullptr;
    EXPECT_EQ(device->CreateShaderResourceView(texture, nullptr, &shaderView), S_OK);
    // The view keeps its own reference to the texture, so the texture lives until TearDown
    // releases the view.
    texture->Release();
    views.push_back(shaderView);
    return shaderView;
}

void expectTransposedMatrices(const std::vector<std::uint8_t>& bytes, const DirectX::XMMATRIX& world,
                              const DirectX::XMMATRIX& view, const DirectX::XMMATRIX& projection) {
    // Three 4x4 float matrices take 3 x 64 = 192 bytes; a longer buffer is accepted and its tail
    // ignored. A failure here leaves only this function, and the caller carries on.
    ASSERT_GE(bytes.size(), 192u);
    buffer_bytes::expectMatrixAt(bytes.data(), 0, DirectX::XMMatrixTranspose(world));
    buffer_bytes::expectMatrixAt(bytes.data(), 64, DirectX::XMMatrixTranspose(view));
    buffer_bytes::expectMatrixAt(bytes.data(), 128, DirectX::XMMatrixTranspose(projection));
}

std::vector<std::uint8_t> WrapperTest::expectTessellationStageBuffers(UINT matrixBufferSize) {
    ID3D11Buffer* matrices = boundBuffer(&ID3D11DeviceContext::VSGetConstantBuffers, 0);
    EXPECT_NE(matrices, nullptr);
    if (!matrices) return {};
    EXPECT_EQ(byteWidth(matrices), matrixBufferSize);
    // Comparing pointers shows that the stages share one buffer, not merely equal contents.
    EXPECT_EQ(boundBuffer(&ID3D11DeviceContext::HSGetConstantBuffers, 2), matrices);
    EXPECT_EQ(boundBuffer(&ID3D11DeviceContext::DSGetConstantBuffers, 0), matrices);
    expectTransposedMatrices(readBuffer(matrices), world, view, projection);

    const std::vector<std::uint8_t> tessellation =
        readBuffer(boundBuffer(&ID3D11DeviceContext::HSGetConstantBuffers, 0));
    EXPECT_EQ(tessellation.size(), 32u);
    // The size was only an EXPECT, so this check keeps the reads at 0 and 16 inside the vector.
    if (tessellation.size() == 32u) {
        buffer_bytes::expectFloat4At(tessellation.data(), 0, DirectX::XMFLOAT4(50.0f, 5.0f, 1.0f, 64.0f));
        buffer_bytes::expectFloat4At(tessellation.data(), 16, DirectX::XMFLOAT4(4.0f, 5.0f, 6.0f, 0.0f));
    }

    ID3D11Buffer* waveBuffer = boundBuffer(&ID3D11DeviceContext::HSGetConstantBuffers, 1);
    EXPECT_EQ(boundBuffer(&ID3D11DeviceContext::DSGetConstantBuffers, 1), waveBuffer);
    return readBuffer(waveBuffer);
}
