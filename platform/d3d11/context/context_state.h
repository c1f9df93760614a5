// Everything an application binds on a device context, held as the interfaces it passed. A
// deferred context answers its Get* calls from one; a command list starts from a copy of one when
// its deferred context kept its state; ExecuteCommandList saves the immediate context's in one.
// It takes references only and never touches GL, so it may live on any thread.
#pragma once

#include <d3d11_1.h>

#include <array>

#include "common/com_object.h"

namespace platform::d3d11 {

constexpr int kContextStageCount = 6;  // VS, HS, DS, GS, PS, CS
constexpr UINT kContextUavSlots = D3D11_PS_CS_UAV_REGISTER_COUNT;

struct ContextState {
    struct Stage {
        ComRef<ID3D11DeviceChild> shader;
        std::array<ComRef<ID3D11Buffer>, D3D11_COMMONSHADER_CONSTANT_BUFFER_API_SLOT_COUNT> constantBuffers;
        // The ranges ID3D11DeviceContext1 binds; both zero for a buffer bound whole.
        std::array<UINT, D3D11_COMMONSHADER_CONSTANT_BUFFER_API_SLOT_COUNT> firstConstant{};
        std::array<UINT, D3D11_COMMONSHADER_CONSTANT_BUFFER_API_SLOT_COUNT> constantCount{};
        std::array<ComRef<ID3D11ShaderResourceView>, D3D11_COMMONSHADER_INPUT_RESOURCE_SLOT_COUNT> resources;
        std::array<ComRef<ID3D11SamplerState>, D3D11_COMMONSHADER_SAMPLER_SLOT_COUNT> samplers;
    };

    std::array<Stage, kContextStageCount> stages;

    ComRef<ID3D11InputLayout> inputLayout;
    std::array<ComRef<ID3D11Buffer>, D3D11_IA_VERTEX_INPUT_RESOURCE_SLOT_COUNT> vertexBuffers;
    std::array<UINT, D3D11_IA_VERTEX_INPUT_RESOURCE_SLOT_COUNT> vertexStrides{};
    std::array<UINT, D3D11_IA_VERTEX_INPUT_RESOURCE_SLOT_COUNT> vertexOffsets{};
    ComRef<ID3D11Buffer> indexBuffer;
    DXGI_FORMAT indexFormat = DXGI_FORMAT_UNKNOWN;
    UINT indexOffset = 0;
    D3D11_PRIMITIVE_TOPOLOGY topology = D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED;

    ComRef<ID3D11RasterizerState> rasterizerState;
    UINT viewportCount = 0;
    std::array<D3D11_VIEWPORT, D3D11_VIEWPORT_AND_SCISSORRECT_OBJECT_COUNT_PER_PIPELINE> viewports{};
    UINT scissorRectCount = 0;
    std::array<D3D11_RECT, D3D11_VIEWPORT_AND_SCISSORRECT_OBJECT_COUNT_PER_PIPELINE> scissorRects{};

    std::array<ComRef<ID3D11RenderTargetView>, D3D11_SIMULTANEOUS_RENDER_TARGET_COUNT> renderTargets;
    ComRef<ID3D11DepthStencilView> depthStencilView;
    std::array<ComRef<ID3D11UnorderedAccessView>, kContextUavSlots> pixelUavs;
    ComRef<ID3D11BlendState> blendState;
    std::array<FLOAT, 4> blendFactor{1.0f, 1.0f, 1.0f, 1.0f};
    UINT sampleMask = D3D11_DEFAULT_SAMPLE_MASK;
    ComRef<ID3D11DepthStencilState> depthStencilState;
    UINT stencilReference = 0;

    std::array<ComRef<ID3D11UnorderedAccessView>, kContextUavSlots> computeUavs;
    std::array<ComRef<ID3D11Buffer>, D3D11_SO_BUFFER_SLOT_COUNT> streamOutTargets;
    ComRef<ID3D11Predicate> predicate;
    BOOL predicateValue = FALSE;

    // What a context has bound, read through its Get* calls.
    static ContextState capture(ID3D11DeviceContext1& context);
    // Binds this state on a context whose state was just cleared: only what differs from the
    // defaults is set.
    void applyTo(ID3D11DeviceContext1& context) const;
};

// The stage's shader on a context, as the stage's own interface (stage 0 is VS ... 5 is CS).
void setStageShader(ID3D11DeviceContext1& context, int stage, ID3D11DeviceChild* shader);

}  // namespace platform::d3d11
