// A headless device for driving the wrappers through the D3D API: what they bound is read back
// with the context's Get* calls and buffer contents through a STAGING copy. The wrappers load
// the compiled programs from the working directory.
#pragma once

#include <DirectXMath.h>
#include <d3d11.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "camera.h"
#include "scene_lights.h"

class WrapperTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The whole contents of a buffer as the GPU holds them.
    std::vector<std::uint8_t> readBuffer(ID3D11Buffer* buffer);
    UINT byteWidth(ID3D11Buffer* buffer);

    // What is bound at one slot of a stage; the returned pointer carries no reference.
    using BufferGetter = void (STDMETHODCALLTYPE ID3D11DeviceContext::*)(UINT, UINT, ID3D11Buffer**);
    ID3D11Buffer* boundBuffer(BufferGetter getter, UINT slot);
    ID3D11ShaderResourceView* pixelResource(UINT slot);
    D3D11_SAMPLER_DESC pixelSamplerDesc(UINT slot);

    // The bindings both tessellation wrappers share: one matrix buffer of matrixBufferSize bytes
    // at VS b0, HS b2 and DS b0 holding the fixture's transforms, the tessellation buffer at HS b0 built from distances
    // (50, 5) and factors (1, 64) with the camera at (4, 5, 6), and one wave buffer at HS b1
    // and DS b1, whose bytes are returned.
    std::vector<std::uint8_t> expectTessellationStageBuffers(UINT matrixBufferSize);

    // A 1x1 texture's shader view, owned by the fixture.
    ID3D11ShaderResourceView* createView();

    // A transform of each kind, so that any mix-up shows.
    const DirectX::XMMATRIX world = DirectX::XMMatrixTranslation(1.0f, 2.0f, 3.0f);
    const DirectX::XMMATRIX view = DirectX::XMMatrixRotationY(0.5f);
    const DirectX::XMMATRIX projection = DirectX::XMMatrixPerspectiveFovLH(1.0f, 1.5f, 0.1f, 100.0f);

    ID3D11Device* device = nullptr;
    ID3D11DeviceContext* context = nullptr;
    std::unique_ptr<Camera> camera{new Camera()};
    SceneLights lights;

private:
    long liveObjectsAtStart = 0;
    std::vector<ID3D11ShaderResourceView*> views;
};

// The world, view and projection a wrapper wrote to the start of its matrix buffer.
void expectTransposedMatrices(const std::vector<std::uint8_t>& bytes, const DirectX::XMMATRIX& world,
                              const DirectX::XMMATRIX& view, const DirectX::XMMATRIX& projection);
