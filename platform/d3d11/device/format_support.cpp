#include "d3d11/device/format_support.h"

#include "d3d11/pipeline/input_layout.h"
#include "d3d11/gl/multisample.h"

namespace platform::d3d11 {
namespace {

// True when a typed member of the format's family other than the format itself exists.
bool castableWithinFamily(const FormatInfo& format) {
    for (int value = 1; value <= int(DXGI_FORMAT_BC7_UNORM_SRGB); ++value) {
        const auto other = static_cast<DXGI_FORMAT>(value);
        const FormatInfo* member = findFormat(other);
        if (member && other != format.format && member->family == format.family && !member->typeless) return true;
    }
    return false;
}

// A colour view of a family that also has a depth format reads depth when its texture holds
// depth, and so can be compared against (R32_FLOAT, R16_UNORM, R24_UNORM_X8_TYPELESS...).
bool readsDepth(const FormatInfo& format) {
    if (!format.allows(FormatUse::Sampled) || format.integer) return false;
    for (DXGI_FORMAT depth : {DXGI_FORMAT_D32_FLOAT, DXGI_FORMAT_D16_UNORM, DXGI_FORMAT_D24_UNORM_S8_UINT,
                              DXGI_FORMAT_D32_FLOAT_S8X24_UINT}) {
        if (findFormat(depth)->family == format.family) return true;
    }
    return false;
}

}  // namespace

UINT formatSupportOf(const FormatInfo& format) {
    UINT support = 0;
    if (format.allows(FormatUse::Texture)) {
        // Blocks are two-dimensional: no 1D textures of them, and volumes only where GL holds them.
        support |= D3D11_FORMAT_SUPPORT_TEXTURE2D | D3D11_FORMAT_SUPPORT_TEXTURECUBE | D3D11_FORMAT_SUPPORT_MIP |
                   D3D11_FORMAT_SUPPORT_CPU_LOCKABLE;
        if (!format.compressed) support |= D3D11_FORMAT_SUPPORT_TEXTURE1D;
        if (format.volume && format.aspect == FormatAspect::Color) support |= D3D11_FORMAT_SUPPORT_TEXTURE3D;
    }
    if (castableWithinFamily(format)) support |= D3D11_FORMAT_SUPPORT_CAST_WITHIN_BIT_LAYOUT;
    support |= multisampleSupportOf(format);
    if (format.allows(FormatUse::Sampled)) {
        support |= D3D11_FORMAT_SUPPORT_SHADER_LOAD;
        if (!format.integer) support |= D3D11_FORMAT_SUPPORT_SHADER_SAMPLE | D3D11_FORMAT_SUPPORT_SHADER_GATHER;
        if (readsDepth(format)) support |= D3D11_FORMAT_SUPPORT_SHADER_SAMPLE_COMPARISON;
    }
    if (format.allows(FormatUse::RenderTarget)) {
        support |= D3D11_FORMAT_SUPPORT_RENDER_TARGET;
        if (!format.integer) support |= D3D11_FORMAT_SUPPORT_BLENDABLE | D3D11_FORMAT_SUPPORT_MIP_AUTOGEN;
    }
    if (format.allows(FormatUse::DepthTarget)) support |= D3D11_FORMAT_SUPPORT_DEPTH_STENCIL;
    if (format.allows(FormatUse::Display)) support |= D3D11_FORMAT_SUPPORT_DISPLAY;
    if (format.allows(FormatUse::UnorderedAccess)) support |= D3D11_FORMAT_SUPPORT_TYPED_UNORDERED_ACCESS_VIEW;
    if (isVertexFormat(format.format)) support |= D3D11_FORMAT_SUPPORT_IA_VERTEX_BUFFER;
    if (format.allows(FormatUse::Index)) support |= D3D11_FORMAT_SUPPORT_IA_INDEX_BUFFER;
    return support;
}

UINT formatSupport2Of(const FormatInfo& format) {
    if (!format.allows(FormatUse::UnorderedAccess)) return 0;
    // GL's image loads read every image format, not only the single 32-bit ones.
    UINT support = D3D11_FORMAT_SUPPORT2_UAV_TYPED_LOAD | D3D11_FORMAT_SUPPORT2_UAV_TYPED_STORE;
    if (format.format == DXGI_FORMAT_R32_UINT || format.format == DXGI_FORMAT_R32_SINT) {
        support |= D3D11_FORMAT_SUPPORT2_UAV_ATOMIC_ADD | D3D11_FORMAT_SUPPORT2_UAV_ATOMIC_BITWISE_OPS |
                   D3D11_FORMAT_SUPPORT2_UAV_ATOMIC_COMPARE_STORE_OR_COMPARE_EXCHANGE |
                   D3D11_FORMAT_SUPPORT2_UAV_ATOMIC_EXCHANGE | D3D11_FORMAT_SUPPORT2_UAV_ATOMIC_SIGNED_MIN_OR_MAX |
                   D3D11_FORMAT_SUPPORT2_UAV_ATOMIC_UNSIGNED_MIN_OR_MAX;
    }
    return support;
}

}  // namespace platform::d3d11
