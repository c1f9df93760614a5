// Blend, depth-stencil, rasterizer and sampler state objects. Each is translated to GL values
// once, at creation; the device hands out one object per distinct description (creating an
// equal description again returns the existing object with a new reference), as the runtime does.
#pragma once

#include <d3d11_1.h>

#include <mutex>
#include <vector>

#include "d3d11/device/device_child.h"
#include "d3d11/gl/gl.h"

namespace platform::d3d11 {

struct GlBlendTarget {
    bool enabled;
    GLenum sourceColour, destinationColour, colourEquation;
    GLenum sourceAlpha, destinationAlpha, alphaEquation;
    GLboolean writeRed, writeGreen, writeBlue, writeAlpha;
};

struct GlBlend {
    bool alphaToCoverage;
    GlBlendTarget targets[D3D11_SIMULTANEOUS_RENDER_TARGET_COUNT];
    bool targetsAlike;  // every target blends and writes as target 0 does
};

struct GlStencilFace {
    GLenum fail, depthFail, pass, function;
};

struct GlDepthStencil {
    bool depthTest;
    GLboolean depthWrite;
    GLenum depthFunction;
    bool stencilTest;
    GLuint readMask, writeMask;
    GlStencilFace front, back;
};

struct GlRasterizer {
    GLenum polygonMode;
    bool cull;
    GLenum cullFace;
    GLenum frontFace;
    float depthBias, slopeScaledDepthBias, depthBiasClamp;
    bool depthClamp;  // DepthClipEnable FALSE
    bool scissor;
};

template <typename Object>
class StateRegistry;

// The parts every state object shares: its description, its GL translation and its place in
// the device's registry, which it leaves when released for the last time.
template <typename Interface, typename Description, typename Translation, typename... AlsoAnswersTo>
class StateObject : public DeviceChild<Interface, AlsoAnswersTo...> {
public:
    using Desc = Description;

    StateObject(DeviceServices& device, StateRegistry<StateObject>& registry, const Desc& desc, const Translation& gl)
        : DeviceChild<Interface, AlsoAnswersTo...>(device), registry(registry), description(desc), translation(gl) {}

    void STDMETHODCALLTYPE GetDesc(Desc* pDesc) override {
        if (pDesc) *pDesc = description;
    }

    const Desc& desc() const { return description; }
    const Translation& gl() const { return translation; }

protected:
    ~StateObject() override { registry.remove(this); }

private:
    StateRegistry<StateObject>& registry;
    Desc description;
    Translation translation;
};

using DepthStencilState = StateObject<ID3D11DepthStencilState, D3D11_DEPTH_STENCIL_DESC, GlDepthStencil>;

// Blend and rasterizer states answer their Direct3D 11.1 interfaces too. The 11.1 descriptions
// add only what every state made here leaves at its default: no logic operation, no forced
// sample count.
using BlendStateBase = StateObject<ID3D11BlendState1, D3D11_BLEND_DESC, GlBlend, ID3D11BlendState>;
class BlendState final : public BlendStateBase {
public:
    using BlendStateBase::BlendStateBase;
    void STDMETHODCALLTYPE GetDesc1(D3D11_BLEND_DESC1* pDesc) override;
};

using RasterizerStateBase =
    StateObject<ID3D11RasterizerState1, D3D11_RASTERIZER_DESC, GlRasterizer, ID3D11RasterizerState>;
class RasterizerState final : public RasterizerStateBase {
public:
    using RasterizerStateBase::RasterizerStateBase;
    void STDMETHODCALLTYPE GetDesc1(D3D11_RASTERIZER_DESC1* pDesc) override;
};

struct GlSampler {
    GLuint sampler;
};

// A sampler owns the GL sampler object built from its description.
class SamplerState final : public StateObject<ID3D11SamplerState, D3D11_SAMPLER_DESC, GlSampler> {
public:
    using StateObject::StateObject;
    GLuint glSampler() const { return gl().sampler; }

private:
    ~SamplerState() override;
};
using SamplerStateBase = StateObject<ID3D11SamplerState, D3D11_SAMPLER_DESC, GlSampler>;

// Device methods on any thread look objects up while the GL thread destroys others, so every
// access holds the registry's lock.
template <typename Object>
class StateRegistry {
public:
    // A new reference to a listed object of an equal description, else the object make() builds
    // (null when it fails), listed.
    template <typename Make>
    Object* findOrAdd(const typename Object::Desc& desc, Make make);
    void remove(Object* object);

private:
    std::mutex lock;
    std::vector<Object*> objects;
};

class StateObjectCache {
public:
    explicit StateObjectCache(Device& device) : device(device) {}

    HRESULT createBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** state);
    HRESULT createDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* desc, ID3D11DepthStencilState** state);
    HRESULT createRasterizerState(const D3D11_RASTERIZER_DESC* desc, ID3D11RasterizerState** state);
    HRESULT createSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** state);
    // The Direct3D 11.1 forms: E_INVALIDARG for a logic operation or a forced sample count, which
    // a feature level 11_0 device does not offer; otherwise the 11.0 state of the same description.
    HRESULT createBlendState1(const D3D11_BLEND_DESC1* desc, ID3D11BlendState1** state);
    HRESULT createRasterizerState1(const D3D11_RASTERIZER_DESC1* desc, ID3D11RasterizerState1** state);

private:
    Device& device;
    StateRegistry<BlendStateBase> blendStates;
    StateRegistry<DepthStencilState> depthStencilStates;
    StateRegistry<RasterizerStateBase> rasterizerStates;
    StateRegistry<SamplerStateBase> samplerStates;
};

// The pipeline's defaults, used while no state object is bound.
const GlBlend& defaultBlend();
const GlDepthStencil& defaultDepthStencil();
const GlRasterizer& defaultRasterizer();

}  // namespace platform::d3d11
