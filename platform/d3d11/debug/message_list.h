// The rows of the message catalogue (see message_catalogue.h):
//   X(name, identifier, category, severity, format)
// where identifier is a D3D11_MESSAGE_ID of Windows' debug layer for the same rule, or LAYER
// for a rule Windows has no identifier for. Rows are grouped by the folder that reports them.
#pragma once

// clang-format off
#define TESSERA_D3D11_MESSAGES(X) \
    /* Resources: creation, mapping, updates and copies. */ \
    X(CreateBufferNullDesc, D3D11_MESSAGE_ID_CREATEBUFFER_NULLDESC, STATE_CREATION, ERROR, "%s: pDesc is null") \
    X(CreateBufferZeroWidth, D3D11_MESSAGE_ID_CREATEBUFFER_INVALIDDIMENSIONS, STATE_CREATION, ERROR, "%s: ByteWidth is 0") \
    X(CreateBufferTooLarge, D3D11_MESSAGE_ID_CREATEBUFFER_INVALIDDIMENSIONS, STATE_CREATION, ERROR, "%s: ByteWidth %u exceeds the maximum resource size of %llu bytes") \
    X(CreateBufferUnknownBindFlags, D3D11_MESSAGE_ID_CREATEBUFFER_INVALIDBINDFLAGS, STATE_CREATION, ERROR, "%s: BindFlags 0x%X has flags a buffer cannot have") \
    X(CreateBufferNullInitialMemory, D3D11_MESSAGE_ID_CREATEBUFFER_INVALIDINITIALDATA, STATE_CREATION, ERROR, "%s: pInitialData->pSysMem is null") \
    X(CreateBufferConstantBindingCombined, D3D11_MESSAGE_ID_CREATEBUFFER_INVALIDCONSTANTBUFFERBINDINGS, STATE_CREATION, ERROR, "%s: D3D11_BIND_CONSTANT_BUFFER cannot be combined with other bind flags") \
    X(CreateBufferConstantWidth, D3D11_MESSAGE_ID_CREATEBUFFER_INVALIDDIMENSIONS, STATE_CREATION, ERROR, "%s: a constant buffer's ByteWidth %u must be a multiple of 16 up to %u") \
    X(CreateBufferStructureStride, LAYER, STATE_CREATION, ERROR, "%s: StructureByteStride %u does not divide ByteWidth %u") \
    X(CreateBufferOutOfMemory, D3D11_MESSAGE_ID_CREATEBUFFER_OUTOFMEMORY_RETURN, STATE_CREATION, ERROR, "%s: no memory is left for the buffer") \
    X(MapBufferAlreadyMapped, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: the buffer is already mapped") \
    X(MapTypeNotAllowed, D3D11_MESSAGE_ID_RESOURCE_MAP_INVALIDMAPTYPE, RESOURCE_MANIPULATION, ERROR, "%s: MapType %d is not allowed for Usage %d with CPUAccessFlags 0x%X") \
    X(UnmapBufferNotMapped, LAYER, RESOURCE_MANIPULATION, ERROR, "ID3D11DeviceContext::Unmap: the buffer is not mapped; call dropped") \
    X(UpdateSubresourceNullSource, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: pSrcData is null; call dropped") \
    X(UpdateBufferNotDefaultUsage, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: the buffer's Usage %d is not D3D11_USAGE_DEFAULT; call dropped") \
    X(UpdateBufferBoxPastEnd, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: box right %u is past ByteWidth %u; call dropped") \
    X(CreateResourceUnknownCpuAccess, LAYER, STATE_CREATION, ERROR, "%s: CPUAccessFlags 0x%X has flags other than D3D11_CPU_ACCESS_READ and D3D11_CPU_ACCESS_WRITE") \
    X(CreateResourceDefaultWithCpuAccess, LAYER, STATE_CREATION, ERROR, "%s: CPUAccessFlags 0x%X with D3D11_USAGE_DEFAULT, which allows no CPU access") \
    X(CreateResourceImmutableWithoutData, LAYER, STATE_CREATION, ERROR, "%s: D3D11_USAGE_IMMUTABLE without pInitialData; an immutable resource is filled at creation") \
    X(CreateResourceImmutableWithCpuAccess, LAYER, STATE_CREATION, ERROR, "%s: CPUAccessFlags 0x%X with D3D11_USAGE_IMMUTABLE, which allows no CPU access") \
    X(CreateResourceImmutableOutput, LAYER, STATE_CREATION, ERROR, "%s: BindFlags 0x%X bind a D3D11_USAGE_IMMUTABLE resource as an output") \
    X(CreateResourceDynamicCpuAccess, LAYER, STATE_CREATION, ERROR, "%s: CPUAccessFlags 0x%X with D3D11_USAGE_DYNAMIC, which needs exactly D3D11_CPU_ACCESS_WRITE") \
    X(CreateResourceDynamicOutput, LAYER, STATE_CREATION, ERROR, "%s: BindFlags 0x%X bind a D3D11_USAGE_DYNAMIC resource as an output") \
    X(CreateResourceStagingWithoutCpuAccess, LAYER, STATE_CREATION, ERROR, "%s: D3D11_USAGE_STAGING without CPUAccessFlags; a staging resource is read or written by the CPU") \
    X(CreateResourceStagingBound, LAYER, STATE_CREATION, ERROR, "%s: BindFlags 0x%X with D3D11_USAGE_STAGING, which cannot be bound") \
    X(CreateResourceUnknownUsage, LAYER, STATE_CREATION, ERROR, "%s: Usage %d is not a D3D11_USAGE value") \
    X(CreateTexture2DSampleCount, D3D11_MESSAGE_ID_CREATETEXTURE2D_INVALIDSAMPLES, STATE_CREATION, ERROR, "%s: SampleDesc.Count %u is outside 1..%u") \
    X(CreateTexture2DMultisampledMips, D3D11_MESSAGE_ID_CREATETEXTURE2D_INVALIDMIPLEVELS, STATE_CREATION, ERROR, "%s: MipLevels %u with SampleDesc.Count %u; a multisampled texture has one level") \
    X(CreateTexture2DMultisampledData, D3D11_MESSAGE_ID_CREATETEXTURE2D_INVALIDINITIALDATA, STATE_CREATION, ERROR, "%s: pInitialData with SampleDesc.Count %u; samples are written by rendering only") \
    X(CreateTexture2DMultisampledUsage, LAYER, STATE_CREATION, ERROR, "%s: Usage %d with SampleDesc.Count %u, which needs D3D11_USAGE_DEFAULT") \
    X(CreateTexture2DMultisampledMiscFlags, LAYER, STATE_CREATION, ERROR, "%s: MiscFlags 0x%X with SampleDesc.Count %u; a multisampled texture is neither a cube nor given generated mips") \
    X(CreateTexture2DUnsupportedFormat, D3D11_MESSAGE_ID_CREATETEXTURE2D_UNSUPPORTEDFORMAT, STATE_CREATION, ERROR, "%s: Format %u is not a texture format") \
    X(CreateTexture2DSampleQuality, D3D11_MESSAGE_ID_CREATETEXTURE2D_INVALIDSAMPLES, STATE_CREATION, ERROR, "%s: SampleDesc.Quality %u is not below the %u quality levels of Format %u at %u samples") \
    X(CreateTexture2DNullDesc, D3D11_MESSAGE_ID_CREATETEXTURE2D_NULLDESC, STATE_CREATION, ERROR, "%s: pDesc is null") \
    X(CreateTexture2DDimensions, D3D11_MESSAGE_ID_CREATETEXTURE2D_INVALIDDIMENSIONS, STATE_CREATION, ERROR, "%s: Width %u or Height %u is outside 1..%u") \
    X(CreateTexture2DArraySize, D3D11_MESSAGE_ID_CREATETEXTURE2D_INVALIDDIMENSIONS, STATE_CREATION, ERROR, "%s: ArraySize %u is outside 1..%u") \
    X(CreateTexture2DOutOfMemory, D3D11_MESSAGE_ID_CREATETEXTURE2D_OUTOFMEMORY_RETURN, STATE_CREATION, ERROR, "%s: no memory is left for the texture") \
    X(CreateTexture1DNullDesc, D3D11_MESSAGE_ID_CREATETEXTURE1D_NULLDESC, STATE_CREATION, ERROR, "%s: pDesc is null") \
    X(CreateTexture1DWidth, LAYER, STATE_CREATION, ERROR, "%s: Width %u is outside 1..%u") \
    X(CreateTexture1DArraySize, LAYER, STATE_CREATION, ERROR, "%s: ArraySize %u is outside 1..%u") \
    X(CreateTexture1DOutOfMemory, D3D11_MESSAGE_ID_CREATETEXTURE1D_OUTOFMEMORY_RETURN, STATE_CREATION, ERROR, "%s: no memory is left for the texture") \
    X(CreateTexture3DNullDesc, D3D11_MESSAGE_ID_CREATETEXTURE3D_NULLDESC, STATE_CREATION, ERROR, "%s: pDesc is null") \
    X(CreateTexture3DDimensions, D3D11_MESSAGE_ID_CREATETEXTURE3D_INVALIDDIMENSIONS, STATE_CREATION, ERROR, "%s: Width %u, Height %u or Depth %u is outside 1..%u") \
    X(CreateTexture3DOutOfMemory, D3D11_MESSAGE_ID_CREATETEXTURE3D_OUTOFMEMORY_RETURN, STATE_CREATION, ERROR, "%s: no memory is left for the texture") \
    X(MapTextureSubresourceRange, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: Subresource %u is not below the texture's %u subresources") \
    X(MapTextureAlreadyMapped, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: Subresource %u is already mapped") \
    X(UnmapTextureSubresourceRange, D3D11_MESSAGE_ID_RESOURCE_UNMAP_INVALIDSUBRESOURCE, RESOURCE_MANIPULATION, ERROR, "%s: Subresource %u is not below the texture's %u subresources; call dropped") \
    X(UnmapTextureNotMapped, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: Subresource %u is not mapped; call dropped") \
    X(UpdateTextureSubresourceRange, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: DstSubresource %u is not below the texture's %u subresources; call dropped") \
    X(UpdateTextureNotDefaultUsage, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: the texture's Usage %d is not D3D11_USAGE_DEFAULT; call dropped") \
    X(UpdateTextureMultisampled, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: the texture has SampleDesc.Count %u, and samples are written by rendering only; call dropped") \
    X(UpdateTextureBoxOutside, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: pDstBox (%u..%u, %u..%u, %u..%u) reaches outside the %ux%ux%u texels of DstSubresource %u; call dropped") \
    X(UpdateTextureBoxOffBlocks, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: pDstBox (%u..%u, %u..%u) of block-compressed Format %u does not lie on 4x4 blocks; call dropped") \
    X(UpdateTextureRowPitch, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: SrcRowPitch %u is less than the %zu bytes of a row of the box; call dropped") \
    X(UpdateTextureDepthPitch, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: SrcDepthPitch %u is less than the %zu bytes of a depth slice of the box; call dropped") \
    X(CopyRegionDestinationSubresourceRange, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: DstSubresource %u is not below the destination's %u subresources; call dropped") \
    X(CopyRegionSourceSubresourceRange, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: SrcSubresource %u is not below the source's %u subresources; call dropped") \
    X(CopyRegionSourceBoxOutside, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: pSrcBox (%u..%u, %u..%u, %u..%u) reaches outside the %ux%ux%u texels of SrcSubresource %u; call dropped") \
    X(CopyRegionSampleCounts, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: the destination has SampleDesc.Count %u and the source %u; call dropped") \
    X(CopyRegionMultisampledPart, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: multisampled subresources are copied whole, with pSrcBox null and DstX, DstY 0; call dropped") \
    X(CopyRegionDestinationOutside, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: DstX %u, DstY %u, DstZ %u lie outside the %ux%ux%u texels of DstSubresource %u; call dropped") \
    X(CopyRegionClipped, LAYER, RESOURCE_MANIPULATION, WARNING, "%s: the %ux%ux%u texels from DstX %u, DstY %u, DstZ %u run past the %ux%ux%u texels of DstSubresource %u; only the part inside is copied") \
    X(CopyRegionOffBlocks, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: the %ux%u texels from (%u, %u) to DstX %u, DstY %u of block-compressed Format %u do not lie on 4x4 blocks; call dropped") \
    X(CreateTextureUnknownBindFlags, LAYER, STATE_CREATION, ERROR, "%s: BindFlags 0x%X has flags a texture cannot have") \
    X(CreateTextureDepthWithUnorderedAccess, LAYER, STATE_CREATION, ERROR, "%s: BindFlags 0x%X combine D3D11_BIND_DEPTH_STENCIL with D3D11_BIND_UNORDERED_ACCESS") \
    X(CreateTextureUnorderedAccessFormat, LAYER, STATE_CREATION, ERROR, "%s: D3D11_BIND_UNORDERED_ACCESS with Format %u, which shaders cannot write") \
    X(CreateTextureDepthWithRenderTarget, LAYER, STATE_CREATION, ERROR, "%s: BindFlags 0x%X combine D3D11_BIND_DEPTH_STENCIL with D3D11_BIND_RENDER_TARGET") \
    X(CreateTextureDepthFormat, LAYER, STATE_CREATION, ERROR, "%s: D3D11_BIND_DEPTH_STENCIL with Format %u, which has no depth format") \
    X(CreateTextureRenderTargetTypelessFormat, LAYER, STATE_CREATION, ERROR, "%s: D3D11_BIND_RENDER_TARGET with typeless Format %u, whose family holds no render-target format") \
    X(CreateTextureRenderTargetFormat, LAYER, STATE_CREATION, ERROR, "%s: D3D11_BIND_RENDER_TARGET with Format %u, which cannot be rendered to") \
    X(CreateTextureShaderResourceFormat, LAYER, STATE_CREATION, ERROR, "%s: D3D11_BIND_SHADER_RESOURCE with Format %u, which shaders cannot read") \
    X(CreateTextureNullInitialMemory, LAYER, STATE_CREATION, ERROR, "%s: pInitialData[%u].pSysMem is null") \
    X(CreateTextureInitialRowPitch, LAYER, STATE_CREATION, ERROR, "%s: pInitialData[%u].SysMemPitch %u is less than the %u bytes of a row of level %u") \
    X(CreateTextureInitialSlicePitch, LAYER, STATE_CREATION, ERROR, "%s: pInitialData[%u].SysMemSlicePitch %u is less than the %llu bytes of a depth slice of level %u") \
    X(CreateTextureMipLevels, LAYER, STATE_CREATION, ERROR, "%s: MipLevels %u is more than the %u levels of a %ux%ux%u mip chain") \
    X(CreateTextureUnknownMiscFlags, LAYER, STATE_CREATION, ERROR, "%s: MiscFlags 0x%X has flags a texture cannot have") \
    X(CreateTextureUnknownFormat, LAYER, STATE_CREATION, ERROR, "%s: Format %u is not a texture format") \
    X(CreateTexture1DBlockCompressed, LAYER, STATE_CREATION, ERROR, "%s: block-compressed Format %u cannot make a 1D texture") \
    X(CreateTextureBlockAlignment, LAYER, STATE_CREATION, ERROR, "%s: Width %u and Height %u of block-compressed Format %u are not multiples of 4") \
    X(CreateTexture3DDepthBinding, LAYER, STATE_CREATION, ERROR, "%s: D3D11_BIND_DEPTH_STENCIL on a 3D texture") \
    X(CreateTextureMultisampledUnorderedAccess, LAYER, STATE_CREATION, ERROR, "%s: D3D11_BIND_UNORDERED_ACCESS on a multisampled texture") \
    X(CreateTexture3DFormat, LAYER, STATE_CREATION, ERROR, "%s: Format %u cannot make a 3D texture") \
    X(CreateTextureGenerateMipsBindings, LAYER, STATE_CREATION, ERROR, "%s: D3D11_RESOURCE_MISC_GENERATE_MIPS needs D3D11_BIND_RENDER_TARGET and D3D11_BIND_SHADER_RESOURCE (BindFlags 0x%X)") \
    X(CreateTextureGenerateMipsBlockCompressed, LAYER, STATE_CREATION, ERROR, "%s: D3D11_RESOURCE_MISC_GENERATE_MIPS with block-compressed Format %u") \
    X(CreateTextureGenerateMipsFormat, LAYER, STATE_CREATION, ERROR, "%s: D3D11_RESOURCE_MISC_GENERATE_MIPS with Format %u, which cannot be filtered into mips") \
    X(CreateTextureCubeNot2D, LAYER, STATE_CREATION, ERROR, "%s: D3D11_RESOURCE_MISC_TEXTURECUBE is for 2D textures only") \
    X(CreateTextureCubeNotSquare, LAYER, STATE_CREATION, ERROR, "%s: the faces of a cube are square, but Width %u and Height %u differ") \
    X(CreateTextureCubeArraySize, LAYER, STATE_CREATION, ERROR, "%s: ArraySize %u of a cube texture is not a multiple of 6") \
    X(CreateTextureCubeTooLarge, LAYER, STATE_CREATION, ERROR, "%s: cube faces of %u texels exceed %u") \
    X(CreateTextureDynamicMipLevels, LAYER, STATE_CREATION, ERROR, "%s: MipLevels %u with D3D11_USAGE_DYNAMIC, which allows one level only") \
    X(CreateTextureTooLarge, LAYER, STATE_CREATION, ERROR, "%s: the texture's %llu bytes exceed the maximum resource size of %llu bytes") \
    /* GL's own debug output, relayed while a call runs. */ \
    X(GlError, LAYER, EXECUTION, ERROR, "%s%s%s: GL error: %.*s") \
    X(GlWarning, LAYER, EXECUTION, WARNING, "%s%s%s: GL warning: %.*s")
// clang-format on
