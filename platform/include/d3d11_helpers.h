// The CD3D11_* helper structures of C++ programs: each derives from its description and adds
// constructors that fill it from a few arguments, with the documented defaults for the rest.
// A count of -1 (~0u) means "all that remain" and is resolved against the resource where one
// is given; DXGI_FORMAT_UNKNOWN takes the resource's format.
#pragma once

#include <cfloat>

// Builds Direct3D 11 descriptions in one expression, so that callers name just what differs from
// the usual case. This empty type is a tag that selects the constructors filling in the API's
// defaults. The view helpers gather their arguments, ask the texture for its description where one
// is given, turn open-ended counts into real ones through d3d11_helpers, and end in a private fill
// that writes the union member chosen by the view dimension. Nothing is validated here: unsuitable
// combinations reach the create call as they are.
struct CD3D11_DEFAULT {};
// Passed as the sole argument, as in CD3D11_BLEND_DESC(D3D11_DEFAULT). Being inline, it is one
// object shared by the sources that include this header.
inline constexpr CD3D11_DEFAULT D3D11_DEFAULT{};

struct CD3D11_RECT : public D3D11_RECT {
    // Does not fill in API defaults: a plain local declaration leaves the fields unset, while
    // empty braces zero them. The same goes for the other defaulted constructors below.
    CD3D11_RECT() = default;
    // Being explicit, it keeps a plain rectangle from turning into the helper type unnoticed.
    explicit CD3D11_RECT(const D3D11_RECT& o) : D3D11_RECT(o) {}
    explicit CD3D11_RECT(LONG Left, LONG Top, LONG Right, LONG Bottom) : D3D11_RECT{Left, Top, Right, Bottom} {}
};

struct CD3D11_BOX : public D3D11_BOX {
    CD3D11_BOX() = default;
    explicit CD3D11_BOX(const D3D11_BOX& o) : D3D11_BOX(o) {}
    // The near corner comes first, then the far corner, which is exclusive: left 0 and right 16
    // cover 16 texels. The signed arguments are cast without a range check, so -1 becomes
    // 4294967295.
    explicit CD3D11_BOX(LONG Left, LONG Top, LONG Front, LONG Right, LONG Bottom, LONG Back)
        : D3D11_BOX{UINT(Left), UINT(Top), UINT(Front), UINT(Right), UINT(Bottom), UINT(Back)} {}
};

struct CD3D11_DEPTH_STENCIL_DESC : public D3D11_DEPTH_STENCIL_DESC {
    CD3D11_DEPTH_STENCIL_DESC() = default;
    explicit CD3D11_DEPTH_STENCIL_DESC(const D3D11_DEPTH_STENCIL_DESC& o) : D3D11_DEPTH_STENCIL_DESC(o) {}
    // Depth testing and writing are on and stencil is off, which a zeroed structure would not
    // give.
    explicit CD3D11_DEPTH_STENCIL_DESC(CD3D11_DEFAULT) {
        DepthEnable = TRUE;
        DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ALL;
        DepthFunc = D3D11_COMPARISON_LESS;
        StencilEnable = FALSE;
        StencilReadMask = D3D11_DEFAULT_STENCIL_READ_MASK;
        StencilWriteMask = D3D11_DEFAULT_STENCIL_WRITE_MASK;
        // Used for both faces: the stencil test passes and the buffer keeps its contents, so a
        // caller who later sets just StencilEnable gets no surprising writes.
        const D3D11_DEPTH_STENCILOP_DESC keep = {D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP,
                                                 D3D11_COMPARISON_ALWAYS};
        FrontFace = keep;
        BackFace = keep;
    }
    // Each face takes its operations in the order stencil fail, depth fail, pass, and then the
    // comparison. The front face comes before the back face.
    explicit CD3D11_DEPTH_STENCIL_DESC(BOOL depthEnable, D3D11_DEPTH_WRITE_MASK depthWriteMask,
                                       D3D11_COMPARISON_FUNC depthFunc, BOOL stencilEnable, UINT8 stencilReadMask,
                                       UINT8 stencilWriteMask, D3D11_STENCIL_OP frontStencilFailOp,
                                       D3D11_STENCIL_OP frontStencilDepthFailOp, D3D11_STENCIL_OP frontStencilPassOp,
                                       D3D11_COMPARISON_FUNC frontStencilFunc, D3D11_STENCIL_OP backStencilFailOp,
                                       D3D11_STENCIL_OP backStencilDepthFailOp, D3D11_STENCIL_OP backStencilPassOp,
                                       D3D11_COMPARISON_FUNC backStencilFunc) {
        DepthEnable = depthEnable;
        DepthWriteMask = depthWriteMask;
        DepthFunc = depthFunc;
        StencilEnable = stencilEnable;
        StencilReadMask = stencilReadMask;
        StencilWriteMask = stencilWriteMask;
        // The braces fill by position, so this order must stay that of D3D11_DEPTH_STENCILOP_DESC.
        FrontFace = {frontStencilFailOp, frontStencilDepthFailOp, frontStencilPassOp, frontStencilFunc};
        BackFace = {backStencilFailOp, backStencilDepthFailOp, backStencilPassOp, backStencilFunc};
    }
};

struct CD3D11_BLEND_DESC : public D3D11_BLEND_DESC {
    CD3D11_BLEND_DESC() = default;
    explicit CD3D11_BLEND_DESC(const D3D11_BLEND_DESC& o) : D3D11_BLEND_DESC(o) {}
    // Blending is off, and the factors describe a plain overwrite: source * 1 + destination * 0 =
    // source, for colour and alpha alike.
    explicit CD3D11_BLEND_DESC(CD3D11_DEFAULT) {
        AlphaToCoverageEnable = FALSE;
        IndependentBlendEnable = FALSE;
        // Fills every target, although the first alone counts while IndependentBlendEnable is
        // FALSE. Switching that on later then finds valid factors and write masks in the others.
        for (D3D11_RENDER_TARGET_BLEND_DESC& target : RenderTarget)
            target = {FALSE, D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, D3D11_BLEND_ONE,
                      D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, D3D11_COLOR_WRITE_ENABLE_ALL};
    }
};

struct CD3D11_RASTERIZER_DESC : public D3D11_RASTERIZER_DESC {
    CD3D11_RASTERIZER_DESC() = default;
    explicit CD3D11_RASTERIZER_DESC(const D3D11_RASTERIZER_DESC& o) : D3D11_RASTERIZER_DESC(o) {}
    // After the three depth-bias constants, the TRUE is DepthClipEnable; the FALSE values after it
    // are scissor, multisample and antialiased lines. A zeroed structure would turn depth clipping
    // off and hold no valid fill or cull mode.
    explicit CD3D11_RASTERIZER_DESC(CD3D11_DEFAULT)
        : D3D11_RASTERIZER_DESC{D3D11_FILL_SOLID, D3D11_CULL_BACK, FALSE, D3D11_DEFAULT_DEPTH_BIAS,
                                D3D11_DEFAULT_DEPTH_BIAS_CLAMP, D3D11_DEFAULT_SLOPE_SCALED_DEPTH_BIAS, TRUE, FALSE,
                                FALSE, FALSE} {}
    explicit CD3D11_RASTERIZER_DESC(D3D11_FILL_MODE fillMode, D3D11_CULL_MODE cullMode, BOOL frontCounterClockwise,
                                    INT depthBias, FLOAT depthBiasClamp, FLOAT slopeScaledDepthBias,
                                    BOOL depthClipEnable, BOOL scissorEnable, BOOL multisampleEnable,
                                    BOOL antialiasedLineEnable)
        : D3D11_RASTERIZER_DESC{fillMode, cullMode, frontCounterClockwise, depthBias, depthBiasClamp,
                                slopeScaledDepthBias, depthClipEnable, scissorEnable, multisampleEnable,
                                antialiasedLineEnable} {}
};

struct CD3D11_SAMPLER_DESC : public D3D11_SAMPLER_DESC {
    CD3D11_SAMPLER_DESC() = default;
    explicit CD3D11_SAMPLER_DESC(const D3D11_SAMPLER_DESC& o) : D3D11_SAMPLER_DESC(o) {}
    // The limits of -FLT_MAX and FLT_MAX leave the level of detail unclamped. The anisotropy of 1
    // and the NEVER comparison have no effect with this linear filter; they matter once the filter
    // is changed to an anisotropic or comparison one.
    explicit CD3D11_SAMPLER_DESC(CD3D11_DEFAULT)
        : D3D11_SAMPLER_DESC{D3D11_FILTER_MIN_MAG_MIP_LINEAR,
                             D3D11_TEXTURE_ADDRESS_CLAMP,
                             D3D11_TEXTURE_ADDRESS_CLAMP,
                             D3D11_TEXTURE_ADDRESS_CLAMP,
                             0.0f,
                             1,
                             D3D11_COMPARISON_NEVER,
                             {1.0f, 1.0f, 1.0f, 1.0f},
                             -FLT_MAX,
                             FLT_MAX} {}
    // borderColor may be null; otherwise it must point to four floats. The colour can't be copied
    // as an array in the initializer, so it starts as zeros and the body sets it.
    explicit CD3D11_SAMPLER_DESC(D3D11_FILTER filter, D3D11_TEXTURE_ADDRESS_MODE addressU,
                                 D3D11_TEXTURE_ADDRESS_MODE addressV, D3D11_TEXTURE_ADDRESS_MODE addressW,
                                 FLOAT mipLODBias, UINT maxAnisotropy, D3D11_COMPARISON_FUNC comparisonFunc,
                                 const FLOAT* borderColor, FLOAT minLOD, FLOAT maxLOD)
        : D3D11_SAMPLER_DESC{filter, addressU, addressV, addressW, mipLODBias, maxAnisotropy, comparisonFunc,
                             {}, minLOD, maxLOD} {
        // Without a colour each channel becomes 1.0, opaque white, the same as in the default
        // constructor.
        for (int i = 0; i < 4; ++i) BorderColor[i] = borderColor ? borderColor[i] : 1.0f;
    }
};

struct CD3D11_BUFFER_DESC : public D3D11_BUFFER_DESC {
    CD3D11_BUFFER_DESC() = default;
    explicit CD3D11_BUFFER_DESC(const D3D11_BUFFER_DESC& o) : D3D11_BUFFER_DESC(o) {}
    // bindFlags comes before usage here, the reverse of the field order, so that the usage can be
    // left out: a width of 256 and a bind flag are enough for a default-usage buffer. The width is
    // not rounded, and a constant buffer needs a multiple of 16.
    explicit CD3D11_BUFFER_DESC(UINT byteWidth, UINT bindFlags, D3D11_USAGE usage = D3D11_USAGE_DEFAULT,
                                UINT cpuaccessFlags = 0, UINT miscFlags = 0, UINT structureByteStride = 0)
        : D3D11_BUFFER_DESC{byteWidth, usage, bindFlags, cpuaccessFlags, miscFlags, structureByteStride} {}
};

struct CD3D11_TEXTURE1D_DESC : public D3D11_TEXTURE1D_DESC {
    CD3D11_TEXTURE1D_DESC() = default;
    explicit CD3D11_TEXTURE1D_DESC(const D3D11_TEXTURE1D_DESC& o) : D3D11_TEXTURE1D_DESC(o) {}
    // Takes arraySize before mipLevels, while the structure stores them the other way round, so
    // the initializer swaps them. The default of 0 levels asks for a full chain: a width of 256
    // gives 9 levels.
    explicit CD3D11_TEXTURE1D_DESC(DXGI_FORMAT format, UINT width, UINT arraySize = 1, UINT mipLevels = 0,
                                   UINT bindFlags = D3D11_BIND_SHADER_RESOURCE,
                                   D3D11_USAGE usage = D3D11_USAGE_DEFAULT, UINT cpuaccessFlags = 0,
                                   UINT miscFlags = 0)
        : D3D11_TEXTURE1D_DESC{width, mipLevels, arraySize, format, usage, bindFlags, cpuaccessFlags, miscFlags} {}
};

struct CD3D11_TEXTURE2D_DESC : public D3D11_TEXTURE2D_DESC {
    CD3D11_TEXTURE2D_DESC() = default;
    explicit CD3D11_TEXTURE2D_DESC(const D3D11_TEXTURE2D_DESC& o) : D3D11_TEXTURE2D_DESC(o) {}
    // The sample count and quality are two arguments here but one nested structure in the
    // description. A multisampled texture has a single level, so pass mipLevels as 1 with a
    // sampleCount above 1 instead of relying on the default of 0.
    explicit CD3D11_TEXTURE2D_DESC(DXGI_FORMAT format, UINT width, UINT height, UINT arraySize = 1,
                                   UINT mipLevels = 0, UINT bindFlags = D3D11_BIND_SHADER_RESOURCE,
                                   D3D11_USAGE usage = D3D11_USAGE_DEFAULT, UINT cpuaccessFlags = 0,
                                   UINT sampleCount = 1, UINT sampleQuality = 0, UINT miscFlags = 0)
        : D3D11_TEXTURE2D_DESC{width,    height, mipLevels,      arraySize,     format, {sampleCount, sampleQuality},
                               usage,    bindFlags, cpuaccessFlags, miscFlags} {}
};

struct CD3D11_TEXTURE3D_DESC : public D3D11_TEXTURE3D_DESC {
    CD3D11_TEXTURE3D_DESC() = default;
    explicit CD3D11_TEXTURE3D_DESC(const D3D11_TEXTURE3D_DESC& o) : D3D11_TEXTURE3D_DESC(o) {}
    // The third size is the depth, not an array size. With mipLevels 0 the chain runs until all
    // three sizes are 1, so the largest decides: 32x32x64 gives 7 levels.
    explicit CD3D11_TEXTURE3D_DESC(DXGI_FORMAT format, UINT width, UINT height, UINT depth, UINT mipLevels = 0,
                                   UINT bindFlags = D3D11_BIND_SHADER_RESOURCE,
                                   D3D11_USAGE usage = D3D11_USAGE_DEFAULT, UINT cpuaccessFlags = 0,
                                   UINT miscFlags = 0)
        : D3D11_TEXTURE3D_DESC{width, height, depth, mipLevels, format, usage, bindFlags, cpuaccessFlags, miscFlags} {}
};

namespace d3d11_helpers {
// Equals the value -1 takes when converted to UINT, 4294967295, so callers may write either form.
constexpr UINT kAllRemaining = ~0u;

// Resolves a "-1 means the rest" count against what a resource has from first on.
inline UINT remaining(UINT requested, UINT total, UINT first) {
    // An explicit count is returned as it is, even if it reaches past the end; judging it is left
    // to the create call.
    if (requested != kAllRemaining) return requested;
    // With 10 in total and first at 3 the result is 7. The comparison comes first because the
    // subtraction is unsigned: 3 - 5 would wrap to a huge count, where this gives 0.
    return total > first ? total - first : 0;
}
// Each level halves the size, rounding down, and stops at 1: 5 at mip 1 gives 2, and 4 at mip 3
// gives 1 instead of 0. The test against 32 must come before the shift, as shifting a 32-bit value
// by 32 or more is undefined.
inline UINT mipDimension(UINT size, UINT mip) { return mip < 32 && (size >> mip) > 0 ? size >> mip : 1; }
}  // namespace d3d11_helpers

// A shader-resource view description whose constructors differ in how much they learn from a
// resource. They pass their values on to fill, which decides by view dimension what is kept.
struct CD3D11_SHADER_RESOURCE_VIEW_DESC : public D3D11_SHADER_RESOURCE_VIEW_DESC {
    CD3D11_SHADER_RESOURCE_VIEW_DESC() = default;
    explicit CD3D11_SHADER_RESOURCE_VIEW_DESC(const D3D11_SHADER_RESOURCE_VIEW_DESC& o)
        : D3D11_SHADER_RESOURCE_VIEW_DESC(o) {}
    // For buffers mostDetailedMip is the first element and mipLevels the element count; for cube
    // arrays firstArraySlice is the first 2D face and arraySize the number of cubes.
    explicit CD3D11_SHADER_RESOURCE_VIEW_DESC(D3D11_SRV_DIMENSION viewDimension,
                                              DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN, UINT mostDetailedMip = 0,
                                              UINT mipLevels = ~0u, UINT firstArraySlice = 0, UINT arraySize = ~0u,
                                              UINT flags = 0) {
        // There is no resource to measure, so counts of ~0u and an unknown format go into the
        // description unresolved.
        fill(viewDimension, format, mostDetailedMip, mipLevels, firstArraySlice, arraySize, flags);
    }
    // The buffer pointer is unnamed and never read; its type merely selects this overload. Format
    // and element count must therefore be given, as nothing is looked up.
    explicit CD3D11_SHADER_RESOURCE_VIEW_DESC(ID3D11Buffer*, DXGI_FORMAT format, UINT firstElement,
                                              UINT numElements, UINT flags = 0) {
        // Uses the BUFFEREX form, because that is the case in fill that stores flags, such as the
        // one for a raw view.
        fill(D3D11_SRV_DIMENSION_BUFFEREX, format, firstElement, numElements, 0, 0, flags);
    }
    // The texture must not be null, since its description is read at once. viewDimension should be
    // one of the two 1D forms; it is not checked against the texture.
    explicit CD3D11_SHADER_RESOURCE_VIEW_DESC(ID3D11Texture1D* texture, D3D11_SRV_DIMENSION viewDimension,
                                              DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN, UINT mostDetailedMip = 0,
                                              UINT mipLevels = ~0u, UINT firstArraySlice = 0, UINT arraySize = ~0u) {
        D3D11_TEXTURE1D_DESC desc;
        texture->GetDesc(&desc);
        // Both counts are resolved whatever the dimension: 10 levels seen from level 3 leave 7.
        // For a non-array view fill simply drops the slice values.
        fill(viewDimension, format == DXGI_FORMAT_UNKNOWN ? desc.Format : format, mostDetailedMip,
             d3d11_helpers::remaining(mipLevels, desc.MipLevels, mostDetailedMip), firstArraySlice,
             d3d11_helpers::remaining(arraySize, desc.ArraySize, firstArraySlice), 0);
    }
    explicit CD3D11_SHADER_RESOURCE_VIEW_DESC(ID3D11Texture2D* texture, D3D11_SRV_DIMENSION viewDimension,
                                              DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN, UINT mostDetailedMip = 0,
                                              UINT mipLevels = ~0u, UINT firstArraySlice = 0, UINT arraySize = ~0u) {
        D3D11_TEXTURE2D_DESC desc;
        texture->GetDesc(&desc);
        // Counted in 2D slices at this point, so for a cube texture this is a number of faces.
        UINT slices = d3d11_helpers::remaining(arraySize, desc.ArraySize, firstArraySlice);
        // Only a resolved count is converted to cubes, as an explicit one already is in cubes.
        // With 18 slices and the first face at 6, 12 faces remain and give 2 cubes; a remainder of
        // fewer than 6 faces is dropped.
        if (arraySize == d3d11_helpers::kAllRemaining && viewDimension == D3D11_SRV_DIMENSION_TEXTURECUBEARRAY)
            slices /= 6;
        fill(viewDimension, format == DXGI_FORMAT_UNKNOWN ? desc.Format : format, mostDetailedMip,
             d3d11_helpers::remaining(mipLevels, desc.MipLevels, mostDetailedMip), firstArraySlice, slices, 0);
    }
    // A volume has one view dimension, so none is asked for. The view takes in the whole depth of
    // its levels; the zeros for slices and flags are not stored.
    explicit CD3D11_SHADER_RESOURCE_VIEW_DESC(ID3D11Texture3D* texture, DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN,
                                              UINT mostDetailedMip = 0, UINT mipLevels = ~0u) {
        D3D11_TEXTURE3D_DESC desc;
        texture->GetDesc(&desc);
        fill(D3D11_SRV_DIMENSION_TEXTURE3D, format == DXGI_FORMAT_UNKNOWN ? desc.Format : format, mostDetailedMip,
             d3d11_helpers::remaining(mipLevels, desc.MipLevels, mostDetailedMip), 0, 0, 0);
    }

private:
    // The shared last step of the constructors above. The meaning of the middle arguments depends
    // on viewDimension, so a new caller must pass them in the roles the matching case expects.
    void fill(D3D11_SRV_DIMENSION viewDimension, DXGI_FORMAT format, UINT mostDetailedMip, UINT mipLevels,
              UINT firstArraySlice, UINT arraySize, UINT flags) {
        Format = format;
        ViewDimension = viewDimension;
        switch (viewDimension) {
        // flags is dropped in this case; a buffer view that needs flags has to use the BUFFEREX
        // dimension.
        case D3D11_SRV_DIMENSION_BUFFER:
            Buffer.FirstElement = mostDetailedMip;
            Buffer.NumElements = mipLevels;
            break;
        case D3D11_SRV_DIMENSION_TEXTURE1D: Texture1D = {mostDetailedMip, mipLevels}; break;
        case D3D11_SRV_DIMENSION_TEXTURE1DARRAY:
            Texture1DArray = {mostDetailedMip, mipLevels, firstArraySlice, arraySize};
            break;
        case D3D11_SRV_DIMENSION_TEXTURE2D: Texture2D = {mostDetailedMip, mipLevels}; break;
        case D3D11_SRV_DIMENSION_TEXTURE2DARRAY:
            Texture2DArray = {mostDetailedMip, mipLevels, firstArraySlice, arraySize};
            break;
        // A multisampled texture has a single level and this view a single slice, so there is
        // nothing to select.
        case D3D11_SRV_DIMENSION_TEXTURE2DMS: break;
        // Takes the slice range but no mip values, which are ignored.
        case D3D11_SRV_DIMENSION_TEXTURE2DMSARRAY: Texture2DMSArray = {firstArraySlice, arraySize}; break;
        case D3D11_SRV_DIMENSION_TEXTURE3D: Texture3D = {mostDetailedMip, mipLevels}; break;
        case D3D11_SRV_DIMENSION_TEXTURECUBE: TextureCube = {mostDetailedMip, mipLevels}; break;
        case D3D11_SRV_DIMENSION_TEXTURECUBEARRAY:
            TextureCubeArray = {mostDetailedMip, mipLevels, firstArraySlice, arraySize};
            break;
        case D3D11_SRV_DIMENSION_BUFFEREX: BufferEx = {mostDetailedMip, mipLevels, flags}; break;
        // For an unknown dimension Format and ViewDimension are set, but the union is left
        // unwritten.
        default: break;
        }
    }
};

// A render-target view covers one mip level, so the constructors take a mipSlice where
// shader-resource views take a range of levels.
struct CD3D11_RENDER_TARGET_VIEW_DESC : public D3D11_RENDER_TARGET_VIEW_DESC {
    CD3D11_RENDER_TARGET_VIEW_DESC() = default;
    explicit CD3D11_RENDER_TARGET_VIEW_DESC(const D3D11_RENDER_TARGET_VIEW_DESC& o)
        : D3D11_RENDER_TARGET_VIEW_DESC(o) {}
    // For buffers mipSlice is the first element and firstArraySlice the element count; for
    // volumes firstArraySlice is the first depth slice and arraySize the number of slices.
    explicit CD3D11_RENDER_TARGET_VIEW_DESC(D3D11_RTV_DIMENSION viewDimension,
                                            DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN, UINT mipSlice = 0,
                                            UINT firstArraySlice = 0, UINT arraySize = ~0u) {
        // An arraySize of ~0u stays as it is, for want of a resource to resolve it against.
        fill(viewDimension, format, mipSlice, firstArraySlice, arraySize);
    }
    explicit CD3D11_RENDER_TARGET_VIEW_DESC(ID3D11Buffer*, DXGI_FORMAT format, UINT firstElement,
                                            UINT numElements) {
        // numElements travels in the firstArraySlice position, where the buffer case of fill reads
        // it; the final 0 is ignored there.
        fill(D3D11_RTV_DIMENSION_BUFFER, format, firstElement, numElements, 0);
    }
    explicit CD3D11_RENDER_TARGET_VIEW_DESC(ID3D11Texture1D* texture, D3D11_RTV_DIMENSION viewDimension,
                                            DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN, UINT mipSlice = 0,
                                            UINT firstArraySlice = 0, UINT arraySize = ~0u) {
        D3D11_TEXTURE1D_DESC desc;
        texture->GetDesc(&desc);
        // Array slices don't shrink with the mip level, so the count comes straight from
        // ArraySize: 6 slices from slice 2 on leave 4.
        fill(viewDimension, format == DXGI_FORMAT_UNKNOWN ? desc.Format : format, mipSlice, firstArraySlice,
             d3d11_helpers::remaining(arraySize, desc.ArraySize, firstArraySlice));
    }
    explicit CD3D11_RENDER_TARGET_VIEW_DESC(ID3D11Texture2D* texture, D3D11_RTV_DIMENSION viewDimension,
                                            DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN, UINT mipSlice = 0,
                                            UINT firstArraySlice = 0, UINT arraySize = ~0u) {
        D3D11_TEXTURE2D_DESC desc;
        texture->GetDesc(&desc);
        // Slices are counted one by one even for a cube texture, whose faces are rendered to as a
        // 2D array: a single cube seen from face 0 gives 6.
        fill(viewDimension, format == DXGI_FORMAT_UNKNOWN ? desc.Format : format, mipSlice, firstArraySlice,
             d3d11_helpers::remaining(arraySize, desc.ArraySize, firstArraySlice));
    }
    // The W range selects depth slices of the chosen level, not of the full volume.
    explicit CD3D11_RENDER_TARGET_VIEW_DESC(ID3D11Texture3D* texture, DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN,
                                            UINT mipSlice = 0, UINT firstWSlice = 0, UINT wSize = ~0u) {
        D3D11_TEXTURE3D_DESC desc;
        texture->GetDesc(&desc);
        // The depth halves with each level, so the remaining count must be taken from the level's
        // own depth: a depth of 16 at mip 2 has 4 slices, and from slice 1 on 3 remain. Using
        // desc.Depth directly would give 15, past the end of that level.
        fill(D3D11_RTV_DIMENSION_TEXTURE3D, format == DXGI_FORMAT_UNKNOWN ? desc.Format : format, mipSlice,
             firstWSlice,
             d3d11_helpers::remaining(wSize, d3d11_helpers::mipDimension(desc.Depth, mipSlice), firstWSlice));
    }

private:
    // Maps the general arguments to the union member. For a buffer mipSlice and firstArraySlice
    // are element numbers, and arraySize is unused.
    void fill(D3D11_RTV_DIMENSION viewDimension, DXGI_FORMAT format, UINT mipSlice, UINT firstArraySlice,
              UINT arraySize) {
        Format = format;
        ViewDimension = viewDimension;
        switch (viewDimension) {
        case D3D11_RTV_DIMENSION_BUFFER:
            Buffer.FirstElement = mipSlice;
            Buffer.NumElements = firstArraySlice;
            break;
        case D3D11_RTV_DIMENSION_TEXTURE1D: Texture1D = {mipSlice}; break;
        case D3D11_RTV_DIMENSION_TEXTURE1DARRAY: Texture1DArray = {mipSlice, firstArraySlice, arraySize}; break;
        case D3D11_RTV_DIMENSION_TEXTURE2D: Texture2D = {mipSlice}; break;
        case D3D11_RTV_DIMENSION_TEXTURE2DARRAY: Texture2DArray = {mipSlice, firstArraySlice, arraySize}; break;
        // No level or slice to choose, so mipSlice and the slice range are ignored without notice.
        case D3D11_RTV_DIMENSION_TEXTURE2DMS: break;
        case D3D11_RTV_DIMENSION_TEXTURE2DMSARRAY: Texture2DMSArray = {firstArraySlice, arraySize}; break;
        case D3D11_RTV_DIMENSION_TEXTURE3D: Texture3D = {mipSlice, firstArraySlice, arraySize}; break;
        default: break;
        }
    }
};

// Depth-stencil views exist for 1D and 2D textures, so there is no buffer or volume overload.
// Unlike the render-target helper, the constructors that fill the fields also accept flags, for
// instance to make depth or stencil read-only.
struct CD3D11_DEPTH_STENCIL_VIEW_DESC : public D3D11_DEPTH_STENCIL_VIEW_DESC {
    CD3D11_DEPTH_STENCIL_VIEW_DESC() = default;
    explicit CD3D11_DEPTH_STENCIL_VIEW_DESC(const D3D11_DEPTH_STENCIL_VIEW_DESC& o)
        : D3D11_DEPTH_STENCIL_VIEW_DESC(o) {}
    explicit CD3D11_DEPTH_STENCIL_VIEW_DESC(D3D11_DSV_DIMENSION viewDimension,
                                            DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN, UINT mipSlice = 0,
                                            UINT firstArraySlice = 0, UINT arraySize = ~0u, UINT flags = 0) {
        fill(viewDimension, format, mipSlice, firstArraySlice, arraySize, flags);
    }
    explicit CD3D11_DEPTH_STENCIL_VIEW_DESC(ID3D11Texture1D* texture, D3D11_DSV_DIMENSION viewDimension,
                                            DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN, UINT mipSlice = 0,
                                            UINT firstArraySlice = 0, UINT arraySize = ~0u, UINT flags = 0) {
        D3D11_TEXTURE1D_DESC desc;
        texture->GetDesc(&desc);
        // An unknown format takes over the texture's own. For a typeless texture the caller has to
        // name a depth format, because a view can't be typeless.
        fill(viewDimension, format == DXGI_FORMAT_UNKNOWN ? desc.Format : format, mipSlice, firstArraySlice,
             d3d11_helpers::remaining(arraySize, desc.ArraySize, firstArraySlice), flags);
    }
    explicit CD3D11_DEPTH_STENCIL_VIEW_DESC(ID3D11Texture2D* texture, D3D11_DSV_DIMENSION viewDimension,
                                            DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN, UINT mipSlice = 0,
                                            UINT firstArraySlice = 0, UINT arraySize = ~0u, UINT flags = 0) {
        D3D11_TEXTURE2D_DESC desc;
        texture->GetDesc(&desc);
        fill(viewDimension, format == DXGI_FORMAT_UNKNOWN ? desc.Format : format, mipSlice, firstArraySlice,
             d3d11_helpers::remaining(arraySize, desc.ArraySize, firstArraySlice), flags);
    }

private:
    // The slice range is kept for the array forms alone; the single forms take the level, or
    // nothing when multisampled.
    void fill(D3D11_DSV_DIMENSION viewDimension, DXGI_FORMAT format, UINT mipSlice, UINT firstArraySlice,
              UINT arraySize, UINT flags) {
        Format = format;
        ViewDimension = viewDimension;
        // Flags belongs to the description itself, not to a union member, so it is set for every
        // dimension.
        Flags = flags;
        switch (viewDimension) {
        case D3D11_DSV_DIMENSION_TEXTURE1D: Texture1D = {mipSlice}; break;
        case D3D11_DSV_DIMENSION_TEXTURE1DARRAY: Texture1DArray = {mipSlice, firstArraySlice, arraySize}; break;
        case D3D11_DSV_DIMENSION_TEXTURE2D: Texture2D = {mipSlice}; break;
        case D3D11_DSV_DIMENSION_TEXTURE2DARRAY: Texture2DArray = {mipSlice, firstArraySlice, arraySize}; break;
        case D3D11_DSV_DIMENSION_TEXTURE2DMS: break;
        case D3D11_DSV_DIMENSION_TEXTURE2DMSARRAY: Texture2DMSArray = {firstArraySlice, arraySize}; break;
        default: break;
        }
    }
};

// Unordered-access views also cover one level, and have neither multisampled nor cube forms. The
// constructors for textures take no flags, because flags exist just for buffers.
struct CD3D11_UNORDERED_ACCESS_VIEW_DESC : public D3D11_UNORDERED_ACCESS_VIEW_DESC {
    CD3D11_UNORDERED_ACCESS_VIEW_DESC() = default;
    explicit CD3D11_UNORDERED_ACCESS_VIEW_DESC(const D3D11_UNORDERED_ACCESS_VIEW_DESC& o)
        : D3D11_UNORDERED_ACCESS_VIEW_DESC(o) {}
    // For buffers mipSlice is the first element, firstArraySlice the element count and flags the
    // buffer flags; for volumes firstArraySlice is the first depth slice and arraySize the count.
    explicit CD3D11_UNORDERED_ACCESS_VIEW_DESC(D3D11_UAV_DIMENSION viewDimension,
                                               DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN, UINT mipSlice = 0,
                                               UINT firstArraySlice = 0, UINT arraySize = ~0u, UINT flags = 0) {
        // flags has an effect only if viewDimension is the buffer form; ~0u for arraySize is
        // passed on unresolved.
        fill(viewDimension, format, mipSlice, firstArraySlice, arraySize, flags);
    }
    explicit CD3D11_UNORDERED_ACCESS_VIEW_DESC(ID3D11Buffer*, DXGI_FORMAT format, UINT firstElement,
                                               UINT numElements, UINT flags = 0) {
        // The element count again takes the firstArraySlice position and the 0 fills the unused
        // arraySize; flags reaches the buffer member, for example to ask for a raw or append view.
        fill(D3D11_UAV_DIMENSION_BUFFER, format, firstElement, numElements, 0, flags);
    }
    explicit CD3D11_UNORDERED_ACCESS_VIEW_DESC(ID3D11Texture1D* texture, D3D11_UAV_DIMENSION viewDimension,
                                               DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN, UINT mipSlice = 0,
                                               UINT firstArraySlice = 0, UINT arraySize = ~0u) {
        D3D11_TEXTURE1D_DESC desc;
        texture->GetDesc(&desc);
        // The final 0 is for flags, which the texture cases of fill don't read.
        fill(viewDimension, format == DXGI_FORMAT_UNKNOWN ? desc.Format : format, mipSlice, firstArraySlice,
             d3d11_helpers::remaining(arraySize, desc.ArraySize, firstArraySlice), 0);
    }
    explicit CD3D11_UNORDERED_ACCESS_VIEW_DESC(ID3D11Texture2D* texture, D3D11_UAV_DIMENSION viewDimension,
                                               DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN, UINT mipSlice = 0,
                                               UINT firstArraySlice = 0, UINT arraySize = ~0u) {
        D3D11_TEXTURE2D_DESC desc;
        texture->GetDesc(&desc);
        fill(viewDimension, format == DXGI_FORMAT_UNKNOWN ? desc.Format : format, mipSlice, firstArraySlice,
             d3d11_helpers::remaining(arraySize, desc.ArraySize, firstArraySlice), 0);
    }
    explicit CD3D11_UNORDERED_ACCESS_VIEW_DESC(ID3D11Texture3D* texture, DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN,
                                               UINT mipSlice = 0, UINT firstWSlice = 0, UINT wSize = ~0u) {
        D3D11_TEXTURE3D_DESC desc;
        texture->GetDesc(&desc);
        // The count comes from the depth of the selected level, as for render targets: a depth of
        // 8 at mip 1 gives 4 slices. A firstWSlice at or beyond that gives 0, not a wrapped count.
        fill(D3D11_UAV_DIMENSION_TEXTURE3D, format == DXGI_FORMAT_UNKNOWN ? desc.Format : format, mipSlice,
             firstWSlice,
             d3d11_helpers::remaining(wSize, d3d11_helpers::mipDimension(desc.Depth, mipSlice), firstWSlice), 0);
    }

private:
    // Must stay in step with the constructors above, since all arguments from mipSlice on are
    // plain UINTs and a swapped pair would compile without complaint.
    void fill(D3D11_UAV_DIMENSION viewDimension, DXGI_FORMAT format, UINT mipSlice, UINT firstArraySlice,
              UINT arraySize, UINT flags) {
        Format = format;
        ViewDimension = viewDimension;
        switch (viewDimension) {
        // The one case that stores flags, as third field after the first element and the element
        // count.
        case D3D11_UAV_DIMENSION_BUFFER: Buffer = {mipSlice, firstArraySlice, flags}; break;
        case D3D11_UAV_DIMENSION_TEXTURE1D: Texture1D = {mipSlice}; break;
        case D3D11_UAV_DIMENSION_TEXTURE1DARRAY: Texture1DArray = {mipSlice, firstArraySlice, arraySize}; break;
        case D3D11_UAV_DIMENSION_TEXTURE2D: Texture2D = {mipSlice}; break;
        case D3D11_UAV_DIMENSION_TEXTURE2DARRAY: Texture2DArray = {mipSlice, firstArraySlice, arraySize}; break;
        case D3D11_UAV_DIMENSION_TEXTURE3D: Texture3D = {mipSlice, firstArraySlice, arraySize}; break;
        default: break;
        }
    }
};

// A viewport given either by its numbers or by the size of the mip level that a view renders to.
struct CD3D11_VIEWPORT : public D3D11_VIEWPORT {
    CD3D11_VIEWPORT() = default;
    explicit CD3D11_VIEWPORT(const D3D11_VIEWPORT& o) : D3D11_VIEWPORT(o) {}
    explicit CD3D11_VIEWPORT(FLOAT topLeftX, FLOAT topLeftY, FLOAT width, FLOAT height,
                             FLOAT minDepth = D3D11_MIN_DEPTH, FLOAT maxDepth = D3D11_MAX_DEPTH)
        : D3D11_VIEWPORT{topLeftX, topLeftY, width, height, minDepth, maxDepth} {}
    // The viewport covering what a render-target view of a 2D texture sees, from topLeft on.
    explicit CD3D11_VIEWPORT(ID3D11Texture2D* texture, ID3D11RenderTargetView* view, FLOAT topLeftX = 0.0f,
                             FLOAT topLeftY = 0.0f, FLOAT minDepth = D3D11_MIN_DEPTH,
                             FLOAT maxDepth = D3D11_MAX_DEPTH) {
        // Two descriptions are needed: the texture knows the size of level 0, and the view knows
        // which level is drawn to. Both pointers must be valid; the view should belong to this
        // texture, which is not checked.
        D3D11_TEXTURE2D_DESC textureDesc;
        texture->GetDesc(&textureDesc);
        D3D11_RENDER_TARGET_VIEW_DESC viewDesc;
        view->GetDesc(&viewDesc);
        // Stays 0 for the other dimensions; a multisampled view has no level beyond the first.
        UINT mip = 0;
        if (viewDesc.ViewDimension == D3D11_RTV_DIMENSION_TEXTURE2D) mip = viewDesc.Texture2D.MipSlice;
        if (viewDesc.ViewDimension == D3D11_RTV_DIMENSION_TEXTURE2DARRAY) mip = viewDesc.Texture2DArray.MipSlice;
        TopLeftX = topLeftX;
        TopLeftY = topLeftY;
        // The offset is taken off the size, so the viewport ends at the edge of the level: width
        // 1024 at mip 1 is 512, and with topLeftX 12 the result is 500. An offset larger than the
        // level would give a negative width.
        Width = FLOAT(d3d11_helpers::mipDimension(textureDesc.Width, mip)) - topLeftX;
        Height = FLOAT(d3d11_helpers::mipDimension(textureDesc.Height, mip)) - topLeftY;
        MinDepth = minDepth;
        MaxDepth = maxDepth;
    }
};

struct CD3D11_QUERY_DESC : public D3D11_QUERY_DESC {
    CD3D11_QUERY_DESC() = default;
    explicit CD3D11_QUERY_DESC(const D3D11_QUERY_DESC& o) : D3D11_QUERY_DESC(o) {}
    // Most queries need no flags, so naming the kind is enough.
    explicit CD3D11_QUERY_DESC(D3D11_QUERY query, UINT miscFlags = 0) : D3D11_QUERY_DESC{query, miscFlags} {}
};

struct CD3D11_COUNTER_DESC : public D3D11_COUNTER_DESC {
    CD3D11_COUNTER_DESC() = default;
    explicit CD3D11_COUNTER_DESC(const D3D11_COUNTER_DESC& o) : D3D11_COUNTER_DESC(o) {}
    // miscFlags defaults to 0, so the counter alone describes the request.
    explicit CD3D11_COUNTER_DESC(D3D11_COUNTER counter, UINT miscFlags = 0) : D3D11_COUNTER_DESC{counter, miscFlags} {}
};
