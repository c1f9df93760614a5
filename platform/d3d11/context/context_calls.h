// The twelve ID3D11DeviceContext1 calls of each shader stage, declared and defined once for both
// kinds of context. A context class that uses them has a `binder` (a StateBinder) that answers
// the Get calls, and five stage setters of its own that the Set calls forward to:
//   setShader(ShaderStage, ID3D11DeviceChild*)
//   setConstantBuffers(ShaderStage, UINT start, UINT count, ID3D11Buffer* const*)
//   setConstantBuffers1(ShaderStage, UINT start, UINT count, ID3D11Buffer* const*, const UINT*, const UINT*)
//   setShaderResources(ShaderStage, UINT start, UINT count, ID3D11ShaderResourceView* const*)
//   setSamplers(ShaderStage, UINT start, UINT count, ID3D11SamplerState* const*)
#pragma once

#include <d3d11_1.h>

#include "d3d11/context/context_state.h"

#define PLATFORM_D3D11_DECLARE_STAGE_CALLS_OF(Prefix, ShaderInterface)                                               \
    void STDMETHODCALLTYPE Prefix##SetShader(ShaderInterface* pShader, ID3D11ClassInstance* const* ppClassInstances, \
                                             UINT NumClassInstances) override;                                       \
    void STDMETHODCALLTYPE Prefix##GetShader(ShaderInterface** ppShader, ID3D11ClassInstance** ppClassInstances,     \
                                             UINT* pNumClassInstances) override;                                     \
    void STDMETHODCALLTYPE Prefix##SetConstantBuffers(UINT StartSlot, UINT NumBuffers,                               \
                                                      ID3D11Buffer* const* ppConstantBuffers) override;              \
    void STDMETHODCALLTYPE Prefix##GetConstantBuffers(UINT StartSlot, UINT NumBuffers,                               \
                                                      ID3D11Buffer** ppConstantBuffers) override;                    \
    void STDMETHODCALLTYPE Prefix##SetConstantBuffers1(UINT StartSlot, UINT NumBuffers,                              \
                                                       ID3D11Buffer* const* ppConstantBuffers,                       \
                                                       const UINT* pFirstConstant, const UINT* pNumConstants)        \
        override;                                                                                                    \
    void STDMETHODCALLTYPE Prefix##GetConstantBuffers1(UINT StartSlot, UINT NumBuffers,                              \
                                                       ID3D11Buffer** ppConstantBuffers, UINT* pFirstConstant,       \
                                                       UINT* pNumConstants) override;                                \
    void STDMETHODCALLTYPE Prefix##SetShaderResources(                                                               \
        UINT StartSlot, UINT NumViews, ID3D11ShaderResourceView* const* ppShaderResourceViews) override;             \
    void STDMETHODCALLTYPE Prefix##GetShaderResources(UINT StartSlot, UINT NumViews,                                 \
                                                      ID3D11ShaderResourceView** ppShaderResourceViews) override;    \
    void STDMETHODCALLTYPE Prefix##SetSamplers(UINT StartSlot, UINT NumSamplers,                                     \
                                               ID3D11SamplerState* const* ppSamplers) override;                      \
    void STDMETHODCALLTYPE Prefix##GetSamplers(UINT StartSlot, UINT NumSamplers,                                     \
                                               ID3D11SamplerState** ppSamplers) override;

// Inside a class body: the calls of all six stages.
#define PLATFORM_D3D11_DECLARE_STAGE_CALLS                           \
    PLATFORM_D3D11_DECLARE_STAGE_CALLS_OF(VS, ID3D11VertexShader)   \
    PLATFORM_D3D11_DECLARE_STAGE_CALLS_OF(HS, ID3D11HullShader)     \
    PLATFORM_D3D11_DECLARE_STAGE_CALLS_OF(DS, ID3D11DomainShader)   \
    PLATFORM_D3D11_DECLARE_STAGE_CALLS_OF(GS, ID3D11GeometryShader) \
    PLATFORM_D3D11_DECLARE_STAGE_CALLS_OF(PS, ID3D11PixelShader)    \
    PLATFORM_D3D11_DECLARE_STAGE_CALLS_OF(CS, ID3D11ComputeShader)

#define PLATFORM_D3D11_DEFINE_STAGE_CALLS_OF(Class, Prefix, ShaderInterface, stage)                                 \
    void STDMETHODCALLTYPE Class::Prefix##SetShader(ShaderInterface* shader, ID3D11ClassInstance* const*, UINT) {   \
        setShader(stage, shader);                                                                                   \
    }                                                                                                               \
    void STDMETHODCALLTYPE Class::Prefix##GetShader(ShaderInterface** shader, ID3D11ClassInstance**,                \
                                                    UINT* classInstanceCount) {                                     \
        ID3D11DeviceChild* bound = nullptr;                                                                         \
        binder.getShader(stage, shader ? &bound : nullptr, classInstanceCount);                                    \
        if (shader) *shader = static_cast<ShaderInterface*>(bound);                                                 \
    }                                                                                                               \
    void STDMETHODCALLTYPE Class::Prefix##SetConstantBuffers(UINT start, UINT count, ID3D11Buffer* const* buffers) { \
        setConstantBuffers(stage, start, count, buffers);                                                           \
    }                                                                                                               \
    void STDMETHODCALLTYPE Class::Prefix##GetConstantBuffers(UINT start, UINT count, ID3D11Buffer** buffers) {      \
        binder.getConstantBuffers(stage, start, count, buffers);                                                    \
    }                                                                                                               \
    void STDMETHODCALLTYPE Class::Prefix##SetConstantBuffers1(UINT start, UINT count, ID3D11Buffer* const* buffers, \
                                                              const UINT* first, const UINT* constants) {           \
        setConstantBuffers1(stage, start, count, buffers, first, constants);                                        \
    }                                                                                                               \
    void STDMETHODCALLTYPE Class::Prefix##GetConstantBuffers1(UINT start, UINT count, ID3D11Buffer** buffers,       \
                                                              UINT* first, UINT* constants) {                       \
        binder.getConstantBuffers1(stage, start, count, buffers, first, constants);                                 \
    }                                                                                                               \
    void STDMETHODCALLTYPE Class::Prefix##SetShaderResources(UINT start, UINT count,                                \
                                                             ID3D11ShaderResourceView* const* views) {              \
        setShaderResources(stage, start, count, views);                                                             \
    }                                                                                                               \
    void STDMETHODCALLTYPE Class::Prefix##GetShaderResources(UINT start, UINT count,                                \
                                                             ID3D11ShaderResourceView** views) {                    \
        binder.getShaderResources(stage, start, count, views);                                                      \
    }                                                                                                               \
    void STDMETHODCALLTYPE Class::Prefix##SetSamplers(UINT start, UINT count, ID3D11SamplerState* const* samplers) { \
        setSamplers(stage, start, count, samplers);                                                                 \
    }                                                                                                               \
    void STDMETHODCALLTYPE Class::Prefix##GetSamplers(UINT start, UINT count, ID3D11SamplerState** samplers) {      \
        binder.getSamplers(stage, start, count, samplers);                                                          \
    }

// At namespace scope: the calls of all six stages of Class.
#define PLATFORM_D3D11_DEFINE_STAGE_CALLS(Class)                                                      \
    PLATFORM_D3D11_DEFINE_STAGE_CALLS_OF(Class, VS, ID3D11VertexShader, ShaderStage::Vertex)         \
    PLATFORM_D3D11_DEFINE_STAGE_CALLS_OF(Class, HS, ID3D11HullShader, ShaderStage::Hull)             \
    PLATFORM_D3D11_DEFINE_STAGE_CALLS_OF(Class, DS, ID3D11DomainShader, ShaderStage::Domain)         \
    PLATFORM_D3D11_DEFINE_STAGE_CALLS_OF(Class, GS, ID3D11GeometryShader, ShaderStage::Geometry)     \
    PLATFORM_D3D11_DEFINE_STAGE_CALLS_OF(Class, PS, ID3D11PixelShader, ShaderStage::Pixel)           \
    PLATFORM_D3D11_DEFINE_STAGE_CALLS_OF(Class, CS, ID3D11ComputeShader, ShaderStage::Compute)
