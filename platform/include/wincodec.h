// The Windows Imaging Component: an imaging factory (made with CoCreateInstance) that decodes
// PNG, JPEG, BMP and GIF files, streams or memory into frames, converts their pixels between the
// common 8-bit formats and scales them. The layer's decoders produce 32bppRGBA frames.
#pragma once

#include "objbase.h"
#include "ocidl.h"
#include "propidl.h"

typedef GUID WICPixelFormatGUID;
typedef const GUID& REFWICPixelFormatGUID;
typedef UINT32 WICColor;

typedef struct WICRect {
    INT X;
    INT Y;
    INT Width;
    INT Height;
} WICRect;

typedef enum WICDecodeOptions {
    WICDecodeMetadataCacheOnDemand = 0x0,
    WICDecodeMetadataCacheOnLoad = 0x1
} WICDecodeOptions;

typedef enum WICBitmapDitherType {
    WICBitmapDitherTypeNone = 0x0,
    WICBitmapDitherTypeSolid = 0x0,
    WICBitmapDitherTypeOrdered4x4 = 0x1,
    WICBitmapDitherTypeOrdered8x8 = 0x2,
    WICBitmapDitherTypeOrdered16x16 = 0x3,
    WICBitmapDitherTypeSpiral4x4 = 0x4,
    WICBitmapDitherTypeSpiral8x8 = 0x5,
    WICBitmapDitherTypeDualSpiral4x4 = 0x6,
    WICBitmapDitherTypeDualSpiral8x8 = 0x7,
    WICBitmapDitherTypeErrorDiffusion = 0x8
} WICBitmapDitherType;

typedef enum WICBitmapPaletteType {
    WICBitmapPaletteTypeCustom = 0x0,
    WICBitmapPaletteTypeMedianCut = 0x1,
    WICBitmapPaletteTypeFixedBW = 0x2,
    WICBitmapPaletteTypeFixedHalftone8 = 0x3,
    WICBitmapPaletteTypeFixedGray256 = 0x12
} WICBitmapPaletteType;

typedef enum WICBitmapInterpolationMode {
    WICBitmapInterpolationModeNearestNeighbor = 0x0,
    WICBitmapInterpolationModeLinear = 0x1,
    WICBitmapInterpolationModeCubic = 0x2,
    WICBitmapInterpolationModeFant = 0x3,
    WICBitmapInterpolationModeHighQualityCubic = 0x4
} WICBitmapInterpolationMode;

typedef enum WICComponentType {
    WICDecoder = 0x1,
    WICEncoder = 0x2,
    WICPixelFormatConverter = 0x4,
    WICMetadataReader = 0x8,
    WICMetadataWriter = 0x10,
    WICPixelFormat = 0x20
} WICComponentType;

typedef enum WICBitmapDecoderCapabilities {
    WICBitmapDecoderCapabilitySameEncoder = 0x1,
    WICBitmapDecoderCapabilityCanDecodeAllImages = 0x2,
    WICBitmapDecoderCapabilityCanDecodeSomeImages = 0x4,
    WICBitmapDecoderCapabilityCanEnumerateMetadata = 0x8,
    WICBitmapDecoderCapabilityCanDecodeThumbnail = 0x10
} WICBitmapDecoderCapabilities;

typedef enum WICPixelFormatNumericRepresentation {
    WICPixelFormatNumericRepresentationUnspecified = 0x0,
    WICPixelFormatNumericRepresentationIndexed = 0x1,
    WICPixelFormatNumericRepresentationUnsignedInteger = 0x2,
    WICPixelFormatNumericRepresentationSignedInteger = 0x3,
    WICPixelFormatNumericRepresentationFixed = 0x4,
    WICPixelFormatNumericRepresentationFloat = 0x5
} WICPixelFormatNumericRepresentation;

#define WINCODEC_ERR_WRONGSTATE ((HRESULT)0x88982F04L)
#define WINCODEC_ERR_VALUEOUTOFRANGE ((HRESULT)0x88982F05L)
#ifndef WINCODEC_ERR_UNKNOWNIMAGEFORMAT
#define WINCODEC_ERR_UNKNOWNIMAGEFORMAT ((HRESULT)0x88982F07L)
#endif
#define WINCODEC_ERR_NOTINITIALIZED ((HRESULT)0x88982F0CL)
#define WINCODEC_ERR_ALREADYLOCKED ((HRESULT)0x88982F0DL)
#define WINCODEC_ERR_PROPERTYNOTFOUND ((HRESULT)0x88982F40L)
#define WINCODEC_ERR_CODECNOTHUMBNAIL ((HRESULT)0x88982F44L)
#define WINCODEC_ERR_PALETTEUNAVAILABLE ((HRESULT)0x88982F45L)
#define WINCODEC_ERR_COMPONENTNOTFOUND ((HRESULT)0x88982F50L)
#define WINCODEC_ERR_IMAGESIZEOUTOFRANGE ((HRESULT)0x88982F51L)
#define WINCODEC_ERR_BADIMAGE ((HRESULT)0x88982F60L)
#define WINCODEC_ERR_FRAMEMISSING ((HRESULT)0x88982F62L)
#define WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT ((HRESULT)0x88982F80L)
#define WINCODEC_ERR_UNSUPPORTEDOPERATION ((HRESULT)0x88982F81L)
#define WINCODEC_ERR_INSUFFICIENTBUFFER ((HRESULT)0x88982F8CL)
#define WINCODEC_ERR_WIN32ERROR ((HRESULT)0x88982F94L)

// The identifiers of the factories, containers and pixel formats. Each is one object across the
// program.
#define TESSERA_WIC_GUID(name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8) \
    inline constexpr GUID name = {l, w1, w2, {b1, b2, b3, b4, b5, b6, b7, b8}}

TESSERA_WIC_GUID(CLSID_WICImagingFactory1, 0xcacaf262, 0x9370, 0x4615, 0xa1, 0x3b, 0x9f, 0x55, 0x39, 0xda, 0x4c, 0x0a);
TESSERA_WIC_GUID(CLSID_WICImagingFactory2, 0x317d06e8, 0x5f24, 0x433d, 0xbd, 0xf7, 0x79, 0xce, 0x68, 0xd8, 0xab, 0xc2);
#define CLSID_WICImagingFactory CLSID_WICImagingFactory2

TESSERA_WIC_GUID(GUID_ContainerFormatBmp, 0x0af1d87e, 0xfcfe, 0x4188, 0xbd, 0xeb, 0xa7, 0x90, 0x64, 0x71, 0xcb, 0xe3);
TESSERA_WIC_GUID(GUID_ContainerFormatPng, 0x1b7cfaf4, 0x713f, 0x473c, 0xbb, 0xcd, 0x61, 0x37, 0x42, 0x5f, 0xae, 0xaf);
TESSERA_WIC_GUID(GUID_ContainerFormatIco, 0xa3a860c4, 0x338f, 0x4c17, 0x91, 0x9a, 0xfb, 0xa4, 0xb5, 0x62, 0x8f, 0x21);
TESSERA_WIC_GUID(GUID_ContainerFormatJpeg, 0x19e4a5aa, 0x5662, 0x4fc5, 0xa0, 0xc0, 0x17, 0x58, 0x02, 0x8e, 0x10, 0x57);
TESSERA_WIC_GUID(GUID_ContainerFormatTiff, 0x163bcc30, 0xe2e9, 0x4f0b, 0x96, 0x1d, 0xa3, 0xe9, 0xfd, 0xb7, 0x88, 0xa3);
TESSERA_WIC_GUID(GUID_ContainerFormatGif, 0x1f8a5601, 0x7d4d, 0x4cbd, 0x9c, 0x82, 0x1b, 0xc8, 0xd4, 0xee, 0xb9, 0xa5);
TESSERA_WIC_GUID(GUID_ContainerFormatWmp, 0x57a37caa, 0x367a, 0x4540, 0x91, 0x6b, 0xf1, 0x83, 0xc5, 0x09, 0x3a, 0x4b);
TESSERA_WIC_GUID(GUID_ContainerFormatDds, 0x9967cb95, 0x2e85, 0x4ac8, 0x8c, 0xa2, 0x83, 0xd7, 0xcc, 0xd4, 0x25, 0xc9);

#define TESSERA_WIC_PIXEL_FORMAT(name, last) \
    TESSERA_WIC_GUID(name, 0x6fddc324, 0x4e03, 0x4bfe, 0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, last)
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormatDontCare, 0x00);
#define GUID_WICPixelFormatUndefined GUID_WICPixelFormatDontCare
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat1bppIndexed, 0x01);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat2bppIndexed, 0x02);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat4bppIndexed, 0x03);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat8bppIndexed, 0x04);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormatBlackWhite, 0x05);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat2bppGray, 0x06);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat4bppGray, 0x07);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat8bppGray, 0x08);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat16bppBGR555, 0x09);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat16bppBGR565, 0x0a);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat16bppGray, 0x0b);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat24bppBGR, 0x0c);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat24bppRGB, 0x0d);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat32bppBGR, 0x0e);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat32bppBGRA, 0x0f);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat32bppPBGRA, 0x10);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat32bppGrayFloat, 0x11);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat48bppRGB, 0x15);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat64bppRGBA, 0x16);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat64bppPRGBA, 0x17);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat128bppRGBAFloat, 0x19);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat128bppPRGBAFloat, 0x1a);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat128bppRGBFloat, 0x1b);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat32bppCMYK, 0x1c);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat64bppRGBAHalf, 0x3a);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat16bppGrayHalf, 0x3e);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat32bppGrayFixedPoint, 0x3f);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat48bppRGBFixedPoint, 0x12);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat16bppGrayFixedPoint, 0x13);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat32bppBGR101010, 0x14);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat96bppRGBFixedPoint, 0x18);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat64bppRGBAFixedPoint, 0x1d);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat128bppRGBAFixedPoint, 0x1e);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat64bppCMYK, 0x1f);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat40bppCMYKAlpha, 0x2c);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat80bppCMYKAlpha, 0x2d);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat48bppRGBHalf, 0x3b);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat32bppRGBE, 0x3d);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat64bppRGBFixedPoint, 0x40);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat128bppRGBFixedPoint, 0x41);
TESSERA_WIC_PIXEL_FORMAT(GUID_WICPixelFormat64bppRGBHalf, 0x42);
TESSERA_WIC_GUID(GUID_WICPixelFormat48bppBGR, 0xe605a384, 0xb468, 0x46ce,
                 0xbb, 0x2e, 0x36, 0xf1, 0x80, 0xe6, 0x43, 0x13);
TESSERA_WIC_GUID(GUID_WICPixelFormat48bppBGRFixedPoint, 0x49ca140e, 0xcab6, 0x493b,
                 0x9d, 0xdf, 0x60, 0x18, 0x7c, 0x37, 0x53, 0x2a);
TESSERA_WIC_GUID(GUID_WICPixelFormat64bppBGRA, 0x1562ff7c, 0xd352, 0x46f9,
                 0x97, 0x9e, 0x42, 0x97, 0x6b, 0x79, 0x22, 0x46);
TESSERA_WIC_GUID(GUID_WICPixelFormat64bppPBGRA, 0x8c518e8e, 0xa4ec, 0x468b,
                 0xae, 0x70, 0xc9, 0xa3, 0x5a, 0x9c, 0x55, 0x30);
TESSERA_WIC_GUID(GUID_WICPixelFormat64bppBGRAFixedPoint, 0x356de33c, 0x54d2, 0x4a23,
                 0xbb, 0x04, 0x9b, 0x7b, 0xf9, 0xb1, 0xd4, 0x2d);
TESSERA_WIC_GUID(GUID_WICPixelFormat64bppRGB, 0xa1182111, 0x186d, 0x4d42,
                 0xbc, 0x6a, 0x9c, 0x83, 0x03, 0xa8, 0xdf, 0xf9);
TESSERA_WIC_GUID(GUID_WICPixelFormat64bppPRGBAHalf, 0x58ad26c2, 0xc623, 0x4d9d,
                 0xb3, 0x20, 0x38, 0x7e, 0x49, 0xf8, 0xc4, 0x42);
TESSERA_WIC_GUID(GUID_WICPixelFormat96bppRGBFloat, 0xe3fed78f, 0xe8db, 0x4acf,
                 0x84, 0xc1, 0xe9, 0x7f, 0x61, 0x36, 0xb3, 0x27);
TESSERA_WIC_GUID(GUID_WICPixelFormat16bppBGRA5551, 0x05ec7c2b, 0xf1e6, 0x4961,
                 0xad, 0x46, 0xe1, 0xcc, 0x81, 0x0a, 0x87, 0xd2);
TESSERA_WIC_GUID(GUID_WICPixelFormat32bppRGBA1010102, 0x25238d72, 0xfcf9, 0x4522,
                 0xb5, 0x14, 0x55, 0x78, 0xe5, 0xad, 0x55, 0xe0);
TESSERA_WIC_GUID(GUID_WICPixelFormat32bppRGBA1010102XR, 0x00de6b9a, 0xc101, 0x434b,
                 0xb5, 0x02, 0xd0, 0x16, 0x5e, 0xe1, 0x12, 0x2c);
TESSERA_WIC_GUID(GUID_WICPixelFormat32bppRGBA, 0xf5c7ad2d, 0x6a8d, 0x43dd,
                 0xa7, 0xa8, 0xa2, 0x99, 0x35, 0x26, 0x1a, 0xe9);
TESSERA_WIC_GUID(GUID_WICPixelFormat32bppPRGBA, 0x3cc4a650, 0xa527, 0x4d37,
                 0xa9, 0x16, 0x31, 0x42, 0xc7, 0xeb, 0xed, 0xba);
TESSERA_WIC_GUID(GUID_WICPixelFormat32bppRGB, 0xd98c6b95, 0x3efe, 0x47d6,
                 0xbb, 0x25, 0xeb, 0x17, 0x48, 0xab, 0x0c, 0xf1);
TESSERA_WIC_GUID(GUID_WICPixelFormat8bppAlpha, 0xe6cd0116, 0xeeba, 0x4161,
                 0xaa, 0x85, 0x27, 0xdd, 0x9f, 0xb3, 0xa8, 0x95);
#undef TESSERA_WIC_PIXEL_FORMAT
#undef TESSERA_WIC_GUID

struct IWICPalette;
struct IWICColorContext;
struct IEnumString;

// Image metadata by query path. Frames here carry none: asking a frame for its reader answers
// WINCODEC_ERR_UNSUPPORTEDOPERATION.
struct IWICMetadataQueryReader : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetContainerFormat(GUID* pguidContainerFormat) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetLocation(UINT cchMaxLength, WCHAR* wzNamespace, UINT* pcchActualLength) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMetadataByName(LPCWSTR wzName, PROPVARIANT* pvarValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetEnumerator(IEnumString** ppIEnumString) = 0;
};
WIN32_DEFINE_INTERFACE_ID(IWICMetadataQueryReader, 0x30989668, 0xe1c9, 0x4597, 0xb3, 0x95, 0x45, 0x8e, 0xed, 0xb8,
                          0x08, 0xdf);
struct IWICBitmapDecoderInfo;
struct IWICBitmapClipper;
struct IWICBitmapFlipRotator;
struct IWICColorTransform;
struct IWICFastMetadataEncoder;
struct IEnumUnknown;
DECLARE_HANDLE(HBITMAP);
DECLARE_HANDLE(HPALETTE);

typedef enum WICBitmapCreateCacheOption {
    WICBitmapNoCache = 0x0,
    WICBitmapCacheOnDemand = 0x1,
    WICBitmapCacheOnLoad = 0x2
} WICBitmapCreateCacheOption;

typedef enum WICBitmapAlphaChannelOption {
    WICBitmapUseAlpha = 0x0,
    WICBitmapUsePremultipliedAlpha = 0x1,
    WICBitmapIgnoreAlpha = 0x2
} WICBitmapAlphaChannelOption;

typedef enum WICBitmapTransformOptions {
    WICBitmapTransformRotate0 = 0x0,
    WICBitmapTransformRotate90 = 0x1,
    WICBitmapTransformRotate180 = 0x2,
    WICBitmapTransformRotate270 = 0x3,
    WICBitmapTransformFlipHorizontal = 0x8,
    WICBitmapTransformFlipVertical = 0x10
} WICBitmapTransformOptions;

// Pixels of a source: CopyPixels writes the rows of the rectangle (all of the image when null)
// with stride bytes between rows into a buffer of bufferSize bytes.
struct IWICBitmapSource : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetSize(UINT* puiWidth, UINT* puiHeight) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPixelFormat(WICPixelFormatGUID* pPixelFormat) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetResolution(double* pDpiX, double* pDpiY) = 0;
    virtual HRESULT STDMETHODCALLTYPE CopyPalette(IWICPalette* pIPalette) = 0;
    virtual HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect* prc, UINT cbStride, UINT cbBufferSize,
                                                 BYTE* pbBuffer) = 0;
};
WIN32_DEFINE_INTERFACE_ID(IWICBitmapSource, 0x00000120, 0xa8f2, 0x4877, 0xba, 0x0a, 0xfd, 0x2b, 0x66, 0x45, 0xfb,
                          0x94);

struct IWICBitmapFrameDecode : public IWICBitmapSource {
    virtual HRESULT STDMETHODCALLTYPE GetMetadataQueryReader(IWICMetadataQueryReader** ppIMetadataQueryReader) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetColorContexts(UINT cCount, IWICColorContext** ppIColorContexts,
                                                       UINT* pcActualCount) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetThumbnail(IWICBitmapSource** ppIThumbnail) = 0;
};
WIN32_DEFINE_INTERFACE_ID(IWICBitmapFrameDecode, 0x3b16811b, 0x6a43, 0x4ec9, 0xa8, 0x13, 0x3d, 0x93, 0x0c, 0x13,
                          0xb9, 0x40);

struct IWICBitmapDecoder : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE QueryCapability(IStream* pIStream, DWORD* pdwCapability) = 0;
    virtual HRESULT STDMETHODCALLTYPE Initialize(IStream* pIStream, WICDecodeOptions cacheOptions) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetContainerFormat(GUID* pguidContainerFormat) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDecoderInfo(IWICBitmapDecoderInfo** ppIDecoderInfo) = 0;
    virtual HRESULT STDMETHODCALLTYPE CopyPalette(IWICPalette* pIPalette) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMetadataQueryReader(IWICMetadataQueryReader** ppIMetadataQueryReader) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPreview(IWICBitmapSource** ppIBitmapSource) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetColorContexts(UINT cCount, IWICColorContext** ppIColorContexts,
                                                       UINT* pcActualCount) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetThumbnail(IWICBitmapSource** ppIThumbnail) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFrameCount(UINT* pCount) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFrame(UINT index, IWICBitmapFrameDecode** ppIBitmapFrame) = 0;
};
WIN32_DEFINE_INTERFACE_ID(IWICBitmapDecoder, 0x9edde9e7, 0x8dee, 0x47ea, 0x99, 0xdf, 0xe6, 0xfa, 0xf2, 0xed, 0x44,
                          0xbf);

struct IWICFormatConverter : public IWICBitmapSource {
    virtual HRESULT STDMETHODCALLTYPE Initialize(IWICBitmapSource* pISource, REFWICPixelFormatGUID dstFormat,
                                                 WICBitmapDitherType dither, IWICPalette* pIPalette,
                                                 double alphaThresholdPercent,
                                                 WICBitmapPaletteType paletteTranslate) = 0;
    virtual HRESULT STDMETHODCALLTYPE CanConvert(REFWICPixelFormatGUID srcPixelFormat,
                                                 REFWICPixelFormatGUID dstPixelFormat, BOOL* pfCanConvert) = 0;
};
WIN32_DEFINE_INTERFACE_ID(IWICFormatConverter, 0x00000301, 0xa8f2, 0x4877, 0xba, 0x0a, 0xfd, 0x2b, 0x66, 0x45, 0xfb,
                          0x94);

struct IWICBitmapScaler : public IWICBitmapSource {
    virtual HRESULT STDMETHODCALLTYPE Initialize(IWICBitmapSource* pISource, UINT uiWidth, UINT uiHeight,
                                                 WICBitmapInterpolationMode mode) = 0;
};
WIN32_DEFINE_INTERFACE_ID(IWICBitmapScaler, 0x00000302, 0xa8f2, 0x4877, 0xba, 0x0a, 0xfd, 0x2b, 0x66, 0x45, 0xfb,
                          0x94);

struct IWICStream : public IStream {
    virtual HRESULT STDMETHODCALLTYPE InitializeFromIStream(IStream* pIStream) = 0;
    virtual HRESULT STDMETHODCALLTYPE InitializeFromFilename(LPCWSTR wzFileName, DWORD dwDesiredAccess) = 0;
    virtual HRESULT STDMETHODCALLTYPE InitializeFromMemory(BYTE* pbBuffer, DWORD cbBufferSize) = 0;
    virtual HRESULT STDMETHODCALLTYPE InitializeFromIStreamRegion(IStream* pIStream, ULARGE_INTEGER ulOffset,
                                                                  ULARGE_INTEGER ulMaxSize) = 0;
};
WIN32_DEFINE_INTERFACE_ID(IWICStream, 0x135ff860, 0x22b7, 0x4ddf, 0xb0, 0xf6, 0x21, 0x8f, 0x4f, 0x29, 0x9a, 0x43);

typedef enum WICBitmapEncoderCacheOption {
    WICBitmapEncoderCacheInMemory = 0x0,
    WICBitmapEncoderCacheTempFile = 0x1,
    WICBitmapEncoderNoCache = 0x2
} WICBitmapEncoderCacheOption;

typedef enum WICBitmapLockFlags { WICBitmapLockRead = 0x1, WICBitmapLockWrite = 0x2 } WICBitmapLockFlags;

// Metadata to write by query path. The layer's encoders write none: a frame asked for its
// writer answers WINCODEC_ERR_UNSUPPORTEDOPERATION.
struct IWICMetadataQueryWriter : public IWICMetadataQueryReader {
    virtual HRESULT STDMETHODCALLTYPE SetMetadataByName(LPCWSTR wzName, const PROPVARIANT* pvarValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveMetadataByName(LPCWSTR wzName) = 0;
};
WIN32_DEFINE_INTERFACE_ID(IWICMetadataQueryWriter, 0xa721791a, 0x0def, 0x4d06, 0xbd, 0x91, 0x21, 0x18, 0xbf, 0x1d,
                          0xb1, 0x0b);

// A locked rectangle of a bitmap's pixels, in place, until the lock is released.
struct IWICBitmapLock : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetSize(UINT* puiWidth, UINT* puiHeight) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetStride(UINT* pcbStride) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDataPointer(UINT* pcbBufferSize, BYTE** ppbData) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPixelFormat(WICPixelFormatGUID* pPixelFormat) = 0;
};
WIN32_DEFINE_INTERFACE_ID(IWICBitmapLock, 0x00000123, 0xa8f2, 0x4877, 0xba, 0x0a, 0xfd, 0x2b, 0x66, 0x45, 0xfb,
                          0x94);

// A bitmap whose pixels live in memory: a copy of the program's pixels or a zeroed image.
struct IWICBitmap : public IWICBitmapSource {
    virtual HRESULT STDMETHODCALLTYPE Lock(const WICRect* prcLock, DWORD flags, IWICBitmapLock** ppILock) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPalette(IWICPalette* pIPalette) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetResolution(double dpiX, double dpiY) = 0;
};
WIN32_DEFINE_INTERFACE_ID(IWICBitmap, 0x00000121, 0xa8f2, 0x4877, 0xba, 0x0a, 0xfd, 0x2b, 0x66, 0x45, 0xfb, 0x94);

// One frame of an image being encoded: Initialize, SetSize, SetPixelFormat (which answers the
// nearest format the encoder writes), then the rows through WritePixels or WriteSource, then
// Commit.
struct IWICBitmapFrameEncode : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Initialize(IPropertyBag2* pIEncoderOptions) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSize(UINT uiWidth, UINT uiHeight) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetResolution(double dpiX, double dpiY) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPixelFormat(WICPixelFormatGUID* pPixelFormat) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetColorContexts(UINT cCount, IWICColorContext** ppIColorContext) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPalette(IWICPalette* pIPalette) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetThumbnail(IWICBitmapSource* pIThumbnail) = 0;
    virtual HRESULT STDMETHODCALLTYPE WritePixels(UINT lineCount, UINT cbStride, UINT cbBufferSize,
                                                  BYTE* pbPixels) = 0;
    virtual HRESULT STDMETHODCALLTYPE WriteSource(IWICBitmapSource* pIBitmapSource, WICRect* prc) = 0;
    virtual HRESULT STDMETHODCALLTYPE Commit() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMetadataQueryWriter(IWICMetadataQueryWriter** ppIMetadataQueryWriter) = 0;
};
WIN32_DEFINE_INTERFACE_ID(IWICBitmapFrameEncode, 0x00000105, 0xa8f2, 0x4877, 0xba, 0x0a, 0xfd, 0x2b, 0x66, 0x45,
                          0xfb, 0x94);

struct IWICBitmapEncoderInfo;

// Writes an image of one container format to a stream: Initialize with the stream, one frame
// from CreateNewFrame, then Commit writes the file.
struct IWICBitmapEncoder : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Initialize(IStream* pIStream, WICBitmapEncoderCacheOption cacheOption) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetContainerFormat(GUID* pguidContainerFormat) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetEncoderInfo(IWICBitmapEncoderInfo** ppIEncoderInfo) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetColorContexts(UINT cCount, IWICColorContext** ppIColorContext) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPalette(IWICPalette* pIPalette) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetThumbnail(IWICBitmapSource* pIThumbnail) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPreview(IWICBitmapSource* pIPreview) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateNewFrame(IWICBitmapFrameEncode** ppIFrameEncode,
                                                     IPropertyBag2** ppIEncoderOptions) = 0;
    virtual HRESULT STDMETHODCALLTYPE Commit() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMetadataQueryWriter(IWICMetadataQueryWriter** ppIMetadataQueryWriter) = 0;
};
WIN32_DEFINE_INTERFACE_ID(IWICBitmapEncoder, 0x00000103, 0xa8f2, 0x4877, 0xba, 0x0a, 0xfd, 0x2b, 0x66, 0x45, 0xfb,
                          0x94);

struct IWICComponentInfo : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetComponentType(WICComponentType* pType) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCLSID(CLSID* pclsid) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSigningStatus(DWORD* pStatus) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAuthor(UINT cchAuthor, WCHAR* wzAuthor, UINT* pcchActual) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVendorGUID(GUID* pguidVendor) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVersion(UINT cchVersion, WCHAR* wzVersion, UINT* pcchActual) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSpecVersion(UINT cchSpecVersion, WCHAR* wzSpecVersion,
                                                     UINT* pcchActual) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFriendlyName(UINT cchFriendlyName, WCHAR* wzFriendlyName,
                                                      UINT* pcchActual) = 0;
};
WIN32_DEFINE_INTERFACE_ID(IWICComponentInfo, 0x23bc3f0a, 0x698b, 0x4357, 0x88, 0x6b, 0xf2, 0x4d, 0x50, 0x67, 0x13,
                          0x34);

struct IWICPixelFormatInfo : public IWICComponentInfo {
    virtual HRESULT STDMETHODCALLTYPE GetFormatGUID(GUID* pFormat) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetColorContext(IWICColorContext** ppIColorContext) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBitsPerPixel(UINT* puiBitsPerPixel) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetChannelCount(UINT* puiChannelCount) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetChannelMask(UINT uiChannelIndex, UINT cbMaskBuffer, BYTE* pbMaskBuffer,
                                                     UINT* pcbActual) = 0;
};
WIN32_DEFINE_INTERFACE_ID(IWICPixelFormatInfo, 0xe8eda601, 0x3d48, 0x431a, 0xab, 0x44, 0x69, 0x05, 0x9b, 0xe8, 0x8b,
                          0xbe);

struct IWICPixelFormatInfo2 : public IWICPixelFormatInfo {
    virtual HRESULT STDMETHODCALLTYPE SupportsTransparency(BOOL* pfSupportsTransparency) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetNumericRepresentation(
        WICPixelFormatNumericRepresentation* pNumericRepresentation) = 0;
};
WIN32_DEFINE_INTERFACE_ID(IWICPixelFormatInfo2, 0xa9db33a2, 0xaf5f, 0x43c7, 0xb6, 0x79, 0x74, 0xf5, 0x98, 0x4b, 0x5a,
                          0xa4);

// Creates decoders, streams, converters and scalers. Calls for what the layer does not offer
// (encoders, palettes, colour management, metadata writers, bitmaps from GDI objects) answer
// WINCODEC_ERR_UNSUPPORTEDOPERATION and null their out-pointer.
struct IWICImagingFactory : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateDecoderFromFilename(LPCWSTR wzFilename, const GUID* pguidVendor,
                                                                DWORD dwDesiredAccess, WICDecodeOptions metadataOptions,
                                                                IWICBitmapDecoder** ppIDecoder) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateDecoderFromStream(IStream* pIStream, const GUID* pguidVendor,
                                                              WICDecodeOptions metadataOptions,
                                                              IWICBitmapDecoder** ppIDecoder) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateDecoderFromFileHandle(ULONG_PTR hFile, const GUID* pguidVendor,
                                                                  WICDecodeOptions metadataOptions,
                                                                  IWICBitmapDecoder** ppIDecoder) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateComponentInfo(REFCLSID clsidComponent,
                                                          IWICComponentInfo** ppIInfo) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateDecoder(REFGUID guidContainerFormat, const GUID* pguidVendor,
                                                    IWICBitmapDecoder** ppIDecoder) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateEncoder(REFGUID guidContainerFormat, const GUID* pguidVendor,
                                                    IWICBitmapEncoder** ppIEncoder) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreatePalette(IWICPalette** ppIPalette) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateFormatConverter(IWICFormatConverter** ppIFormatConverter) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateBitmapScaler(IWICBitmapScaler** ppIBitmapScaler) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateBitmapClipper(IWICBitmapClipper** ppIBitmapClipper) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateBitmapFlipRotator(IWICBitmapFlipRotator** ppIBitmapFlipRotator) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateStream(IWICStream** ppIWICStream) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateColorContext(IWICColorContext** ppIWICColorContext) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateColorTransformer(IWICColorTransform** ppIWICColorTransform) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateBitmap(UINT uiWidth, UINT uiHeight, REFWICPixelFormatGUID pixelFormat,
                                                   WICBitmapCreateCacheOption option, IWICBitmap** ppIBitmap) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateBitmapFromSource(IWICBitmapSource* pIBitmapSource,
                                                             WICBitmapCreateCacheOption option,
                                                             IWICBitmap** ppIBitmap) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateBitmapFromSourceRect(IWICBitmapSource* pIBitmapSource, UINT x, UINT y,
                                                                 UINT width, UINT height, IWICBitmap** ppIBitmap) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateBitmapFromMemory(UINT uiWidth, UINT uiHeight,
                                                             REFWICPixelFormatGUID pixelFormat, UINT cbStride,
                                                             UINT cbBufferSize, BYTE* pbBuffer,
                                                             IWICBitmap** ppIBitmap) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateBitmapFromHBITMAP(HBITMAP hBitmap, HPALETTE hPalette,
                                                              WICBitmapAlphaChannelOption options,
                                                              IWICBitmap** ppIBitmap) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateBitmapFromHICON(HICON hIcon, IWICBitmap** ppIBitmap) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateComponentEnumerator(DWORD componentTypes, DWORD options,
                                                                IEnumUnknown** ppIEnumUnknown) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateFastMetadataEncoderFromDecoder(
        IWICBitmapDecoder* pIDecoder, IWICFastMetadataEncoder** ppIFastEncoder) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateFastMetadataEncoderFromFrameDecode(
        IWICBitmapFrameDecode* pIFrameDecoder, IWICFastMetadataEncoder** ppIFastEncoder) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateQueryWriter(REFGUID guidMetadataFormat, const GUID* pguidVendor,
                                                        IWICMetadataQueryWriter** ppIQueryWriter) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateQueryWriterFromReader(IWICMetadataQueryReader* pIQueryReader,
                                                                  const GUID* pguidVendor,
                                                                  IWICMetadataQueryWriter** ppIQueryWriter) = 0;
};
WIN32_DEFINE_INTERFACE_ID(IWICImagingFactory, 0xec5ec8a9, 0xc395, 0x4314, 0x9c, 0x77, 0x54, 0xd7, 0xa9, 0x35, 0xff,
                          0x70);

struct ID2D1Device;
struct IWICImageEncoder;

// The Windows 8 factory interface. The layer's factory does not serve it: asking for it answers
// E_NOINTERFACE, and programs fall back to IWICImagingFactory as on Windows 7.
struct IWICImagingFactory2 : public IWICImagingFactory {
    virtual HRESULT STDMETHODCALLTYPE CreateImageEncoder(ID2D1Device* pD2DDevice,
                                                         IWICImageEncoder** ppWICImageEncoder) = 0;
};
WIN32_DEFINE_INTERFACE_ID(IWICImagingFactory2, 0x7b816b45, 0x1996, 0x4476, 0xb1, 0x32, 0xde, 0x9e, 0x24, 0x7c, 0x8a,
                          0xf0);
