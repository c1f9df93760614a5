// The imaging factory, and the pixel-format information it describes formats with.
#include "wic/imaging_factory.h"

#include <new>
#include <string>
#include <vector>

#include "common/com_object.h"
#include "common/wide_string.h"
#include "textures/file_bytes.h"
#include "wic/bitmap_decoder.h"
#include "wic/bitmap_encoder.h"
#include "wic/memory_bitmap.h"
#include "wic/pixel_formats.h"
#include "wic/transforms.h"
#include "wic/wic_stream.h"

namespace platform::wic {
namespace {

template <typename Interface>
HRESULT unsupported(Interface** out) {
    if (out != nullptr) *out = nullptr;
    return WINCODEC_ERR_UNSUPPORTEDOPERATION;
}

HRESULT copyName(const wchar_t* name, UINT capacity, WCHAR* buffer, UINT* actual) {
    const UINT length = UINT(std::wcslen(name)) + 1;
    if (actual == nullptr) return E_INVALIDARG;
    *actual = length;
    if (capacity == 0 || buffer == nullptr) return capacity == 0 ? S_OK : E_INVALIDARG;
    if (capacity < length) return WINCODEC_ERR_INSUFFICIENTBUFFER;
    std::wcscpy(buffer, name);
    return S_OK;
}

class PixelFormatInfo final
    : public ComObject<IWICPixelFormatInfo2, IWICPixelFormatInfo, IWICComponentInfo> {
public:
    explicit PixelFormatInfo(const PixelFormat& format) : format(format) {}

    HRESULT STDMETHODCALLTYPE GetComponentType(WICComponentType* pType) override {
        if (pType == nullptr) return E_INVALIDARG;
        *pType = WICPixelFormat;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCLSID(CLSID* pclsid) override { return GetFormatGUID(pclsid); }
    HRESULT STDMETHODCALLTYPE GetSigningStatus(DWORD* pStatus) override {
        if (pStatus == nullptr) return E_INVALIDARG;
        *pStatus = 1;  // WICComponentSigned
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetAuthor(UINT capacity, WCHAR* buffer, UINT* actual) override {
        return copyName(L"Tessera", capacity, buffer, actual);
    }
    HRESULT STDMETHODCALLTYPE GetVendorGUID(GUID* pguidVendor) override {
        if (pguidVendor == nullptr) return E_INVALIDARG;
        *pguidVendor = GUID{};
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetVersion(UINT capacity, WCHAR* buffer, UINT* actual) override {
        return copyName(L"1.0.0.0", capacity, buffer, actual);
    }
    HRESULT STDMETHODCALLTYPE GetSpecVersion(UINT capacity, WCHAR* buffer, UINT* actual) override {
        return copyName(L"1.0.0.0", capacity, buffer, actual);
    }
    HRESULT STDMETHODCALLTYPE GetFriendlyName(UINT capacity, WCHAR* buffer, UINT* actual) override {
        const std::wstring name = std::to_wstring(format.bitsPerPixel) + L"bpp";
        return copyName(name.c_str(), capacity, buffer, actual);
    }
    HRESULT STDMETHODCALLTYPE GetFormatGUID(GUID* pFormat) override {
        if (pFormat == nullptr) return E_INVALIDARG;
        *pFormat = *format.guid;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetColorContext(IWICColorContext** context) override { return unsupported(context); }
    HRESULT STDMETHODCALLTYPE GetBitsPerPixel(UINT* puiBitsPerPixel) override {
        if (puiBitsPerPixel == nullptr) return E_INVALIDARG;
        *puiBitsPerPixel = format.bitsPerPixel;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetChannelCount(UINT* puiChannelCount) override {
        if (puiChannelCount == nullptr) return E_INVALIDARG;
        *puiChannelCount = format.channels;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetChannelMask(UINT, UINT, BYTE*, UINT* pcbActual) override {
        if (pcbActual != nullptr) *pcbActual = 0;
        return WINCODEC_ERR_UNSUPPORTEDOPERATION;
    }
    HRESULT STDMETHODCALLTYPE SupportsTransparency(BOOL* pfSupportsTransparency) override {
        if (pfSupportsTransparency == nullptr) return E_INVALIDARG;
        *pfSupportsTransparency = format.hasAlpha ? TRUE : FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetNumericRepresentation(WICPixelFormatNumericRepresentation* representation) override {
        if (representation == nullptr) return E_INVALIDARG;
        *representation = WICPixelFormatNumericRepresentationUnsignedInteger;
        return S_OK;
    }

private:
    const PixelFormat& format;
};

class ImagingFactory final : public ComObject<IWICImagingFactory> {
public:
    HRESULT STDMETHODCALLTYPE CreateDecoderFromFilename(LPCWSTR wzFilename, const GUID*, DWORD dwDesiredAccess,
                                                        WICDecodeOptions, IWICBitmapDecoder** ppIDecoder) override {
        if (ppIDecoder == nullptr) return E_INVALIDARG;
        *ppIDecoder = nullptr;
        if (wzFilename == nullptr) return E_INVALIDARG;
        if (dwDesiredAccess & GENERIC_WRITE) return E_INVALIDARG;
        std::vector<std::uint8_t> bytes;
        const HRESULT read = readFileBytes(utf8FromWide(wzFilename).c_str(), bytes);
        return FAILED(read) ? read : createDecoder(bytes, ppIDecoder);
    }
    HRESULT STDMETHODCALLTYPE CreateDecoderFromStream(IStream* pIStream, const GUID*, WICDecodeOptions,
                                                      IWICBitmapDecoder** ppIDecoder) override {
        if (ppIDecoder == nullptr) return E_INVALIDARG;
        *ppIDecoder = nullptr;
        if (pIStream == nullptr) return E_INVALIDARG;
        std::vector<std::uint8_t> bytes;
        const HRESULT read = readWholeStream(pIStream, bytes);
        return FAILED(read) ? read : createDecoder(bytes, ppIDecoder);
    }
    // Reads the file from its start, as WIC decodes the whole file the handle names.
    HRESULT STDMETHODCALLTYPE CreateDecoderFromFileHandle(ULONG_PTR hFile, const GUID*, WICDecodeOptions,
                                                          IWICBitmapDecoder** ppIDecoder) override {
        if (ppIDecoder == nullptr) return E_INVALIDARG;
        *ppIDecoder = nullptr;
        const HANDLE file = reinterpret_cast<HANDLE>(hFile);
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(file, &size)) return HRESULT_FROM_WIN32(GetLastError());
        if (size.QuadPart > (LONGLONG{1} << 30)) return WINCODEC_ERR_IMAGESIZEOUTOFRANGE;
        if (!SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_BEGIN)) return HRESULT_FROM_WIN32(GetLastError());
        std::vector<std::uint8_t> bytes;
        try {
            bytes.resize(std::size_t(size.QuadPart));
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        DWORD read = 0;
        if (!bytes.empty() && !ReadFile(file, bytes.data(), DWORD(bytes.size()), &read, nullptr))
            return HRESULT_FROM_WIN32(GetLastError());
        bytes.resize(read);
        return createDecoder(bytes, ppIDecoder);
    }
    HRESULT STDMETHODCALLTYPE CreateComponentInfo(REFCLSID clsidComponent, IWICComponentInfo** ppIInfo) override {
        if (ppIInfo == nullptr) return E_INVALIDARG;
        *ppIInfo = nullptr;
        const PixelFormat* format = findPixelFormat(clsidComponent);
        if (format == nullptr) return WINCODEC_ERR_COMPONENTNOTFOUND;
        *ppIInfo = new (std::nothrow) PixelFormatInfo(*format);
        return *ppIInfo ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE CreateDecoder(REFGUID guidContainerFormat, const GUID*,
                                            IWICBitmapDecoder** ppIDecoder) override {
        if (ppIDecoder == nullptr) return E_INVALIDARG;
        return createDecoderFor(guidContainerFormat, ppIDecoder);
    }
    HRESULT STDMETHODCALLTYPE CreateEncoder(REFGUID guidContainerFormat, const GUID*,
                                            IWICBitmapEncoder** ppIEncoder) override {
        if (ppIEncoder == nullptr) return E_INVALIDARG;
        return createEncoderFor(guidContainerFormat, ppIEncoder);
    }
    HRESULT STDMETHODCALLTYPE CreatePalette(IWICPalette** palette) override { return unsupported(palette); }
    HRESULT STDMETHODCALLTYPE CreateFormatConverter(IWICFormatConverter** ppIFormatConverter) override {
        if (ppIFormatConverter == nullptr) return E_INVALIDARG;
        return createFormatConverter(ppIFormatConverter);
    }
    HRESULT STDMETHODCALLTYPE CreateBitmapScaler(IWICBitmapScaler** ppIBitmapScaler) override {
        if (ppIBitmapScaler == nullptr) return E_INVALIDARG;
        return createBitmapScaler(ppIBitmapScaler);
    }
    HRESULT STDMETHODCALLTYPE CreateBitmapClipper(IWICBitmapClipper** clipper) override { return unsupported(clipper); }
    HRESULT STDMETHODCALLTYPE CreateBitmapFlipRotator(IWICBitmapFlipRotator** rotator) override {
        return unsupported(rotator);
    }
    HRESULT STDMETHODCALLTYPE CreateStream(IWICStream** ppIWICStream) override {
        if (ppIWICStream == nullptr) return E_INVALIDARG;
        return createStream(ppIWICStream);
    }
    HRESULT STDMETHODCALLTYPE CreateColorContext(IWICColorContext** context) override { return unsupported(context); }
    HRESULT STDMETHODCALLTYPE CreateColorTransformer(IWICColorTransform** transform) override {
        return unsupported(transform);
    }
    HRESULT STDMETHODCALLTYPE CreateBitmap(UINT uiWidth, UINT uiHeight, REFWICPixelFormatGUID pixelFormat,
                                           WICBitmapCreateCacheOption, IWICBitmap** ppIBitmap) override {
        return createMemoryBitmap(uiWidth, uiHeight, pixelFormat, 0, 0, nullptr, ppIBitmap);
    }
    HRESULT STDMETHODCALLTYPE CreateBitmapFromSource(IWICBitmapSource*, WICBitmapCreateCacheOption,
                                                     IWICBitmap** bitmap) override {
        return unsupported(bitmap);
    }
    HRESULT STDMETHODCALLTYPE CreateBitmapFromSourceRect(IWICBitmapSource*, UINT, UINT, UINT, UINT,
                                                         IWICBitmap** bitmap) override {
        return unsupported(bitmap);
    }
    HRESULT STDMETHODCALLTYPE CreateBitmapFromMemory(UINT uiWidth, UINT uiHeight, REFWICPixelFormatGUID pixelFormat,
                                                     UINT cbStride, UINT cbBufferSize, BYTE* pbBuffer,
                                                     IWICBitmap** ppIBitmap) override {
        if (pbBuffer == nullptr) {
            if (ppIBitmap != nullptr) *ppIBitmap = nullptr;
            return E_INVALIDARG;
        }
        return createMemoryBitmap(uiWidth, uiHeight, pixelFormat, cbStride, cbBufferSize, pbBuffer, ppIBitmap);
    }
    HRESULT STDMETHODCALLTYPE CreateBitmapFromHBITMAP(HBITMAP, HPALETTE, WICBitmapAlphaChannelOption,
                                                      IWICBitmap** bitmap) override {
        return unsupported(bitmap);
    }
    HRESULT STDMETHODCALLTYPE CreateBitmapFromHICON(HICON, IWICBitmap** bitmap) override {
        return unsupported(bitmap);
    }
    HRESULT STDMETHODCALLTYPE CreateComponentEnumerator(DWORD, DWORD, IEnumUnknown** enumerator) override {
        return unsupported(enumerator);
    }
    HRESULT STDMETHODCALLTYPE CreateFastMetadataEncoderFromDecoder(IWICBitmapDecoder*,
                                                                   IWICFastMetadataEncoder** encoder) override {
        return unsupported(encoder);
    }
    HRESULT STDMETHODCALLTYPE CreateFastMetadataEncoderFromFrameDecode(IWICBitmapFrameDecode*,
                                                                       IWICFastMetadataEncoder** encoder) override {
        return unsupported(encoder);
    }
    HRESULT STDMETHODCALLTYPE CreateQueryWriter(REFGUID, const GUID*, IWICMetadataQueryWriter** writer) override {
        return unsupported(writer);
    }
    HRESULT STDMETHODCALLTYPE CreateQueryWriterFromReader(IWICMetadataQueryReader*, const GUID*,
                                                          IWICMetadataQueryWriter** writer) override {
        return unsupported(writer);
    }
};

}  // namespace

HRESULT createImagingFactory(REFIID riid, void** object) {
    ImagingFactory* factory = new (std::nothrow) ImagingFactory;
    if (factory == nullptr) return E_OUTOFMEMORY;
    const HRESULT result = factory->QueryInterface(riid, object);
    factory->Release();
    return result;
}

}  // namespace platform::wic
