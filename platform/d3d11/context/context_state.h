// Everything an application binds on a device context, and the marks of what changed since the
// immediate context last applied it to GL. Both kinds of context keep their state in this type
// and change it through one StateBinder; the deferred context also records each accepted call.
// ExecuteCommandList saves and restores the immediate context's state as a copy of one. It holds
// references only and never touches GL, so it may live on any thread.
#pragma once

#include <d3d11_1.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/com_object.h"
#include "d3d11/pipeline/state_objects.h"
#include "d3d11/pipeline/stream_output.h"
#include "d3d11/queries/query.h"
#include "d3d11/resources/buffer.h"
#include "d3d11/views/unordered_access_view.h"
#include "d3d11/views/views.h"
#include "hlsl/shader_stage.h"

namespace platform::d3d11 {

using hlsl::ShaderStage;
constexpr std::size_t kStageCount = hlsl::kShaderStageCount;
constexpr std::array<ShaderStage, kStageCount> kStages = {ShaderStage::Vertex,   ShaderStage::Hull,
                                                          ShaderStage::Domain,   ShaderStage::Geometry,
                                                          ShaderStage::Pixel,    ShaderStage::Compute};
// The prefix of a stage's context calls: VSSetShader ... CSSetShader.
const char* stagePrefix(ShaderStage stage);

constexpr UINT kConstantBufferSlots = D3D11_COMMONSHADER_CONSTANT_BUFFER_API_SLOT_COUNT;
constexpr UINT kResourceSlots = D3D11_COMMONSHADER_INPUT_RESOURCE_SLOT_COUNT;
constexpr UINT kSamplerSlots = D3D11_COMMONSHADER_SAMPLER_SLOT_COUNT;
constexpr UINT kVertexBufferSlots = D3D11_IA_VERTEX_INPUT_RESOURCE_SLOT_COUNT;
constexpr UINT kViewportSlots = D3D11_VIEWPORT_AND_SCISSORRECT_OBJECT_COUNT_PER_PIPELINE;
constexpr UINT kRenderTargetSlots = D3D11_SIMULTANEOUS_RENDER_TARGET_COUNT;
constexpr UINT kUnorderedAccessSlots = D3D11_PS_CS_UAV_REGISTER_COUNT;

// A constant-buffer slot: the whole buffer, or the range of 16-byte constants (in multiples of
// 16 constants) that ID3D11DeviceContext1 binds.
struct ConstantBufferBinding {
    ComRef<Buffer> buffer;
    bool whole = true;
    UINT firstConstant = 0;
    UINT constantCount = 0;

    bool operator==(const ConstantBufferBinding& other) const {
        return buffer == other.buffer && whole == other.whole && firstConstant == other.firstConstant &&
               constantCount == other.constantCount;
    }
};

struct VertexBufferBinding {
    ComRef<Buffer> buffer;
    UINT stride = 0;
    UINT offset = 0;
};

struct ContextState {
    struct Stage {
        ComRef<ID3D11DeviceChild> shader;
        std::array<ConstantBufferBinding, kConstantBufferSlots> constantBuffers;
        std::array<ComRef<ShaderResourceView>, kResourceSlots> resources;
        std::array<ComRef<SamplerState>, kSamplerSlots> samplers;
        UINT resourceSlotsInUse = 0;  // one past the highest bound resource slot
    };
    using UnorderedAccessSlots = std::array<ComRef<UnorderedAccessView>, kUnorderedAccessSlots>;

    std::array<Stage, kStageCount> stages;
    Stage& stage(ShaderStage which) { return stages[std::size_t(which)]; }
    const Stage& stage(ShaderStage which) const { return stages[std::size_t(which)]; }

    ComRef<ID3D11InputLayout> inputLayout;
    std::array<VertexBufferBinding, kVertexBufferSlots> vertexBuffers;
    UINT vertexBufferSlotsInUse = 0;
    ComRef<Buffer> indexBuffer;
    DXGI_FORMAT indexFormat = DXGI_FORMAT_UNKNOWN;
    UINT indexOffset = 0;
    D3D11_PRIMITIVE_TOPOLOGY topology = D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED;

    ComRef<RasterizerStateBase> rasterizerState;
    std::array<D3D11_VIEWPORT, kViewportSlots> viewports{};
    UINT viewportCount = 0;
    std::array<D3D11_RECT, kViewportSlots> scissorRects{};
    UINT scissorRectCount = 0;

    std::array<ComRef<RenderTargetView>, kRenderTargetSlots> renderTargets;
    ComRef<DepthStencilView> depthStencil;
    ComRef<BlendStateBase> blendState;
    std::array<FLOAT, 4> blendFactor{1.0f, 1.0f, 1.0f, 1.0f};
    UINT sampleMask = D3D11_DEFAULT_SAMPLE_MASK;
    ComRef<DepthStencilState> depthStencilState;
    UINT stencilReference = 0;

    UnorderedAccessSlots computeUnorderedAccess;
    UnorderedAccessSlots pixelUnorderedAccess;  // numbered with the render targets, as D3D does

    std::array<ComRef<Buffer>, kStreamOutputSlots> streamOutputTargets;
    ComRef<Query> predicate;
    BOOL predicateValue = FALSE;
};

// What changed since the state was last applied to GL.
struct DirtyState {
    enum Bit : std::uint32_t {
        kProgram = 1u << 0,
        kInputLayout = 1u << 1,
        kVertexBuffers = 1u << 2,
        kIndexBuffer = 1u << 3,
        kRasterizer = 1u << 4,
        kViewports = 1u << 5,
        kScissors = 1u << 6,
        kBlend = 1u << 7,
        kDepthStencil = 1u << 8,
        kRenderTargets = 1u << 9,
        kAll = (1u << 10) - 1,
    };
    static constexpr std::uint32_t kAllConstantBuffers = (1u << kConstantBufferSlots) - 1;

    std::uint32_t flags = kAll;
    std::array<std::uint32_t, kStageCount> constantBuffers{kAllConstantBuffers, kAllConstantBuffers,
                                                           kAllConstantBuffers, kAllConstantBuffers,
                                                           kAllConstantBuffers, kAllConstantBuffers};
    std::array<bool, kStageCount> textures{true, true, true, true, true, true};

    void constantBuffer(ShaderStage stage, UINT slot) { constantBuffers[std::size_t(stage)] |= 1u << slot; }
    void texturesOf(ShaderStage stage) { textures[std::size_t(stage)] = true; }
    void everything() { *this = DirtyState{}; }
};

}  // namespace platform::d3d11
