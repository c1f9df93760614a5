#include "d3d11/pipeline/state_objects.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <new>

#include "d3d11/context/context.h"
#include "d3d11/device/device.h"
#include "d3d11/gl/borrowed_gl_context.h"
#include "d3d11/gl/gl_context.h"
#include "d3d11/gl/window_orientation.h"

namespace platform::d3d11 {
namespace {

// Descriptions compare field by field: padding bytes are not part of a description.
bool operator==(const D3D11_RENDER_TARGET_BLEND_DESC& a, const D3D11_RENDER_TARGET_BLEND_DESC& b) {
    return a.BlendEnable == b.BlendEnable && a.SrcBlend == b.SrcBlend && a.DestBlend == b.DestBlend &&
           a.BlendOp == b.BlendOp && a.SrcBlendAlpha == b.SrcBlendAlpha && a.DestBlendAlpha == b.DestBlendAlpha &&
           a.BlendOpAlpha == b.BlendOpAlpha && a.RenderTargetWriteMask == b.RenderTargetWriteMask;
}

bool operator==(const D3D11_DEPTH_STENCILOP_DESC& a, const D3D11_DEPTH_STENCILOP_DESC& b) {
    return a.StencilFailOp == b.StencilFailOp && a.StencilDepthFailOp == b.StencilDepthFailOp &&
           a.StencilPassOp == b.StencilPassOp && a.StencilFunc == b.StencilFunc;
}

bool sameDesc(const D3D11_BLEND_DESC& a, const D3D11_BLEND_DESC& b) {
    if (a.AlphaToCoverageEnable != b.AlphaToCoverageEnable || a.IndependentBlendEnable != b.IndependentBlendEnable) {
        return false;
    }
    for (int i = 0; i < D3D11_SIMULTANEOUS_RENDER_TARGET_COUNT; ++i) {
        if (!(a.RenderTarget[i] == b.RenderTarget[i])) return false;
    }
    return true;
}

bool sameDesc(const D3D11_DEPTH_STENCIL_DESC& a, const D3D11_DEPTH_STENCIL_DESC& b) {
    return a.DepthEnable == b.DepthEnable && a.DepthWriteMask == b.DepthWriteMask && a.DepthFunc == b.DepthFunc &&
           a.StencilEnable == b.StencilEnable && a.StencilReadMask == b.StencilReadMask &&
           a.StencilWriteMask == b.StencilWriteMask && a.FrontFace == b.FrontFace && a.BackFace == b.BackFace;
}

bool sameDesc(const D3D11_RASTERIZER_DESC& a, const D3D11_RASTERIZER_DESC& b) {
    return a.FillMode == b.FillMode && a.CullMode == b.CullMode && a.FrontCounterClockwise == b.FrontCounterClockwise &&
           a.DepthBias == b.DepthBias && a.DepthBiasClamp == b.DepthBiasClamp &&
           a.SlopeScaledDepthBias == b.SlopeScaledDepthBias && a.DepthClipEnable == b.DepthClipEnable &&
           a.ScissorEnable == b.ScissorEnable && a.MultisampleEnable == b.MultisampleEnable &&
           a.AntialiasedLineEnable == b.AntialiasedLineEnable;
}

bool sameDesc(const D3D11_SAMPLER_DESC& a, const D3D11_SAMPLER_DESC& b) {
    return a.Filter == b.Filter && a.AddressU == b.AddressU && a.AddressV == b.AddressV && a.AddressW == b.AddressW &&
           a.MipLODBias == b.MipLODBias && a.MaxAnisotropy == b.MaxAnisotropy && a.ComparisonFunc == b.ComparisonFunc &&
           a.BorderColor[0] == b.BorderColor[0] && a.BorderColor[1] == b.BorderColor[1] &&
           a.BorderColor[2] == b.BorderColor[2] && a.BorderColor[3] == b.BorderColor[3] && a.MinLOD == b.MinLOD &&
           a.MaxLOD == b.MaxLOD;
}

// Enumerations to GL; each returns kInvalid for a value outside the enumeration (GL_ZERO is 0).
constexpr GLenum kInvalid = ~GLenum(0);

GLenum glComparison(D3D11_COMPARISON_FUNC function) {
    switch (function) {
    case D3D11_COMPARISON_NEVER: return GL_NEVER;
    case D3D11_COMPARISON_LESS: return GL_LESS;
    case D3D11_COMPARISON_EQUAL: return GL_EQUAL;
    case D3D11_COMPARISON_LESS_EQUAL: return GL_LEQUAL;
    case D3D11_COMPARISON_GREATER: return GL_GREATER;
    case D3D11_COMPARISON_NOT_EQUAL: return GL_NOTEQUAL;
    case D3D11_COMPARISON_GREATER_EQUAL: return GL_GEQUAL;
    case D3D11_COMPARISON_ALWAYS: return GL_ALWAYS;
    }
    return kInvalid;
}

GLenum glStencilOp(D3D11_STENCIL_OP op) {
    switch (op) {
    case D3D11_STENCIL_OP_KEEP: return GL_KEEP;
    case D3D11_STENCIL_OP_ZERO: return GL_ZERO;
    case D3D11_STENCIL_OP_REPLACE: return GL_REPLACE;
    case D3D11_STENCIL_OP_INCR_SAT: return GL_INCR;
    case D3D11_STENCIL_OP_DECR_SAT: return GL_DECR;
    case D3D11_STENCIL_OP_INVERT: return GL_INVERT;
    case D3D11_STENCIL_OP_INCR: return GL_INCR_WRAP;
    case D3D11_STENCIL_OP_DECR: return GL_DECR_WRAP;
    }
    return kInvalid;
}

GLenum glBlendFactor(D3D11_BLEND factor) {
    switch (factor) {
    case D3D11_BLEND_ZERO: return GL_ZERO;
    case D3D11_BLEND_ONE: return GL_ONE;
    case D3D11_BLEND_SRC_COLOR: return GL_SRC_COLOR;
    case D3D11_BLEND_INV_SRC_COLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3D11_BLEND_SRC_ALPHA: return GL_SRC_ALPHA;
    case D3D11_BLEND_INV_SRC_ALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3D11_BLEND_DEST_ALPHA: return GL_DST_ALPHA;
    case D3D11_BLEND_INV_DEST_ALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3D11_BLEND_DEST_COLOR: return GL_DST_COLOR;
    case D3D11_BLEND_INV_DEST_COLOR: return GL_ONE_MINUS_DST_COLOR;
    case D3D11_BLEND_SRC_ALPHA_SAT: return GL_SRC_ALPHA_SATURATE;
    case D3D11_BLEND_BLEND_FACTOR: return GL_CONSTANT_COLOR;
    case D3D11_BLEND_INV_BLEND_FACTOR: return GL_ONE_MINUS_CONSTANT_COLOR;
    case D3D11_BLEND_SRC1_COLOR: return GL_SRC1_COLOR;
    case D3D11_BLEND_INV_SRC1_COLOR: return GL_ONE_MINUS_SRC1_COLOR;
    case D3D11_BLEND_SRC1_ALPHA: return GL_SRC1_ALPHA;
    case D3D11_BLEND_INV_SRC1_ALPHA: return GL_ONE_MINUS_SRC1_ALPHA;
    }
    return kInvalid;
}

// The alpha channel blends with alpha factors only; the blend factor applies as its alpha.
GLenum glAlphaBlendFactor(D3D11_BLEND factor) {
    switch (factor) {
    case D3D11_BLEND_SRC_COLOR:
    case D3D11_BLEND_INV_SRC_COLOR:
    case D3D11_BLEND_DEST_COLOR:
    case D3D11_BLEND_INV_DEST_COLOR:
    case D3D11_BLEND_SRC1_COLOR:
    case D3D11_BLEND_INV_SRC1_COLOR:
        return kInvalid;
    default:
        return glBlendFactor(factor);
    }
}

GLenum glBlendEquation(D3D11_BLEND_OP op) {
    switch (op) {
    case D3D11_BLEND_OP_ADD: return GL_FUNC_ADD;
    case D3D11_BLEND_OP_SUBTRACT: return GL_FUNC_SUBTRACT;
    case D3D11_BLEND_OP_REV_SUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
    case D3D11_BLEND_OP_MIN: return GL_MIN;
    case D3D11_BLEND_OP_MAX: return GL_MAX;
    }
    return kInvalid;
}

GLenum glAddressMode(D3D11_TEXTURE_ADDRESS_MODE mode) {
    switch (mode) {
    case D3D11_TEXTURE_ADDRESS_WRAP: return GL_REPEAT;
    case D3D11_TEXTURE_ADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3D11_TEXTURE_ADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    case D3D11_TEXTURE_ADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
    case D3D11_TEXTURE_ADDRESS_MIRROR_ONCE: return GL_MIRROR_CLAMP_TO_EDGE;
    }
    return kInvalid;
}

constexpr const char* kCreateBlend = "ID3D11Device::CreateBlendState";
constexpr const char* kCreateDepthStencil = "ID3D11Device::CreateDepthStencilState";
constexpr const char* kCreateRasterizer = "ID3D11Device::CreateRasterizerState";
constexpr const char* kCreateSampler = "ID3D11Device::CreateSamplerState";

// The default states are translated once, with nothing to report to.
DebugLayer& silentLayer() {
    static DebugLayer silent(false);
    return silent;
}

// Translations; each reports the member a rejected description breaks and returns E_INVALIDARG.

// Why a blend factor fails for the alpha channel: no factor at all, or one of colour.
const char* alphaFactorRule(D3D11_BLEND factor) {
    if (glBlendFactor(factor) == kInvalid) return "is not a D3D11_BLEND value";
    return "is a colour factor, which alpha cannot use";
}

HRESULT translate(const D3D11_RENDER_TARGET_BLEND_DESC& desc, int index, GlBlendTarget& gl, DebugLayer& debug) {
    if (desc.RenderTargetWriteMask > D3D11_COLOR_WRITE_ENABLE_ALL) {
        return debug.fail(E_INVALIDARG, msg::CreateBlendStateWriteMask, kCreateBlend, index,
                          unsigned(desc.RenderTargetWriteMask));
    }
    gl.enabled = desc.BlendEnable != FALSE;
    gl.writeRed = (desc.RenderTargetWriteMask & D3D11_COLOR_WRITE_ENABLE_RED) ? GL_TRUE : GL_FALSE;
    gl.writeGreen = (desc.RenderTargetWriteMask & D3D11_COLOR_WRITE_ENABLE_GREEN) ? GL_TRUE : GL_FALSE;
    gl.writeBlue = (desc.RenderTargetWriteMask & D3D11_COLOR_WRITE_ENABLE_BLUE) ? GL_TRUE : GL_FALSE;
    gl.writeAlpha = (desc.RenderTargetWriteMask & D3D11_COLOR_WRITE_ENABLE_ALPHA) ? GL_TRUE : GL_FALSE;
    if (!gl.enabled) {
        gl.sourceColour = gl.sourceAlpha = GL_ONE;
        gl.destinationColour = gl.destinationAlpha = GL_ZERO;
        gl.colourEquation = gl.alphaEquation = GL_FUNC_ADD;
        return S_OK;
    }
    gl.sourceColour = glBlendFactor(desc.SrcBlend);
    gl.destinationColour = glBlendFactor(desc.DestBlend);
    gl.colourEquation = glBlendEquation(desc.BlendOp);
    gl.sourceAlpha = glAlphaBlendFactor(desc.SrcBlendAlpha);
    gl.destinationAlpha = glAlphaBlendFactor(desc.DestBlendAlpha);
    gl.alphaEquation = glBlendEquation(desc.BlendOpAlpha);
    // Each member has an identifier of its own, so the checks are spelled out rather than looped.
    HRESULT result = S_OK;
    const auto check = [&](auto message, const char* member, int value, GLenum translated, const char* rule) {
        if (result == S_OK && translated == kInvalid) {
            result = debug.fail(E_INVALIDARG, message, kCreateBlend, index, member, value, rule);
        }
    };
    const char* const notBlend = "is not a D3D11_BLEND value";
    const char* const notBlendOp = "is not a D3D11_BLEND_OP value";
    check(msg::CreateBlendStateSrcBlend, "SrcBlend", int(desc.SrcBlend), gl.sourceColour, notBlend);
    check(msg::CreateBlendStateDestBlend, "DestBlend", int(desc.DestBlend), gl.destinationColour, notBlend);
    check(msg::CreateBlendStateBlendOp, "BlendOp", int(desc.BlendOp), gl.colourEquation, notBlendOp);
    check(msg::CreateBlendStateSrcBlendAlpha, "SrcBlendAlpha", int(desc.SrcBlendAlpha), gl.sourceAlpha,
          alphaFactorRule(desc.SrcBlendAlpha));
    check(msg::CreateBlendStateDestBlendAlpha, "DestBlendAlpha", int(desc.DestBlendAlpha), gl.destinationAlpha,
          alphaFactorRule(desc.DestBlendAlpha));
    check(msg::CreateBlendStateBlendOpAlpha, "BlendOpAlpha", int(desc.BlendOpAlpha), gl.alphaEquation, notBlendOp);
    return result;
}

bool sameTarget(const GlBlendTarget& a, const GlBlendTarget& b) {
    return a.enabled == b.enabled && a.sourceColour == b.sourceColour && a.destinationColour == b.destinationColour &&
           a.colourEquation == b.colourEquation && a.sourceAlpha == b.sourceAlpha &&
           a.destinationAlpha == b.destinationAlpha && a.alphaEquation == b.alphaEquation &&
           a.writeRed == b.writeRed && a.writeGreen == b.writeGreen && a.writeBlue == b.writeBlue &&
           a.writeAlpha == b.writeAlpha;
}

HRESULT translate(const D3D11_BLEND_DESC& desc, GlBlend& gl, DebugLayer& debug) {
    gl.alphaToCoverage = desc.AlphaToCoverageEnable != FALSE;
    for (int i = 0; i < D3D11_SIMULTANEOUS_RENDER_TARGET_COUNT; ++i) {
        // Without independent blending every target follows target 0.
        const int source = desc.IndependentBlendEnable ? i : 0;
        const HRESULT result = translate(desc.RenderTarget[source], source, gl.targets[i], debug);
        if (FAILED(result)) return result;
    }
    gl.targetsAlike = std::all_of(std::begin(gl.targets), std::end(gl.targets),
                                  [&](const GlBlendTarget& target) { return sameTarget(target, gl.targets[0]); });
    return S_OK;
}

HRESULT translate(const D3D11_DEPTH_STENCILOP_DESC& desc, const char* face, GlStencilFace& gl, DebugLayer& debug) {
    gl.fail = glStencilOp(desc.StencilFailOp);
    gl.depthFail = glStencilOp(desc.StencilDepthFailOp);
    gl.pass = glStencilOp(desc.StencilPassOp);
    gl.function = glComparison(desc.StencilFunc);
    const struct {
        const char* member;
        int value;
        GLenum translated;
        const char* type;
    } members[] = {
        {"StencilFailOp", int(desc.StencilFailOp), gl.fail, "D3D11_STENCIL_OP"},
        {"StencilDepthFailOp", int(desc.StencilDepthFailOp), gl.depthFail, "D3D11_STENCIL_OP"},
        {"StencilPassOp", int(desc.StencilPassOp), gl.pass, "D3D11_STENCIL_OP"},
        {"StencilFunc", int(desc.StencilFunc), gl.function, "D3D11_COMPARISON_FUNC"},
    };
    for (const auto& member : members) {
        if (member.translated == kInvalid) {
            return debug.fail(E_INVALIDARG, msg::CreateDepthStencilStateStencilMember, kCreateDepthStencil, face,
                              member.member, member.value, member.type);
        }
    }
    return S_OK;
}

HRESULT translate(const D3D11_DEPTH_STENCIL_DESC& desc, GlDepthStencil& gl, DebugLayer& debug) {
    if (desc.DepthWriteMask != D3D11_DEPTH_WRITE_MASK_ZERO && desc.DepthWriteMask != D3D11_DEPTH_WRITE_MASK_ALL) {
        return debug.fail(E_INVALIDARG, msg::CreateDepthStencilStateWriteMask, kCreateDepthStencil,
                          int(desc.DepthWriteMask));
    }
    gl.depthTest = desc.DepthEnable != FALSE;
    gl.depthWrite = desc.DepthWriteMask == D3D11_DEPTH_WRITE_MASK_ALL ? GL_TRUE : GL_FALSE;
    gl.depthFunction = glComparison(desc.DepthFunc);
    if (gl.depthTest && gl.depthFunction == kInvalid) {
        return debug.fail(E_INVALIDARG, msg::CreateDepthStencilStateDepthFunc, kCreateDepthStencil,
                          int(desc.DepthFunc));
    }
    gl.stencilTest = desc.StencilEnable != FALSE;
    gl.readMask = desc.StencilReadMask;
    gl.writeMask = desc.StencilWriteMask;
    // The faces are checked only when the stencil test uses them.
    DebugLayer& faces = gl.stencilTest ? debug : silentLayer();
    const HRESULT front = translate(desc.FrontFace, "FrontFace", gl.front, faces);
    const HRESULT back = translate(desc.BackFace, "BackFace", gl.back, SUCCEEDED(front) ? faces : silentLayer());
    if (!gl.stencilTest) return S_OK;
    return FAILED(front) ? front : back;
}

HRESULT translate(const D3D11_RASTERIZER_DESC& desc, GlRasterizer& gl, DebugLayer& debug) {
    switch (desc.FillMode) {
    case D3D11_FILL_SOLID: gl.polygonMode = GL_FILL; break;
    case D3D11_FILL_WIREFRAME: gl.polygonMode = GL_LINE; break;
    default: return debug.fail(E_INVALIDARG, msg::CreateRasterizerStateFillMode, kCreateRasterizer, int(desc.FillMode));
    }
    switch (desc.CullMode) {
    case D3D11_CULL_NONE: gl.cull = false; gl.cullFace = GL_BACK; break;
    case D3D11_CULL_FRONT: gl.cull = true; gl.cullFace = GL_FRONT; break;
    case D3D11_CULL_BACK: gl.cull = true; gl.cullFace = GL_BACK; break;
    default: return debug.fail(E_INVALIDARG, msg::CreateRasterizerStateCullMode, kCreateRasterizer, int(desc.CullMode));
    }
    // The mirrored clip-space y mirrors the winding GL sees (window_orientation.h).
    gl.frontFace = glFrontFaceOf(desc.FrontCounterClockwise);
    gl.depthBias = float(desc.DepthBias);
    gl.slopeScaledDepthBias = desc.SlopeScaledDepthBias;
    gl.depthBiasClamp = desc.DepthBiasClamp;
    gl.depthClamp = desc.DepthClipEnable == FALSE;
    gl.scissor = desc.ScissorEnable != FALSE;
    if (!std::isfinite(gl.slopeScaledDepthBias)) {
        return debug.fail(E_INVALIDARG, msg::CreateRasterizerStateSlopeScaledDepthBias, kCreateRasterizer,
                          double(gl.slopeScaledDepthBias));
    }
    if (!std::isfinite(gl.depthBiasClamp)) {
        return debug.fail(E_INVALIDARG, msg::CreateRasterizerStateDepthBiasClamp, kCreateRasterizer,
                          double(gl.depthBiasClamp));
    }
    return S_OK;
}

constexpr UINT kFilterMipLinear = 0x1;
constexpr UINT kFilterMagLinear = 0x4;
constexpr UINT kFilterMinLinear = 0x10;
constexpr UINT kFilterAnisotropic = 0x40;
constexpr UINT kFilterReductionMask = 0x180;
constexpr UINT kFilterComparison = 0x80;
constexpr UINT kFilterMinimum = 0x100;
constexpr UINT kFilterMaximum = 0x180;

bool validFilter(D3D11_FILTER filter) {
    const UINT bits = UINT(filter);
    if ((bits & ~UINT(kFilterMipLinear | kFilterMagLinear | kFilterMinLinear | kFilterAnisotropic |
                      kFilterReductionMask)) != 0) {
        return false;
    }
    const UINT allLinear = kFilterMipLinear | kFilterMagLinear | kFilterMinLinear;
    return !(bits & kFilterAnisotropic) || (bits & allLinear) == allLinear;
}

// minMaxFiltering: whether the driver reduces a footprint to its minimum or maximum.
HRESULT validateSampler(const D3D11_SAMPLER_DESC& desc, bool minMaxFiltering, DebugLayer& debug) {
    if (!validFilter(desc.Filter)) {
        return debug.fail(E_INVALIDARG, msg::CreateSamplerStateFilter, kCreateSampler, unsigned(desc.Filter));
    }
    const UINT reduction = UINT(desc.Filter) & kFilterReductionMask;
    if ((reduction == kFilterMinimum || reduction == kFilterMaximum) && !minMaxFiltering) {
        return debug.fail(E_INVALIDARG, msg::CreateSamplerStateMinMaxUnsupported, kCreateSampler,
                          unsigned(desc.Filter));
    }
    HRESULT addressing = S_OK;
    const auto checkAddress = [&](auto message, const char* member, D3D11_TEXTURE_ADDRESS_MODE mode) {
        if (addressing == S_OK && glAddressMode(mode) == kInvalid) {
            addressing = debug.fail(E_INVALIDARG, message, kCreateSampler, member, int(mode));
        }
    };
    checkAddress(msg::CreateSamplerStateAddressU, "AddressU", desc.AddressU);
    checkAddress(msg::CreateSamplerStateAddressV, "AddressV", desc.AddressV);
    checkAddress(msg::CreateSamplerStateAddressW, "AddressW", desc.AddressW);
    if (addressing != S_OK) return addressing;
    if ((desc.Filter & kFilterAnisotropic) && (desc.MaxAnisotropy < 1 || desc.MaxAnisotropy > D3D11_MAX_MAXANISOTROPY)) {
        return debug.fail(E_INVALIDARG, msg::CreateSamplerStateMaxAnisotropy, kCreateSampler, desc.MaxAnisotropy,
                          unsigned(D3D11_MAX_MAXANISOTROPY));
    }
    if ((desc.Filter & kFilterReductionMask) == kFilterComparison && glComparison(desc.ComparisonFunc) == kInvalid) {
        return debug.fail(E_INVALIDARG, msg::CreateSamplerStateComparisonFunc, kCreateSampler,
                          int(desc.ComparisonFunc));
    }
    if (!(desc.MipLODBias >= -16.0f && desc.MipLODBias <= 15.99f)) {
        return debug.fail(E_INVALIDARG, msg::CreateSamplerStateMipLodBias, kCreateSampler, double(desc.MipLODBias));
    }
    if (std::isnan(desc.MinLOD) || std::isnan(desc.MaxLOD)) {
        return debug.fail(E_INVALIDARG, msg::CreateSamplerStateLodRange, kCreateSampler, double(desc.MinLOD),
                          double(desc.MaxLOD));
    }
    return S_OK;
}

GLuint createGlSampler(const D3D11_SAMPLER_DESC& desc) {
    const UINT bits = UINT(desc.Filter);
    const bool mipLinear = bits & kFilterMipLinear;
    const bool minLinear = bits & kFilterMinLinear;
    GLuint sampler = 0;
    glCreateSamplers(1, &sampler);
    const GLenum minFilter = minLinear ? (mipLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST)
                                       : (mipLinear ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GLint(minFilter));
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, (bits & kFilterMagLinear) ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GLint(glAddressMode(desc.AddressU)));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GLint(glAddressMode(desc.AddressV)));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, GLint(glAddressMode(desc.AddressW)));
    glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, desc.MipLODBias);
    glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, desc.MinLOD);
    glSamplerParameterf(sampler, GL_TEXTURE_MAX_LOD, desc.MaxLOD);
    glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, desc.BorderColor);
    const UINT reduction = bits & kFilterReductionMask;
    const bool reduces = reduction == kFilterMinimum || reduction == kFilterMaximum;
    // Mesa's anisotropic sampling ignores the reduction mode and averages: a minimum or maximum
    // filter reduces the trilinear footprint instead.
    if ((bits & kFilterAnisotropic) && !reduces) {
        glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY, float(desc.MaxAnisotropy));
    }
    if (reduction == kFilterComparison) {
        glSamplerParameteri(sampler, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glSamplerParameteri(sampler, GL_TEXTURE_COMPARE_FUNC, GLint(glComparison(desc.ComparisonFunc)));
    }
    // Validation let these through only where GL_ARB/EXT_texture_filter_minmax is offered.
    if (reduces) {
        glSamplerParameteri(sampler, GL_TEXTURE_REDUCTION_MODE_ARB, reduction == kFilterMinimum ? GL_MIN : GL_MAX);
    }
    return sampler;
}

// Hands out the registered object for an equal description, or a new one built by make().
template <typename Object, typename Interface, typename Make>
HRESULT findOrCreate(StateRegistry<Object>& registry, const typename Object::Desc& desc, Interface** state,
                     DebugLayer& debug, const char* call, Make make) {
    Object* found = registry.findOrAdd(desc, make);
    if (!found) return debug.fail(E_OUTOFMEMORY, msg::CreateStateOutOfMemory, call);
    *state = found;
    return S_OK;
}

}  // namespace

template <typename Object>
template <typename Make>
Object* StateRegistry<Object>::findOrAdd(const typename Object::Desc& desc, Make make) {
    const std::lock_guard<std::mutex> hold(lock);
    // An object whose last reference is gone may still be listed until it is destroyed.
    for (Object* object : objects) {
        if (sameDesc(object->desc(), desc) && object->addRefUnlessReleased()) return object;
    }
    Object* created = make();
    if (created) objects.push_back(created);
    return created;
}

template <typename Object>
void StateRegistry<Object>::remove(Object* object) {
    const std::lock_guard<std::mutex> hold(lock);
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        if (*it == object) {
            objects.erase(it);
            return;
        }
    }
}

template class StateRegistry<BlendStateBase>;
template class StateRegistry<DepthStencilState>;
template class StateRegistry<RasterizerStateBase>;
template class StateRegistry<SamplerStateBase>;

SamplerState::~SamplerState() {
    const GLuint sampler = glSampler();
    device().announceSamplerDeleted(sampler);
    glDeleteSamplers(1, &sampler);
}

HRESULT StateObjectCache::createBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** state) {
    if (state) *state = nullptr;
    GlBlend gl{};
    DebugLayer& debug = device.debugLayer();
    if (!desc) return debug.fail(E_INVALIDARG, msg::CreateBlendStateNullDesc, kCreateBlend);
    const HRESULT valid = translate(*desc, gl, debug);
    if (FAILED(valid)) return valid;
    if (!state) return S_FALSE;
    return findOrCreate(blendStates, *desc, state, debug, kCreateBlend, [&]() -> BlendStateBase* {
        return new (std::nothrow) BlendState(device, blendStates, *desc, gl);
    });
}

HRESULT StateObjectCache::createBlendState1(const D3D11_BLEND_DESC1* desc, ID3D11BlendState1** state) {
    if (state) *state = nullptr;
    constexpr const char* kCreateBlend1 = "ID3D11Device1::CreateBlendState1";
    DebugLayer& debug = device.debugLayer();
    if (!desc) return debug.fail(E_INVALIDARG, msg::CreateBlendStateNullDesc, kCreateBlend1);
    D3D11_BLEND_DESC plain{desc->AlphaToCoverageEnable, desc->IndependentBlendEnable, {}};
    for (size_t i = 0; i < std::size(plain.RenderTarget); ++i) {
        const D3D11_RENDER_TARGET_BLEND_DESC1& target = desc->RenderTarget[i];
        if (target.LogicOpEnable) {
            return debug.fail(E_INVALIDARG, msg::CreateBlendState1LogicOp, kCreateBlend1, i);
        }
        plain.RenderTarget[i] = {target.BlendEnable,    target.SrcBlend,       target.DestBlend,
                                 target.BlendOp,        target.SrcBlendAlpha,  target.DestBlendAlpha,
                                 target.BlendOpAlpha,   target.RenderTargetWriteMask};
    }
    ID3D11BlendState* created = nullptr;
    const HRESULT result = createBlendState(&plain, state ? &created : nullptr);
    if (created) *state = static_cast<BlendState*>(static_cast<BlendStateBase*>(created));
    return result;
}

void STDMETHODCALLTYPE BlendState::GetDesc1(D3D11_BLEND_DESC1* pDesc) {
    if (!pDesc) return;
    const D3D11_BLEND_DESC& plain = desc();
    *pDesc = D3D11_BLEND_DESC1{plain.AlphaToCoverageEnable, plain.IndependentBlendEnable, {}};
    for (size_t i = 0; i < std::size(plain.RenderTarget); ++i) {
        const D3D11_RENDER_TARGET_BLEND_DESC& target = plain.RenderTarget[i];
        pDesc->RenderTarget[i] = {target.BlendEnable,   FALSE,          target.SrcBlend,
                                  target.DestBlend,     target.BlendOp, target.SrcBlendAlpha,
                                  target.DestBlendAlpha, target.BlendOpAlpha, D3D11_LOGIC_OP_NOOP,
                                  target.RenderTargetWriteMask};
    }
}

HRESULT StateObjectCache::createDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* desc,
                                                  ID3D11DepthStencilState** state) {
    if (state) *state = nullptr;
    GlDepthStencil gl{};
    DebugLayer& debug = device.debugLayer();
    if (!desc) return debug.fail(E_INVALIDARG, msg::CreateDepthStencilStateNullDesc, kCreateDepthStencil);
    const HRESULT valid = translate(*desc, gl, debug);
    if (FAILED(valid)) return valid;
    if (!state) return S_FALSE;
    return findOrCreate(depthStencilStates, *desc, state, debug, kCreateDepthStencil,
                        [&] { return new (std::nothrow) DepthStencilState(device, depthStencilStates, *desc, gl); });
}

HRESULT StateObjectCache::createRasterizerState(const D3D11_RASTERIZER_DESC* desc, ID3D11RasterizerState** state) {
    if (state) *state = nullptr;
    GlRasterizer gl{};
    DebugLayer& debug = device.debugLayer();
    if (!desc) return debug.fail(E_INVALIDARG, msg::CreateRasterizerStateNullDesc, kCreateRasterizer);
    const HRESULT valid = translate(*desc, gl, debug);
    if (FAILED(valid)) return valid;
    if (!state) return S_FALSE;
    return findOrCreate(rasterizerStates, *desc, state, debug, kCreateRasterizer, [&]() -> RasterizerStateBase* {
        return new (std::nothrow) RasterizerState(device, rasterizerStates, *desc, gl);
    });
}

HRESULT StateObjectCache::createRasterizerState1(const D3D11_RASTERIZER_DESC1* desc,
                                                 ID3D11RasterizerState1** state) {
    if (state) *state = nullptr;
    constexpr const char* kCreateRasterizer1 = "ID3D11Device1::CreateRasterizerState1";
    DebugLayer& debug = device.debugLayer();
    if (!desc) return debug.fail(E_INVALIDARG, msg::CreateRasterizerStateNullDesc, kCreateRasterizer1);
    if (desc->ForcedSampleCount != 0) {
        return debug.fail(E_INVALIDARG, msg::CreateRasterizerState1ForcedSampleCount, kCreateRasterizer1,
                          desc->ForcedSampleCount);
    }
    const D3D11_RASTERIZER_DESC plain{desc->FillMode,          desc->CullMode,        desc->FrontCounterClockwise,
                                      desc->DepthBias,         desc->DepthBiasClamp,  desc->SlopeScaledDepthBias,
                                      desc->DepthClipEnable,   desc->ScissorEnable,   desc->MultisampleEnable,
                                      desc->AntialiasedLineEnable};
    ID3D11RasterizerState* created = nullptr;
    const HRESULT result = createRasterizerState(&plain, state ? &created : nullptr);
    if (created) *state = static_cast<RasterizerState*>(static_cast<RasterizerStateBase*>(created));
    return result;
}

void STDMETHODCALLTYPE RasterizerState::GetDesc1(D3D11_RASTERIZER_DESC1* pDesc) {
    if (!pDesc) return;
    const D3D11_RASTERIZER_DESC& plain = desc();
    *pDesc = D3D11_RASTERIZER_DESC1{plain.FillMode,        plain.CullMode,       plain.FrontCounterClockwise,
                                    plain.DepthBias,       plain.DepthBiasClamp, plain.SlopeScaledDepthBias,
                                    plain.DepthClipEnable, plain.ScissorEnable,  plain.MultisampleEnable,
                                    plain.AntialiasedLineEnable, 0};
}

HRESULT StateObjectCache::createSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** state) {
    if (state) *state = nullptr;
    DebugLayer& debug = device.debugLayer();
    if (!desc) return debug.fail(E_INVALIDARG, msg::CreateSamplerStateNullDesc, kCreateSampler);
    const HRESULT valid = validateSampler(*desc, device.glContext().textureFilterMinmax, debug);
    if (FAILED(valid)) return valid;
    if (!state) return S_FALSE;
    return findOrCreate(samplerStates, *desc, state, debug, kCreateSampler, [&]() -> SamplerStateBase* {
        return new (std::nothrow) SamplerState(device, samplerStates, *desc, GlSampler{createGlSampler(*desc)});
    });
}

const GlBlend& defaultBlend() {
    static const GlBlend blend = [] {
        D3D11_BLEND_DESC desc{};
        for (D3D11_RENDER_TARGET_BLEND_DESC& target : desc.RenderTarget) {
            target = {FALSE, D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD,
                      D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, D3D11_COLOR_WRITE_ENABLE_ALL};
        }
        GlBlend gl{};
        translate(desc, gl, silentLayer());
        return gl;
    }();
    return blend;
}

const GlDepthStencil& defaultDepthStencil() {
    static const GlDepthStencil depthStencil = [] {
        const D3D11_DEPTH_STENCILOP_DESC face{D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP,
                                             D3D11_COMPARISON_ALWAYS};
        const D3D11_DEPTH_STENCIL_DESC desc{TRUE, D3D11_DEPTH_WRITE_MASK_ALL, D3D11_COMPARISON_LESS, FALSE,
                                           D3D11_DEFAULT_STENCIL_READ_MASK, D3D11_DEFAULT_STENCIL_WRITE_MASK, face,
                                           face};
        GlDepthStencil gl{};
        translate(desc, gl, silentLayer());
        return gl;
    }();
    return depthStencil;
}

const GlRasterizer& defaultRasterizer() {
    static const GlRasterizer rasterizer = [] {
        const D3D11_RASTERIZER_DESC desc{D3D11_FILL_SOLID, D3D11_CULL_BACK, FALSE, 0, 0.0f, 0.0f, TRUE, FALSE, FALSE,
                                         FALSE};
        GlRasterizer gl{};
        translate(desc, gl, silentLayer());
        return gl;
    }();
    return rasterizer;
}

HRESULT STDMETHODCALLTYPE Device::CreateBlendState(const D3D11_BLEND_DESC* pBlendStateDesc,
                                                   ID3D11BlendState** ppBlendState) {
    DEVICE_GL_WORK(*this);
    return stateObjects->createBlendState(pBlendStateDesc, ppBlendState);
}

HRESULT STDMETHODCALLTYPE Device::CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* pDepthStencilDesc,
                                                          ID3D11DepthStencilState** ppDepthStencilState) {
    DEVICE_GL_WORK(*this);
    return stateObjects->createDepthStencilState(pDepthStencilDesc, ppDepthStencilState);
}

HRESULT STDMETHODCALLTYPE Device::CreateRasterizerState(const D3D11_RASTERIZER_DESC* pRasterizerDesc,
                                                        ID3D11RasterizerState** ppRasterizerState) {
    DEVICE_GL_WORK(*this);
    return stateObjects->createRasterizerState(pRasterizerDesc, ppRasterizerState);
}

HRESULT STDMETHODCALLTYPE Device::CreateSamplerState(const D3D11_SAMPLER_DESC* pSamplerDesc,
                                                     ID3D11SamplerState** ppSamplerState) {
    DEVICE_GL_WORK(*this);
    return stateObjects->createSamplerState(pSamplerDesc, ppSamplerState);
}

HRESULT STDMETHODCALLTYPE Device::CreateBlendState1(const D3D11_BLEND_DESC1* pBlendStateDesc,
                                                    ID3D11BlendState1** ppBlendState) {
    return stateObjects->createBlendState1(pBlendStateDesc, ppBlendState);
}

HRESULT STDMETHODCALLTYPE Device::CreateRasterizerState1(const D3D11_RASTERIZER_DESC1* pRasterizerDesc,
                                                         ID3D11RasterizerState1** ppRasterizerState) {
    return stateObjects->createRasterizerState1(pRasterizerDesc, ppRasterizerState);
}

}  // namespace platform::d3d11
