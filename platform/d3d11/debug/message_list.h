// The rows of the message catalogue (see message_catalogue.h):
//   X(name, identifier, category, severity, format)
// where identifier is a D3D11_MESSAGE_ID of Windows' debug layer for the same rule, or LAYER
// for a rule Windows has no identifier for. Rows are grouped by the folder that reports them.
#pragma once

// Windows names each rule of texture creation once per dimension (CREATETEXTURE1D_*, 2D_*, 3D_*):
// such a rule is three rows, name1D, name2D and name3D, which a call site names together and
// picks one of by the texture's dimension.
#define TESSERA_TEXTURE_ROWS(X, name, rule, category, severity, format)              \
    X(name##1D, D3D11_MESSAGE_ID_CREATETEXTURE1D_##rule, category, severity, format) \
    X(name##2D, D3D11_MESSAGE_ID_CREATETEXTURE2D_##rule, category, severity, format) \
    X(name##3D, D3D11_MESSAGE_ID_CREATETEXTURE3D_##rule, category, severity, format)

// The same for the rules the three texture views share: nameSrv, nameRtv and nameDsv.
#define TESSERA_VIEW_ROWS(X, name, rule, category, severity, format)                           \
    X(name##Srv, D3D11_MESSAGE_ID_CREATESHADERRESOURCEVIEW_##rule, category, severity, format) \
    X(name##Rtv, D3D11_MESSAGE_ID_CREATERENDERTARGETVIEW_##rule, category, severity, format)   \
    X(name##Dsv, D3D11_MESSAGE_ID_CREATEDEPTHSTENCILVIEW_##rule, category, severity, format)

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
    X(CreateTexture2DMultisampledMiscFlags, D3D11_MESSAGE_ID_CREATETEXTURE2D_INVALIDMISCFLAGS, STATE_CREATION, ERROR, "%s: MiscFlags 0x%X with SampleDesc.Count %u; a multisampled texture is neither a cube nor given generated mips") \
    X(CreateTexture2DUnsupportedFormat, D3D11_MESSAGE_ID_CREATETEXTURE2D_UNSUPPORTEDFORMAT, STATE_CREATION, ERROR, "%s: Format %u is not a texture format") \
    X(CreateTexture2DSampleQuality, D3D11_MESSAGE_ID_CREATETEXTURE2D_INVALIDSAMPLES, STATE_CREATION, ERROR, "%s: SampleDesc.Quality %u is not below the %u quality levels of Format %u at %u samples") \
    X(CreateTexture2DNullDesc, D3D11_MESSAGE_ID_CREATETEXTURE2D_NULLDESC, STATE_CREATION, ERROR, "%s: pDesc is null") \
    X(CreateTexture2DDimensions, D3D11_MESSAGE_ID_CREATETEXTURE2D_INVALIDDIMENSIONS, STATE_CREATION, ERROR, "%s: Width %u or Height %u is outside 1..%u") \
    X(CreateTexture2DArraySize, D3D11_MESSAGE_ID_CREATETEXTURE2D_INVALIDDIMENSIONS, STATE_CREATION, ERROR, "%s: ArraySize %u is outside 1..%u") \
    X(CreateTexture2DOutOfMemory, D3D11_MESSAGE_ID_CREATETEXTURE2D_OUTOFMEMORY_RETURN, STATE_CREATION, ERROR, "%s: no memory is left for the texture") \
    X(CreateTexture1DNullDesc, D3D11_MESSAGE_ID_CREATETEXTURE1D_NULLDESC, STATE_CREATION, ERROR, "%s: pDesc is null") \
    X(CreateTexture1DWidth, D3D11_MESSAGE_ID_CREATETEXTURE1D_INVALIDDIMENSIONS, STATE_CREATION, ERROR, "%s: Width %u is outside 1..%u") \
    X(CreateTexture1DArraySize, D3D11_MESSAGE_ID_CREATETEXTURE1D_INVALIDDIMENSIONS, STATE_CREATION, ERROR, "%s: ArraySize %u is outside 1..%u") \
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
    TESSERA_TEXTURE_ROWS(X, CreateTextureUnknownBindFlags, INVALIDBINDFLAGS, STATE_CREATION, ERROR, "%s: BindFlags 0x%X has flags a texture cannot have") \
    TESSERA_TEXTURE_ROWS(X, CreateTextureDepthWithUnorderedAccess, INVALIDBINDFLAGS, STATE_CREATION, ERROR, "%s: BindFlags 0x%X combine D3D11_BIND_DEPTH_STENCIL with D3D11_BIND_UNORDERED_ACCESS") \
    TESSERA_TEXTURE_ROWS(X, CreateTextureUnorderedAccessFormat, UNSUPPORTEDFORMAT, STATE_CREATION, ERROR, "%s: D3D11_BIND_UNORDERED_ACCESS with Format %u, which shaders cannot write") \
    TESSERA_TEXTURE_ROWS(X, CreateTextureDepthWithRenderTarget, INVALIDBINDFLAGS, STATE_CREATION, ERROR, "%s: BindFlags 0x%X combine D3D11_BIND_DEPTH_STENCIL with D3D11_BIND_RENDER_TARGET") \
    TESSERA_TEXTURE_ROWS(X, CreateTextureDepthFormat, UNSUPPORTEDFORMAT, STATE_CREATION, ERROR, "%s: D3D11_BIND_DEPTH_STENCIL with Format %u, which has no depth format") \
    TESSERA_TEXTURE_ROWS(X, CreateTextureRenderTargetTypelessFormat, UNSUPPORTEDFORMAT, STATE_CREATION, ERROR, "%s: D3D11_BIND_RENDER_TARGET with typeless Format %u, whose family holds no render-target format") \
    TESSERA_TEXTURE_ROWS(X, CreateTextureRenderTargetFormat, UNSUPPORTEDFORMAT, STATE_CREATION, ERROR, "%s: D3D11_BIND_RENDER_TARGET with Format %u, which cannot be rendered to") \
    TESSERA_TEXTURE_ROWS(X, CreateTextureShaderResourceFormat, UNSUPPORTEDFORMAT, STATE_CREATION, ERROR, "%s: D3D11_BIND_SHADER_RESOURCE with Format %u, which shaders cannot read") \
    TESSERA_TEXTURE_ROWS(X, CreateTextureNullInitialMemory, INVALIDINITIALDATA, STATE_CREATION, ERROR, "%s: pInitialData[%u].pSysMem is null") \
    TESSERA_TEXTURE_ROWS(X, CreateTextureInitialRowPitch, INVALIDINITIALDATA, STATE_CREATION, ERROR, "%s: pInitialData[%u].SysMemPitch %u is less than the %u bytes of a row of level %u") \
    TESSERA_TEXTURE_ROWS(X, CreateTextureInitialSlicePitch, INVALIDINITIALDATA, STATE_CREATION, ERROR, "%s: pInitialData[%u].SysMemSlicePitch %u is less than the %llu bytes of a depth slice of level %u") \
    TESSERA_TEXTURE_ROWS(X, CreateTextureMipLevels, INVALIDMIPLEVELS, STATE_CREATION, ERROR, "%s: MipLevels %u is more than the %u levels of a %ux%ux%u mip chain") \
    TESSERA_TEXTURE_ROWS(X, CreateTextureUnknownMiscFlags, INVALIDMISCFLAGS, STATE_CREATION, ERROR, "%s: MiscFlags 0x%X has flags a texture cannot have") \
    X(CreateTextureUnknownFormat, LAYER, STATE_CREATION, ERROR, "%s: Format %u is not a texture format") \
    X(CreateTexture1DBlockCompressed, D3D11_MESSAGE_ID_CREATETEXTURE1D_UNSUPPORTEDFORMAT, STATE_CREATION, ERROR, "%s: block-compressed Format %u cannot make a 1D texture") \
    TESSERA_TEXTURE_ROWS(X, CreateTextureBlockAlignment, INVALIDDIMENSIONS, STATE_CREATION, ERROR, "%s: Width %u and Height %u of block-compressed Format %u are not multiples of 4") \
    X(CreateTexture3DDepthBinding, D3D11_MESSAGE_ID_CREATETEXTURE3D_INVALIDBINDFLAGS, STATE_CREATION, ERROR, "%s: D3D11_BIND_DEPTH_STENCIL on a 3D texture") \
    X(CreateTextureMultisampledUnorderedAccess, D3D11_MESSAGE_ID_CREATETEXTURE2D_INVALIDBINDFLAGS, STATE_CREATION, ERROR, "%s: D3D11_BIND_UNORDERED_ACCESS on a multisampled texture") \
    X(CreateTexture3DFormat, D3D11_MESSAGE_ID_CREATETEXTURE3D_UNSUPPORTEDFORMAT, STATE_CREATION, ERROR, "%s: Format %u cannot make a 3D texture") \
    X(CreateTextureGenerateMipsBindings, LAYER, STATE_CREATION, ERROR, "%s: D3D11_RESOURCE_MISC_GENERATE_MIPS needs D3D11_BIND_RENDER_TARGET and D3D11_BIND_SHADER_RESOURCE (BindFlags 0x%X)") \
    X(CreateTextureGenerateMipsBlockCompressed, LAYER, STATE_CREATION, ERROR, "%s: D3D11_RESOURCE_MISC_GENERATE_MIPS with block-compressed Format %u") \
    X(CreateTextureGenerateMipsFormat, LAYER, STATE_CREATION, ERROR, "%s: D3D11_RESOURCE_MISC_GENERATE_MIPS with Format %u, which cannot be filtered into mips") \
    X(CreateTextureCubeNot2D, LAYER, STATE_CREATION, ERROR, "%s: D3D11_RESOURCE_MISC_TEXTURECUBE is for 2D textures only") \
    X(CreateTextureCubeNotSquare, D3D11_MESSAGE_ID_CREATETEXTURE2D_INVALIDDIMENSIONS, STATE_CREATION, ERROR, "%s: the faces of a cube are square, but Width %u and Height %u differ") \
    X(CreateTextureCubeArraySize, D3D11_MESSAGE_ID_CREATETEXTURE2D_INVALIDDIMENSIONS, STATE_CREATION, ERROR, "%s: ArraySize %u of a cube texture is not a multiple of 6") \
    X(CreateTextureCubeTooLarge, D3D11_MESSAGE_ID_CREATETEXTURE2D_INVALIDDIMENSIONS, STATE_CREATION, ERROR, "%s: cube faces of %u texels exceed %u") \
    TESSERA_TEXTURE_ROWS(X, CreateTextureDynamicMipLevels, INVALIDMIPLEVELS, STATE_CREATION, ERROR, "%s: MipLevels %u with D3D11_USAGE_DYNAMIC, which allows one level only") \
    TESSERA_TEXTURE_ROWS(X, CreateTextureTooLarge, INVALIDDIMENSIONS, STATE_CREATION, ERROR, "%s: the texture's %llu bytes exceed the maximum resource size of %llu bytes") \
    /* Views, pipeline state, shaders, stream output, queries and the device's own calls. */ \
    X(BufferViewRawFormat, LAYER, STATE_CREATION, ERROR, "%s: a raw view needs Format DXGI_FORMAT_R32_TYPELESS, not %u") \
    X(BufferViewRawNotAllowed, LAYER, STATE_CREATION, ERROR, "%s: a raw view needs a buffer with D3D11_RESOURCE_MISC_BUFFER_ALLOW_RAW_VIEWS") \
    X(BufferViewStructuredFormat, LAYER, STATE_CREATION, ERROR, "%s: a view of a structured buffer needs Format DXGI_FORMAT_UNKNOWN, not %u") \
    X(BufferViewElementFormat, LAYER, STATE_CREATION, ERROR, "%s: Format %u cannot type the elements of a buffer view") \
    X(BufferViewElementRange, LAYER, STATE_CREATION, ERROR, "%s: elements %u to %u run past the %llu elements of %u bytes in the buffer") \
    X(BufferViewOffsetAlignment, LAYER, STATE_CREATION, ERROR, "%s: the view starts at byte %lld, which the GL driver cannot bind (it needs multiples of %d)") \
    X(CreateShaderResourceViewBufferWithoutDesc, D3D11_MESSAGE_ID_CREATESHADERRESOURCEVIEW_INVALIDDESC, STATE_CREATION, ERROR, "%s: pDesc is null for a buffer that is not structured") \
    X(CreateShaderResourceViewBufferExFlags, D3D11_MESSAGE_ID_CREATESHADERRESOURCEVIEW_INVALIDFLAGS, STATE_CREATION, ERROR, "%s: BufferEx.Flags 0x%X has unknown flags") \
    X(CreateShaderResourceViewBufferDimension, D3D11_MESSAGE_ID_CREATESHADERRESOURCEVIEW_INVALIDDIMENSIONS, STATE_CREATION, ERROR, "%s: ViewDimension %d does not view a buffer") \
    X(CreateUnorderedAccessViewBufferWithoutDesc, LAYER, STATE_CREATION, ERROR, "%s: pDesc is null for a buffer that is not structured") \
    X(CreateUnorderedAccessViewTextureDimension, LAYER, STATE_CREATION, ERROR, "%s: ViewDimension %d does not view a texture") \
    X(CreateUnorderedAccessViewBufferFlags, LAYER, STATE_CREATION, ERROR, "%s: Buffer.Flags 0x%X has unknown flags") \
    X(CreateUnorderedAccessViewAppendAndCounter, LAYER, STATE_CREATION, ERROR, "%s: D3D11_BUFFER_UAV_FLAG_APPEND and _COUNTER exclude each other") \
    X(CreateUnorderedAccessViewRawCounter, LAYER, STATE_CREATION, ERROR, "%s: a raw view has no counter") \
    X(CreateUnorderedAccessViewCounterNotStructured, LAYER, STATE_CREATION, ERROR, "%s: append and counter views need a structured buffer") \
    X(CreateUnorderedAccessViewNullResource, LAYER, STATE_CREATION, ERROR, "%s: pResource is null") \
    X(CreateUnorderedAccessViewUnbound, LAYER, STATE_CREATION, ERROR, "%s: pResource lacks D3D11_BIND_UNORDERED_ACCESS") \
    X(CreateUnorderedAccessViewFormat, LAYER, STATE_CREATION, ERROR, "%s: Format %u does not suit unordered access to a texture of format %u") \
    X(CreateUnorderedAccessViewPartialVolume, LAYER, STATE_CREATION, ERROR, "%s: a 3D view of some of the depth slices; GL binds whole volumes") \
    X(CreateUnorderedAccessViewBufferDimension, LAYER, STATE_CREATION, ERROR, "%s: ViewDimension %d does not view a buffer") \
    X(ViewDimensionMismatch, LAYER, STATE_CREATION, ERROR, "%s: ViewDimension %d cannot view %s") \
    X(ViewMostDetailedMipRange, LAYER, STATE_CREATION, ERROR, "%s: MostDetailedMip %u is not below the texture's %u mip levels") \
    X(ViewMipLevelsRange, LAYER, STATE_CREATION, ERROR, "%s: MipLevels %u from MostDetailedMip %u does not fit the texture's %u mip levels") \
    X(ViewMipSliceRange, LAYER, STATE_CREATION, ERROR, "%s: MipSlice %u is not below the texture's %u mip levels") \
    X(ViewFirstSliceRange, LAYER, STATE_CREATION, ERROR, "%s: %s %u is not below the %u slices of the texture") \
    X(ViewSliceCountRange, LAYER, STATE_CREATION, ERROR, "%s: %s %u from %s %u does not fit the %u slices of the texture") \
    X(ViewFirstCubeFaceRange, LAYER, STATE_CREATION, ERROR, "%s: First2DArrayFace %u is not below the %u faces of the texture") \
    X(ViewCubeCountRange, LAYER, STATE_CREATION, ERROR, "%s: NumCubes %u from First2DArrayFace %u does not fit the %u whole cubes left") \
    X(ViewUnknownDimension, LAYER, STATE_CREATION, ERROR, "%s: ViewDimension %d is not a dimension of texture views") \
    TESSERA_VIEW_ROWS(X, ViewUnknownFormat, INVALIDFORMAT, STATE_CREATION, ERROR, "%s: Format %u is not a format of views") \
    TESSERA_VIEW_ROWS(X, ViewTypelessFormat, INVALIDFORMAT, STATE_CREATION, ERROR, "%s: Format %u is typeless; a view names a typed format") \
    TESSERA_VIEW_ROWS(X, ViewFormatFamily, INVALIDFORMAT, STATE_CREATION, ERROR, "%s: Format %u is not of the family of the texture's Format %u") \
    TESSERA_VIEW_ROWS(X, ViewFormatDiffersFromTyped, INVALIDFORMAT, STATE_CREATION, ERROR, "%s: Format %u differs from the texture's typed Format %u") \
    TESSERA_VIEW_ROWS(X, ViewFormatUse, INVALIDFORMAT, STATE_CREATION, ERROR, "%s: Format %u cannot be used as a %s") \
    TESSERA_VIEW_ROWS(X, ViewNullResource, INVALIDRESOURCE, STATE_CREATION, ERROR, "%s: pResource is null") \
    TESSERA_VIEW_ROWS(X, ViewResourceUnbound, INVALIDRESOURCE, STATE_CREATION, ERROR, "%s: pResource lacks %s") \
    X(ViewOutOfMemory, LAYER, STATE_CREATION, ERROR, "%s: no memory is left for the view") \
    X(CreateRenderTargetViewOfBuffer, LAYER, STATE_CREATION, ERROR, "%s: views of buffers are not offered") \
    X(CreateRenderTargetViewPartialVolume, LAYER, STATE_CREATION, ERROR, "%s: a run of depth slices that is neither one nor all of them") \
    X(CreateDepthStencilViewNotTexture, D3D11_MESSAGE_ID_CREATEDEPTHSTENCILVIEW_INVALIDRESOURCE, STATE_CREATION, ERROR, "%s: pResource is not a texture") \
    X(CreateDepthStencilViewUnknownFlags, LAYER, STATE_CREATION, ERROR, "%s: Flags 0x%X has unknown flags") \
    X(CreateClassLinkageNullOut, LAYER, STATE_CREATION, ERROR, "ID3D11Device::CreateClassLinkage: ppLinkage is null") \
    X(GetClassInstanceUnknown, LAYER, STATE_CREATION, ERROR, "ID3D11ClassLinkage::GetClassInstance: no shader created with the linkage declares an instance '%s' [%u]") \
    X(CreateClassInstanceNullArgument, LAYER, STATE_CREATION, ERROR, "ID3D11ClassLinkage::CreateClassInstance: %s is null") \
    X(CreateStreamOutputShaderNoBytecode, LAYER, STATE_CREATION, ERROR, "%s: pShaderBytecode is null or empty") \
    X(CreateStreamOutputShaderBytecode, LAYER, STATE_CREATION, ERROR, "%s: the %zu bytes are not a compiled geometry, vertex or domain shader") \
    X(CreateCounterNullDesc, LAYER, STATE_CREATION, ERROR, "ID3D11Device::CreateCounter: pCounterDesc is null") \
    X(CreateCounterOutOfRange, LAYER, STATE_CREATION, ERROR, "ID3D11Device::CreateCounter: counter 0x%X is out of range (the device has no device-dependent counters)") \
    X(CheckCounterNullDesc, LAYER, MISCELLANEOUS, ERROR, "ID3D11Device::CheckCounter: pDesc is null") \
    X(CheckCounterOutOfRange, LAYER, MISCELLANEOUS, ERROR, "ID3D11Device::CheckCounter: counter 0x%X is out of range (the device has no device-dependent counters)") \
    X(CreateInputLayoutElementCount, LAYER, STATE_CREATION, ERROR, "%s: NumElements %u is over %u or pInputElementDescs is null") \
    X(CreateInputLayoutNoBytecode, LAYER, STATE_CREATION, ERROR, "%s: no shader bytecode") \
    X(CreateInputLayoutNotVertexShader, LAYER, STATE_CREATION, ERROR, "%s: the bytecode is neither a vertex shader nor an input signature") \
    X(CreateInputLayoutInvalidElement, LAYER, STATE_CREATION, ERROR, "%s: an element has no semantic name, an unknown format, slot or class, a repeated semantic, or an offset that is misaligned or past the %u-byte vertex") \
    X(CreateInputLayoutSignatureMismatch, LAYER, STATE_CREATION, ERROR, "%s: the shader input %s%u has %s") \
    X(CreateShaderNoBytecode, LAYER, STATE_CREATION, ERROR, "ID3D11Device::Create%sShader: pShaderBytecode is null or empty") \
    X(CreateShaderInvalidBytecode, LAYER, STATE_CREATION, ERROR, "ID3D11Device::Create%sShader: the %zu bytes are not a compiled %s shader: %s") \
    X(CreateShaderLimitExceeded, LAYER, STATE_CREATION, ERROR, "ID3D11Device::Create%sShader: %s") \
    X(CreateBlendStateWriteMask, D3D11_MESSAGE_ID_CREATEBLENDSTATE_INVALIDRENDERTARGETWRITEMASK, STATE_CREATION, ERROR, "%s: RenderTarget[%d].RenderTargetWriteMask 0x%X has bits outside D3D11_COLOR_WRITE_ENABLE_ALL") \
    X(CreateBlendStateSrcBlend, D3D11_MESSAGE_ID_CREATEBLENDSTATE_INVALIDSRCBLEND, STATE_CREATION, ERROR, "%s: RenderTarget[%d].%s %d %s") \
    X(CreateBlendStateDestBlend, D3D11_MESSAGE_ID_CREATEBLENDSTATE_INVALIDDESTBLEND, STATE_CREATION, ERROR, "%s: RenderTarget[%d].%s %d %s") \
    X(CreateBlendStateBlendOp, D3D11_MESSAGE_ID_CREATEBLENDSTATE_INVALIDBLENDOP, STATE_CREATION, ERROR, "%s: RenderTarget[%d].%s %d %s") \
    X(CreateBlendStateSrcBlendAlpha, D3D11_MESSAGE_ID_CREATEBLENDSTATE_INVALIDSRCBLENDALPHA, STATE_CREATION, ERROR, "%s: RenderTarget[%d].%s %d %s") \
    X(CreateBlendStateDestBlendAlpha, D3D11_MESSAGE_ID_CREATEBLENDSTATE_INVALIDDESTBLENDALPHA, STATE_CREATION, ERROR, "%s: RenderTarget[%d].%s %d %s") \
    X(CreateBlendStateBlendOpAlpha, D3D11_MESSAGE_ID_CREATEBLENDSTATE_INVALIDBLENDOPALPHA, STATE_CREATION, ERROR, "%s: RenderTarget[%d].%s %d %s") \
    X(CreateDepthStencilStateStencilMember, LAYER, STATE_CREATION, ERROR, "%s: %s.%s %d is not a %s value, with StencilEnable set") \
    X(CreateDepthStencilStateWriteMask, D3D11_MESSAGE_ID_CREATEDEPTHSTENCILSTATE_INVALIDDEPTHWRITEMASK, STATE_CREATION, ERROR, "%s: DepthWriteMask %d is neither D3D11_DEPTH_WRITE_MASK_ZERO nor D3D11_DEPTH_WRITE_MASK_ALL") \
    X(CreateDepthStencilStateDepthFunc, D3D11_MESSAGE_ID_CREATEDEPTHSTENCILSTATE_INVALIDDEPTHFUNC, STATE_CREATION, ERROR, "%s: DepthFunc %d is not a D3D11_COMPARISON_FUNC value, with DepthEnable set") \
    X(CreateRasterizerStateFillMode, D3D11_MESSAGE_ID_CREATERASTERIZERSTATE_INVALIDFILLMODE, STATE_CREATION, ERROR, "%s: FillMode %d is not a D3D11_FILL_MODE value") \
    X(CreateRasterizerStateCullMode, D3D11_MESSAGE_ID_CREATERASTERIZERSTATE_INVALIDCULLMODE, STATE_CREATION, ERROR, "%s: CullMode %d is not a D3D11_CULL_MODE value") \
    X(CreateRasterizerStateSlopeScaledDepthBias, D3D11_MESSAGE_ID_CREATERASTERIZERSTATE_INVALIDSLOPESCALEDDEPTHBIAS, STATE_CREATION, ERROR, "%s: SlopeScaledDepthBias %g is not a finite number") \
    X(CreateRasterizerStateDepthBiasClamp, D3D11_MESSAGE_ID_CREATERASTERIZERSTATE_INVALIDDEPTHBIASCLAMP, STATE_CREATION, ERROR, "%s: DepthBiasClamp %g is not a finite number") \
    X(CreateSamplerStateFilter, D3D11_MESSAGE_ID_CREATESAMPLERSTATE_INVALIDFILTER, STATE_CREATION, ERROR, "%s: Filter 0x%X is not a D3D11_FILTER value") \
    X(CreateSamplerStateAddressU, D3D11_MESSAGE_ID_CREATESAMPLERSTATE_INVALIDADDRESSU, STATE_CREATION, ERROR, "%s: %s %d is not a D3D11_TEXTURE_ADDRESS_MODE value") \
    X(CreateSamplerStateAddressV, D3D11_MESSAGE_ID_CREATESAMPLERSTATE_INVALIDADDRESSV, STATE_CREATION, ERROR, "%s: %s %d is not a D3D11_TEXTURE_ADDRESS_MODE value") \
    X(CreateSamplerStateAddressW, D3D11_MESSAGE_ID_CREATESAMPLERSTATE_INVALIDADDRESSW, STATE_CREATION, ERROR, "%s: %s %d is not a D3D11_TEXTURE_ADDRESS_MODE value") \
    X(CreateSamplerStateMaxAnisotropy, D3D11_MESSAGE_ID_CREATESAMPLERSTATE_INVALIDMAXANISOTROPY, STATE_CREATION, ERROR, "%s: MaxAnisotropy %u is outside 1..%u for an anisotropic filter") \
    X(CreateSamplerStateComparisonFunc, D3D11_MESSAGE_ID_CREATESAMPLERSTATE_INVALIDCOMPARISONFUNC, STATE_CREATION, ERROR, "%s: ComparisonFunc %d is not a D3D11_COMPARISON_FUNC value for a comparison filter") \
    X(CreateSamplerStateMipLodBias, D3D11_MESSAGE_ID_CREATESAMPLERSTATE_INVALIDMIPLODBIAS, STATE_CREATION, ERROR, "%s: MipLODBias %g is outside -16..15.99") \
    X(CreateSamplerStateLodRange, LAYER, STATE_CREATION, ERROR, "%s: MinLOD %g or MaxLOD %g is not a number") \
    X(CreateSamplerStateMinMaxUnsupported, LAYER, STATE_CREATION, ERROR, "%s: Filter 0x%X takes the minimum or maximum of its texels, which the driver cannot filter (D3D11_FEATURE_D3D11_OPTIONS1 reports no MinMaxFiltering)") \
    X(CreateStateOutOfMemory, LAYER, STATE_CREATION, ERROR, "%s: no memory is left for the state object") \
    X(CreateBlendStateNullDesc, D3D11_MESSAGE_ID_CREATEBLENDSTATE_NULLDESC, STATE_CREATION, ERROR, "%s: pBlendStateDesc is null") \
    X(CreateBlendState1LogicOp, LAYER, STATE_CREATION, ERROR, "%s: RenderTarget[%zu].LogicOpEnable is set; logic operations are not offered") \
    X(CreateDepthStencilStateNullDesc, D3D11_MESSAGE_ID_CREATEDEPTHSTENCILSTATE_NULLDESC, STATE_CREATION, ERROR, "%s: pDepthStencilDesc is null") \
    X(CreateRasterizerStateNullDesc, D3D11_MESSAGE_ID_CREATERASTERIZERSTATE_NULLDESC, STATE_CREATION, ERROR, "%s: pRasterizerDesc is null") \
    X(CreateRasterizerState1ForcedSampleCount, LAYER, STATE_CREATION, ERROR, "%s: ForcedSampleCount %u is not 0; forced sample counts are not offered") \
    X(CreateSamplerStateNullDesc, D3D11_MESSAGE_ID_CREATESAMPLERSTATE_NULLDESC, STATE_CREATION, ERROR, "%s: pSamplerDesc is null") \
    X(StreamOutputEntryCount, LAYER, STATE_CREATION, ERROR, "%s: NumEntries %u is more than %u") \
    X(StreamOutputNullDeclaration, LAYER, STATE_CREATION, ERROR, "%s: pSODeclaration is null") \
    X(StreamOutputStrideCount, LAYER, STATE_CREATION, ERROR, "%s: NumStrides %u is more than %u") \
    X(StreamOutputNullStrides, LAYER, STATE_CREATION, ERROR, "%s: pBufferStrides is null") \
    X(StreamOutputRasterizedStream, LAYER, STATE_CREATION, ERROR, "%s: RasterizedStream %u is neither a stream nor D3D11_SO_NO_RASTERIZED_STREAM") \
    X(StreamOutputStride, LAYER, STATE_CREATION, ERROR, "%s: pBufferStrides[%u] = %u is not a multiple of 4 up to %u") \
    X(StreamOutputEntryStream, LAYER, STATE_CREATION, ERROR, "%s: entry %u names stream %u") \
    X(StreamOutputEntrySlot, LAYER, STATE_CREATION, ERROR, "%s: entry %u names output slot %u; the last is %u") \
    X(StreamOutputEntrySlotWithoutStride, LAYER, STATE_CREATION, ERROR, "%s: entry %u writes slot %u, which has no stride") \
    X(StreamOutputEmptyGap, LAYER, STATE_CREATION, ERROR, "%s: entry %u is a gap of no components") \
    X(StreamOutputComponentRange, LAYER, STATE_CREATION, ERROR, "%s: entry %u takes components %u to %u of a 4-component register") \
    X(StreamOutputNotAnOutput, LAYER, STATE_CREATION, ERROR, "%s: entry %u (%s%u, stream %u) is not an output of the shader") \
    X(StreamOutputOutputComponents, LAYER, STATE_CREATION, ERROR, "%s: entry %u takes components %u to %u of %s%u, which has %u") \
    X(StreamOutputSplitsRegister, LAYER, STATE_CREATION, ERROR, "%s: entry %u captures %s%u, a matrix or array output, which transform feedback cannot split") \
    X(StreamOutputTooManyComponents, LAYER, STATE_CREATION, ERROR, "%s: the entries write more than %u components") \
    X(StreamOutputSlotOverStride, LAYER, STATE_CREATION, ERROR, "%s: slot %u's entries take %llu bytes, more than its stride %u") \
    X(CreateQueryNullDesc, D3D11_MESSAGE_ID_CREATEQUERYORPREDICATE_NULLDESC, STATE_CREATION, ERROR, "%s: pQueryDesc is null") \
    X(CreateQueryUnknownQuery, LAYER, STATE_CREATION, ERROR, "%s: Query %d is not a D3D11_QUERY") \
    X(CreateQueryMiscFlags, LAYER, STATE_CREATION, ERROR, "%s: MiscFlags 0x%X is not allowed for Query %d") \
    X(CreateQueryNoOverflowQueries, LAYER, STATE_CREATION, ERROR, "%s: the GL driver has no transform-feedback overflow queries") \
    X(CreateQueryNoPipelineStatistics, LAYER, STATE_CREATION, ERROR, "%s: the GL driver has no pipeline statistics queries") \
    X(CreatePredicateNotPredicate, LAYER, STATE_CREATION, ERROR, "%s: Query %d is not a predicate") \
    X(SetExceptionModeUnknownFlags, LAYER, MISCELLANEOUS, ERROR, "ID3D11Device::SetExceptionMode: RaiseFlags 0x%x has unknown bits") \
    X(OpenSharedResourceUnknownHandle, LAYER, MISCELLANEOUS, ERROR, "%s: the handle names no shared resource") \
    X(CheckFeatureSupportDataSize, LAYER, MISCELLANEOUS, ERROR, "%s: FeatureSupportDataSize %u is not the %zu bytes the feature answers in") \
    X(CheckFeatureSupportNullData, LAYER, MISCELLANEOUS, ERROR, "%s: pFeatureSupportData is null") \
    X(CheckFeatureSupportUnknownFeature, LAYER, MISCELLANEOUS, ERROR, "%s: Feature %d is not a D3D11_FEATURE this device answers") \
    /* Draws. */ \
    X(DrawWithoutProgram, D3D11_MESSAGE_ID_DEVICE_DRAW_VERTEX_SHADER_NOT_SET, EXECUTION, ERROR, "ID3D11DeviceContext::%s: the bound shaders do not make a program (is a vertex shader set?); draw dropped") \
    X(DrawWithoutTopology, D3D11_MESSAGE_ID_DEVICE_DRAW_INVALID_PRIMITIVETOPOLOGY, EXECUTION, ERROR, "ID3D11DeviceContext::%s: no primitive topology GL can draw is set; draw dropped") \
    /* The contexts: state setting and getting, draws, dispatches, clears, copies, maps and command lists. */ \
    X(CopySubresourceRegion1CopyFlags, LAYER, RESOURCE_MANIPULATION, ERROR, "ID3D11DeviceContext1::CopySubresourceRegion1: CopyFlags 0x%x dropped; at most one of D3D11_COPY_NO_OVERWRITE and D3D11_COPY_DISCARD may be given") \
    X(UpdateSubresource1CopyFlags, LAYER, RESOURCE_MANIPULATION, ERROR, "ID3D11DeviceContext1::UpdateSubresource1: CopyFlags 0x%x dropped; at most one of D3D11_COPY_NO_OVERWRITE and D3D11_COPY_DISCARD may be given") \
    X(ClearViewNullArgument, LAYER, RESOURCE_MANIPULATION, ERROR, "ID3D11DeviceContext1::ClearView: %s is null; call dropped") \
    X(ClearViewRectsDropped, LAYER, RESOURCE_MANIPULATION, WARNING, "ID3D11DeviceContext1::ClearView: %u rectangles dropped; the layer clears whole views only") \
    X(ExecuteCommandListNull, LAYER, EXECUTION, ERROR, "%s: pCommandList is null; call dropped") \
    X(ExecuteCommandListOtherDevice, LAYER, EXECUTION, ERROR, "%s: the command list was recorded for another device; call dropped") \
    X(FinishCommandListOnImmediate, LAYER, EXECUTION, ERROR, "ID3D11DeviceContext::FinishCommandList: the immediate context records nothing") \
    X(DrawRangeTooLarge, LAYER, EXECUTION, ERROR, "ID3D11DeviceContext::%s: start %u, count %u and %u instances are past what one draw can address; call dropped") \
    X(DrawWithoutTargets, LAYER, EXECUTION, WARNING, "ID3D11DeviceContext::%s: no render target, depth-stencil view, unordered-access view or stream-output target is bound; draw dropped") \
    X(DrawIndexedWithoutIndexBuffer, D3D11_MESSAGE_ID_DEVICE_DRAW_INDEX_BUFFER_NOT_SET, EXECUTION, ERROR, "ID3D11DeviceContext::DrawIndexedInstanced: no index buffer is bound; call dropped") \
    X(DrawIndirectNullArguments, LAYER, EXECUTION, ERROR, "ID3D11DeviceContext::%s: pBufferForArgs is null; draw dropped") \
    X(DrawIndirectNotArgumentBuffer, LAYER, EXECUTION, ERROR, "ID3D11DeviceContext::%s: pBufferForArgs lacks D3D11_RESOURCE_MISC_DRAWINDIRECT_ARGS; draw dropped") \
    X(DrawIndirectOffset, LAYER, EXECUTION, ERROR, "ID3D11DeviceContext::%s: AlignedByteOffsetForArgs %u is not a multiple of 4 with %u bytes of arguments inside the ByteWidth %u; draw dropped") \
    X(DrawIndirectStagingArguments, LAYER, EXECUTION, ERROR, "ID3D11DeviceContext::%s: pBufferForArgs is a staging buffer; draw dropped") \
    X(DrawIndexedIndirectWithoutIndexBuffer, D3D11_MESSAGE_ID_DEVICE_DRAW_INDEX_BUFFER_NOT_SET, EXECUTION, ERROR, "ID3D11DeviceContext::DrawIndexedInstancedIndirect: no index buffer is bound; draw dropped") \
    X(SetResourceMinLodOfBuffer, LAYER, STATE_SETTING, WARNING, "ID3D11DeviceContext::SetResourceMinLOD: pResource is a buffer, which has no levels; call dropped") \
    X(ResolveNotTexture, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: %s is not a texture; call dropped") \
    X(ResolveSourceSingleSampled, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: the source has SampleDesc.Count %u; a resolve reads a multisampled texture; call dropped") \
    X(ResolveDestinationMultisampled, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: the destination has SampleDesc.Count %u; a resolve writes a single-sampled texture; call dropped") \
    X(ResolveDestinationUsage, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: the destination's Usage %d is not D3D11_USAGE_DEFAULT; call dropped") \
    X(ResolveDestinationNot2D, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: the destination is not a 2D texture; call dropped") \
    X(ResolveDestinationSubresourceRange, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: DstSubresource %u is not below the destination's %u subresources; call dropped") \
    X(ResolveSourceSubresourceRange, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: SrcSubresource %u is not below the source's %u subresources; call dropped") \
    X(ResolveSizeMismatch, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: DstSubresource %u is %ux%u and the source %ux%u; call dropped") \
    X(ResolveFormatNotTyped, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: Format %u is not a typed colour format; call dropped") \
    X(ResolveFormatFamily, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: Format %u is not of the family of both the destination's Format %u and the source's %u; call dropped") \
    X(CopyResourceShapeMismatch, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: the destination's %s %u differs from the source's %u; call dropped") \
    X(CopyResourceFormatFamily, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: the destination's Format %u and the source's Format %u are of different families; call dropped") \
    X(MapNullResource, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: pResource is null") \
    X(MapNullOut, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: pMappedResource is null") \
    X(MapUnknownFlags, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: MapFlags 0x%X has unknown flags") \
    X(MapBufferSubresource, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: Subresource %u of a buffer") \
    X(MapForeignResource, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: pResource is not a resource this device can map") \
    X(UnmapNullResource, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: pResource is null; call dropped") \
    X(UnmapBufferSubresource, D3D11_MESSAGE_ID_RESOURCE_UNMAP_INVALIDSUBRESOURCE, RESOURCE_MANIPULATION, ERROR, "%s: Subresource %u of a buffer; call dropped") \
    X(UpdateSubresourceNullDestination, LAYER, RESOURCE_MANIPULATION, ERROR, "ID3D11DeviceContext::UpdateSubresource: pDstResource is null; call dropped") \
    X(UpdateSubresourceBufferSubresource, LAYER, RESOURCE_MANIPULATION, ERROR, "ID3D11DeviceContext::UpdateSubresource: DstSubresource %u of a buffer; call dropped") \
    X(CopyResourceNullArgument, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: %s is null; call dropped") \
    X(CopyResourceSameResource, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: pDstResource and pSrcResource are one resource; call dropped") \
    X(CopyResourceImmutableDestination, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: the destination is D3D11_USAGE_IMMUTABLE; call dropped") \
    X(CopyResourceBufferSizes, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: the destination's ByteWidth %u differs from the source's %u; call dropped") \
    X(CopyResourceBufferAndTexture, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: one resource is a buffer and the other a texture; call dropped") \
    X(CopyRegionNullArgument, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: %s is null; call dropped") \
    X(CopyRegionBufferSubresource, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: subresource %u of a buffer; call dropped") \
    X(CopyRegionImmutableDestination, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: the destination is immutable; call dropped") \
    X(CopyRegionBufferOverlap, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: bytes %u..%u and the %u bytes at DstX %u overlap in one buffer; call dropped") \
    X(CopyRegionBufferRange, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: %u bytes from source offset %u to DstX %u run past a buffer (source %u, destination %u bytes); call dropped") \
    X(CopyRegionBufferAndTexture, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: one resource is a buffer and the other a texture; call dropped") \
    X(CopyRegionImmutableTexture, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: the destination is D3D11_USAGE_IMMUTABLE; call dropped") \
    X(CopyRegionFormatFamily, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: the destination's Format %u and the source's Format %u are of different families; call dropped") \
    X(CopyRegionDimensionMismatch, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: the destination's resource dimension %d differs from the source's %d; call dropped") \
    X(CopyRegionSameSubresource, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: DstSubresource and SrcSubresource are both subresource %u of one texture; call dropped") \
    X(GenerateMipsNullView, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: pShaderResourceView is null; call dropped") \
    X(GenerateMipsNotAllowed, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: the view's texture was created without D3D11_RESOURCE_MISC_GENERATE_MIPS; call dropped") \
    X(ClearRenderTargetViewNullArgument, LAYER, RESOURCE_MANIPULATION, ERROR, "ID3D11DeviceContext::ClearRenderTargetView: %s is null; call dropped") \
    X(ClearViewOfAnotherDevice, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: the view was made by another device; call dropped") \
    X(ClearDepthStencilViewNull, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: pDepthStencilView is null; call dropped") \
    X(ClearDepthStencilViewFlags, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: ClearFlags 0x%X has neither D3D11_CLEAR_DEPTH nor D3D11_CLEAR_STENCIL; call dropped") \
    X(DrawAutoWithoutStreamOutput, LAYER, EXECUTION, ERROR, "ID3D11DeviceContext::DrawAuto: the buffer in input slot 0 was not written by stream output; draw dropped") \
    X(ClearUnorderedAccessViewUintNullArgument, LAYER, RESOURCE_MANIPULATION, ERROR, "ID3D11DeviceContext::ClearUnorderedAccessViewUint: %s is null; call dropped") \
    X(ClearUnorderedAccessViewFloatNullArgument, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: %s is null; call dropped") \
    X(ClearUnorderedAccessViewFloatFormat, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: the view is %s, which a float clear cannot fill; call dropped") \
    X(CopyStructureCountArguments, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: %s; call dropped") \
    X(CopyStructureCountOffset, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: DstAlignedByteOffset %u is not a four-byte aligned offset inside the %u-byte buffer; call dropped") \
    X(DispatchIndirectArguments, LAYER, EXECUTION, ERROR, "ID3D11DeviceContext::DispatchIndirect: pBufferForArgs is not a buffer of draw arguments holding three UINTs at the four-byte aligned offset %u; call dropped") \
    X(GetSlotsRange, LAYER, STATE_GETTING, ERROR, "ID3D11DeviceContext::%s%s: StartSlot %u and count %u go past the %zu slots; call dropped") \
    X(BindingOfAnotherDevice, LAYER, STATE_SETTING, ERROR, "ID3D11DeviceContext::%s%s: the object for slot %u was made by another device; binding null") \
    X(SetConstantBuffers1RangeHalf, LAYER, STATE_SETTING, ERROR, "ID3D11DeviceContext1::%sSetConstantBuffers1: %s is null and the other not; call dropped") \
    X(SetConstantBuffers1RangeInvalid, LAYER, STATE_SETTING, ERROR, "ID3D11DeviceContext1::%sSetConstantBuffers1: pFirstConstant[%u] = %u and pNumConstants[%u] = %u are not multiples of 16 constants, or the count is over 4096; call dropped") \
    X(SetConstantBuffersSlots, LAYER, STATE_SETTING, ERROR, "%s::%s%s: StartSlot %u and NumBuffers %u go past the %u slots; call dropped") \
    X(SetConstantBuffersUnbound, LAYER, STATE_SETTING, ERROR, "%s::%s%s: buffer in slot %u lacks D3D11_BIND_CONSTANT_BUFFER; binding dropped") \
    X(GetConstantBuffersSlots, LAYER, STATE_GETTING, ERROR, "ID3D11DeviceContext::%sGetConstantBuffers: StartSlot %u and count %u go past the %u slots; call dropped") \
    X(GetConstantBuffers1Slots, LAYER, STATE_GETTING, ERROR, "ID3D11DeviceContext1::%sGetConstantBuffers1: StartSlot %u and count %u go past the %u slots; call dropped") \
    X(SetShaderResourcesSlots, LAYER, STATE_SETTING, ERROR, "ID3D11DeviceContext::%sSetShaderResources: StartSlot %u and NumViews %u go past the %u slots; call dropped") \
    X(SetShaderResourcesBoundAsOutput, LAYER, STATE_SETTING, WARNING, "ID3D11DeviceContext::%sSetShaderResources: the resource of the view in slot %u is bound as an output; binding null") \
    X(SetShaderResourcesBoundForUnorderedAccess, LAYER, STATE_SETTING, WARNING, "ID3D11DeviceContext::%sSetShaderResources: the resource of the view in slot %u is bound for unordered access; binding null") \
    X(SetSamplersSlots, LAYER, STATE_SETTING, ERROR, "ID3D11DeviceContext::%sSetSamplers: StartSlot %u and NumSamplers %u go past the %u slots; call dropped") \
    X(SetVertexBuffersSlots, LAYER, STATE_SETTING, ERROR, "%s: StartSlot %u and NumBuffers %u go past the %u slots; call dropped") \
    X(SetVertexBuffersUnbound, LAYER, STATE_SETTING, ERROR, "%s: buffer in slot %u lacks D3D11_BIND_VERTEX_BUFFER; binding dropped") \
    X(SetVertexBuffersBoundForStreamOutput, LAYER, STATE_SETTING, ERROR, "%s: the buffer in slot %u is bound for stream output; slot set to null") \
    X(SetVertexBuffersStride, LAYER, STATE_SETTING, ERROR, "%s: stride %u in slot %u is over the %u-byte maximum; binding dropped") \
    X(GetVertexBuffersSlots, LAYER, STATE_GETTING, ERROR, "ID3D11DeviceContext::IAGetVertexBuffers: StartSlot %u and NumBuffers %u go past the %u slots; call dropped") \
    X(SetIndexBufferFormat, LAYER, STATE_SETTING, ERROR, "%s: Format %u is neither DXGI_FORMAT_R16_UINT nor DXGI_FORMAT_R32_UINT; call dropped") \
    X(SetIndexBufferUnbound, LAYER, STATE_SETTING, ERROR, "%s: buffer lacks D3D11_BIND_INDEX_BUFFER; binding dropped") \
    X(SetPrimitiveTopologyUnknown, D3D11_MESSAGE_ID_DEVICE_IASETPRIMITIVETOPOLOGY_TOPOLOGY_UNRECOGNIZED, STATE_SETTING, ERROR, "ID3D11DeviceContext::IASetPrimitiveTopology: Topology %d is not a D3D11_PRIMITIVE_TOPOLOGY; call dropped") \
    X(SetViewportsCount, LAYER, STATE_SETTING, ERROR, "ID3D11DeviceContext::RSSetViewports: NumViewports %u is over %u or pViewports is null; call dropped") \
    X(SetScissorRectsCount, LAYER, STATE_SETTING, ERROR, "ID3D11DeviceContext::RSSetScissorRects: NumRects %u is over %u or pRects is null; call dropped") \
    X(SetRenderTargetsCount, LAYER, STATE_SETTING, ERROR, "ID3D11DeviceContext::OMSetRenderTargets: NumViews %u is over %u; call dropped") \
    X(SetRenderTargetsAndUnorderedAccessViewsTargetCount, LAYER, STATE_SETTING, ERROR, "%s: NumRTVs %u is over %u; call dropped") \
    X(SetRenderTargetsAndUnorderedAccessViewsSlots, LAYER, STATE_SETTING, ERROR, "%s: UAVStartSlot %u and NumUAVs %u go past the %u slots; call dropped") \
    X(SetRenderTargetsAndUnorderedAccessViewsOverlap, LAYER, STATE_SETTING, ERROR, "%s: UAVStartSlot %u is below NumRTVs %u, whose slots the render targets take; call dropped") \
    X(SetComputeUnorderedAccessViewsSlots, LAYER, STATE_SETTING, ERROR, "ID3D11DeviceContext::CSSetUnorderedAccessViews: StartSlot %u and NumUAVs %u go past the %u slots; call dropped") \
    X(SetStreamOutputTargetsCount, LAYER, STATE_SETTING, ERROR, "%s: NumBuffers %u is more than %u; call dropped") \
    X(SetStreamOutputTargetsUnbound, LAYER, STATE_SETTING, ERROR, "%s: the buffer in slot %u lacks D3D11_BIND_STREAM_OUTPUT; slot set to null") \
    X(SetStreamOutputTargetsRepeated, LAYER, STATE_SETTING, ERROR, "%s: the buffer in slot %u is already bound to an earlier slot; slot set to null") \
    X(DeferredGetData, LAYER, EXECUTION, ERROR, "ID3D11DeviceContext::GetData: a deferred context cannot read query results") \
    X(DeferredSwapDeviceContextState, LAYER, STATE_SETTING, ERROR, "ID3D11DeviceContext1::SwapDeviceContextState: only the immediate context swaps states; call dropped") \
    X(DeferredMapType, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: MapType %d on a deferred context; only D3D11_MAP_WRITE_DISCARD and D3D11_MAP_WRITE_NO_OVERWRITE are allowed") \
    X(DeferredMapSubresource, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: the resource has no subresource %u") \
    X(DeferredMapNotDynamic, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: MapType %d needs a DYNAMIC resource with D3D11_CPU_ACCESS_WRITE") \
    X(DeferredMapNoOverwriteResource, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: D3D11_MAP_WRITE_NO_OVERWRITE maps vertex and index buffers only, not constant buffers, shader resources or textures") \
    X(DeferredMapAlreadyMapped, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: the subresource is already mapped") \
    X(DeferredMapTooLarge, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: subresource too large") \
    X(DeferredMapWithoutInitialDiscard, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: the first map of a resource in a command list must be D3D11_MAP_WRITE_DISCARD") \
    X(DeferredMapOutOfMemory, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: no memory for %llu bytes") \
    X(DeferredUnmapNotMapped, LAYER, RESOURCE_MANIPULATION, ERROR, "ID3D11DeviceContext::Unmap: subresource %u is not mapped on this context; call dropped") \
    X(DeferredUpdateNullArgument, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: a null resource or data; dropped") \
    X(DeferredUpdateSubresource, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: the resource has no subresource %u; dropped") \
    X(DeferredUpdateBufferBox, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: the box reaches past the buffer; dropped") \
    X(DeferredUpdateTextureBox, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: the box reaches past the subresource; dropped") \
    X(DeferredUpdateOutOfMemory, LAYER, RESOURCE_MANIPULATION, ERROR, "%s: no memory to keep the source data; dropped") \
    X(CreateDeferredContextFlags, LAYER, STATE_CREATION, ERROR, "ID3D11Device::%s: ContextFlags must be 0") \
    X(CreateDeferredContextSingleThreaded, LAYER, STATE_CREATION, ERROR, "ID3D11Device::%s: the device was created with D3D11_CREATE_DEVICE_SINGLETHREADED") \
    /* Dispatches. */ \
    X(DispatchTooManyGroups, LAYER, EXECUTION, ERROR, "%s: thread group counts %u x %u x %u exceed %u in a dimension; call dropped") \
    X(DispatchWithoutComputeShader, LAYER, EXECUTION, ERROR, "%s: no compute shader is bound; call dropped") \
    /* Queries' results, device checks and the calls the device keeps for DXGI and context states. */ \
    X(GetDataNullAsync, LAYER, EXECUTION, ERROR, "ID3D11DeviceContext::GetData: pAsync is null") \
    X(GetDataSize, D3D11_MESSAGE_ID_QUERY_GETDATA_INVALID_DATASIZE, EXECUTION, ERROR, "ID3D11DeviceContext::GetData: DataSize %u%s is not 0 or the %u bytes of the query's data") \
    X(GetDataFlags, D3D11_MESSAGE_ID_QUERY_GETDATA_INVALID_FLAGS, EXECUTION, ERROR, "ID3D11DeviceContext::GetData: GetDataFlags 0x%X has flags other than D3D11_ASYNC_GETDATA_DONOTFLUSH") \
    X(GetDataBeforeEnd, D3D11_MESSAGE_ID_QUERY_GETDATA_INVALID_CALL, EXECUTION, ERROR, "ID3D11DeviceContext::GetData: the query has not ended since it began") \
    X(CheckFormatSupportNullOut, LAYER, MISCELLANEOUS, ERROR, "ID3D11Device::CheckFormatSupport: pFormatSupport is null") \
    X(CheckMultisampleQualityLevelsNullOut, LAYER, MISCELLANEOUS, ERROR, "ID3D11Device::CheckMultisampleQualityLevels: pNumQualityLevels is null") \
    X(CheckMultisampleQualityLevelsUnknownFormat, LAYER, MISCELLANEOUS, ERROR, "ID3D11Device::CheckMultisampleQualityLevels: Format %u is not a format of the device") \
    X(CreateDeviceContextStateFlags, LAYER, STATE_CREATION, ERROR, "ID3D11Device1::CreateDeviceContextState: Flags 0x%X has flags other than D3D11_1_CREATE_DEVICE_CONTEXT_STATE_SINGLETHREADED") \
    X(CreateDeviceContextStateLevels, LAYER, STATE_CREATION, ERROR, "ID3D11Device1::CreateDeviceContextState: no feature levels, or SDKVersion is not D3D11_SDK_VERSION") \
    X(QueryResourceResidencyNull, LAYER, MISCELLANEOUS, ERROR, "IDXGIDevice::QueryResourceResidency: ppResources or pResidencyStatus is null") \
    X(SetGpuThreadPriorityRange, LAYER, MISCELLANEOUS, ERROR, "IDXGIDevice::SetGPUThreadPriority: Priority %d is outside -7..7") \
    /* GL's own debug output, relayed while a call runs. */ \
    X(GlError, LAYER, EXECUTION, ERROR, "%s%s%s: GL error: %.*s") \
    X(GlWarning, LAYER, EXECUTION, WARNING, "%s%s%s: GL warning: %.*s")
// clang-format on
