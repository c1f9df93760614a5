#include "wic/bitmap_decoder.h"

#include <cstring>
#include <memory>
#include <new>

#include "common/com_object.h"
#include "textures/image_decoder.h"
#include "wic/bitmap_source.h"

namespace platform::wic {
namespace {

// Encoded images larger than this are refused before they are read.
constexpr std::size_t kMaxEncodedBytes = std::size_t{1} << 30;

using SharedImage = std::shared_ptr<const DecodedImage>;

class Frame final : public BitmapSource<IWICBitmapFrameDecode> {
public:
    explicit Frame(SharedImage image) : image(std::move(image)) {}

    HRESULT STDMETHODCALLTYPE GetSize(UINT* puiWidth, UINT* puiHeight) override {
        if (puiWidth == nullptr || puiHeight == nullptr) return E_INVALIDARG;
        *puiWidth = image->width;
        *puiHeight = image->height;
        return S_OK;
    }
    // The layer's decoders produce 8-bit RGBA whatever the file held.
    HRESULT STDMETHODCALLTYPE GetPixelFormat(WICPixelFormatGUID* pPixelFormat) override {
        if (pPixelFormat == nullptr) return E_INVALIDARG;
        *pPixelFormat = GUID_WICPixelFormat32bppRGBA;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMetadataQueryReader(IWICMetadataQueryReader** reader) override {
        if (reader != nullptr) *reader = nullptr;
        return WINCODEC_ERR_UNSUPPORTEDOPERATION;
    }
    // No embedded colour profiles: programs treat the pixels as sRGB.
    HRESULT STDMETHODCALLTYPE GetColorContexts(UINT, IWICColorContext**, UINT* pcActualCount) override {
        if (pcActualCount == nullptr) return E_INVALIDARG;
        *pcActualCount = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetThumbnail(IWICBitmapSource** thumbnail) override {
        if (thumbnail != nullptr) *thumbnail = nullptr;
        return WINCODEC_ERR_CODECNOTHUMBNAIL;
    }

private:
    bool ready() const override { return true; }
    HRESULT rgbaRows(const WICRect& rect, std::vector<std::uint8_t>& rgba) override {
        try {
            rgba.resize(std::size_t(rect.Width) * rect.Height * 4);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        const std::size_t rowBytes = std::size_t(rect.Width) * 4;
        for (INT row = 0; row < rect.Height; ++row)
            std::memcpy(rgba.data() + row * rowBytes,
                        image->rgba.data() + (std::size_t(rect.Y + row) * image->width + rect.X) * 4, rowBytes);
        return S_OK;
    }

    SharedImage image;
};

class Decoder final : public ComObject<IWICBitmapDecoder> {
public:
    explicit Decoder(const GUID* expectedFormat) : expectedFormat(expectedFormat) {}

    HRESULT decode(const std::vector<std::uint8_t>& bytes) {
        const GUID* format = containerFormatOf(bytes.data(), bytes.size());
        if (format == nullptr || (expectedFormat != nullptr && *format != *expectedFormat))
            return WINCODEC_ERR_COMPONENTNOTFOUND;
        auto decoded = std::make_shared<DecodedImage>();
        const HRESULT result = decodeImage(bytes.data(), bytes.size(), *decoded);
        if (FAILED(result)) return result;
        image = std::move(decoded);
        containerFormat = *format;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE QueryCapability(IStream* pIStream, DWORD* pdwCapability) override {
        if (pIStream == nullptr || pdwCapability == nullptr) return E_INVALIDARG;
        ULARGE_INTEGER start{};
        pIStream->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &start);
        std::uint8_t header[8] = {};
        ULONG read = 0;
        pIStream->Read(header, sizeof header, &read);
        LARGE_INTEGER back{};
        back.QuadPart = static_cast<LONGLONG>(start.QuadPart);
        pIStream->Seek(back, STREAM_SEEK_SET, nullptr);
        const GUID* format = containerFormatOf(header, read);
        const bool mine = format != nullptr && (expectedFormat == nullptr || *format == *expectedFormat);
        *pdwCapability = mine ? WICBitmapDecoderCapabilityCanDecodeAllImages : 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Initialize(IStream* pIStream, WICDecodeOptions) override {
        if (pIStream == nullptr) return E_INVALIDARG;
        if (image) return WINCODEC_ERR_WRONGSTATE;
        std::vector<std::uint8_t> bytes;
        const HRESULT read = readWholeStream(pIStream, bytes);
        return FAILED(read) ? read : decode(bytes);
    }
    HRESULT STDMETHODCALLTYPE GetContainerFormat(GUID* pguidContainerFormat) override {
        if (pguidContainerFormat == nullptr) return E_INVALIDARG;
        if (!image) return WINCODEC_ERR_NOTINITIALIZED;
        *pguidContainerFormat = containerFormat;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDecoderInfo(IWICBitmapDecoderInfo** info) override {
        if (info != nullptr) *info = nullptr;
        return WINCODEC_ERR_UNSUPPORTEDOPERATION;
    }
    HRESULT STDMETHODCALLTYPE CopyPalette(IWICPalette*) override { return WINCODEC_ERR_PALETTEUNAVAILABLE; }
    HRESULT STDMETHODCALLTYPE GetMetadataQueryReader(IWICMetadataQueryReader** reader) override {
        if (reader != nullptr) *reader = nullptr;
        return WINCODEC_ERR_UNSUPPORTEDOPERATION;
    }
    HRESULT STDMETHODCALLTYPE GetPreview(IWICBitmapSource** preview) override {
        if (preview != nullptr) *preview = nullptr;
        return WINCODEC_ERR_UNSUPPORTEDOPERATION;
    }
    HRESULT STDMETHODCALLTYPE GetColorContexts(UINT, IWICColorContext**, UINT* pcActualCount) override {
        if (pcActualCount == nullptr) return E_INVALIDARG;
        *pcActualCount = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetThumbnail(IWICBitmapSource** thumbnail) override {
        if (thumbnail != nullptr) *thumbnail = nullptr;
        return WINCODEC_ERR_CODECNOTHUMBNAIL;
    }
    // Animated GIFs give their first frame only.
    HRESULT STDMETHODCALLTYPE GetFrameCount(UINT* pCount) override {
        if (pCount == nullptr) return E_INVALIDARG;
        if (!image) return WINCODEC_ERR_NOTINITIALIZED;
        *pCount = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetFrame(UINT index, IWICBitmapFrameDecode** ppIBitmapFrame) override {
        if (ppIBitmapFrame == nullptr) return E_INVALIDARG;
        *ppIBitmapFrame = nullptr;
        if (!image) return WINCODEC_ERR_NOTINITIALIZED;
        if (index != 0) return WINCODEC_ERR_FRAMEMISSING;
        *ppIBitmapFrame = new (std::nothrow) Frame(image);
        return *ppIBitmapFrame ? S_OK : E_OUTOFMEMORY;
    }

private:
    const GUID* expectedFormat;
    GUID containerFormat{};
    SharedImage image;
};

}  // namespace

const GUID* containerFormatOf(const std::uint8_t* bytes, std::size_t size) {
    const auto startsWith = [&](const char* magic, std::size_t length) {
        return size >= length && std::memcmp(bytes, magic, length) == 0;
    };
    if (startsWith("\x89PNG\r\n\x1a\n", 8)) return &GUID_ContainerFormatPng;
    if (startsWith("\xff\xd8\xff", 3)) return &GUID_ContainerFormatJpeg;
    if (startsWith("BM", 2)) return &GUID_ContainerFormatBmp;
    if (startsWith("GIF87a", 6) || startsWith("GIF89a", 6)) return &GUID_ContainerFormatGif;
    return nullptr;
}

HRESULT createDecoder(const std::vector<std::uint8_t>& bytes, IWICBitmapDecoder** decoder) {
    *decoder = nullptr;
    Decoder* created = new (std::nothrow) Decoder(nullptr);
    if (created == nullptr) return E_OUTOFMEMORY;
    const HRESULT result = created->decode(bytes);
    if (FAILED(result)) {
        created->Release();
        return result;
    }
    *decoder = created;
    return S_OK;
}

HRESULT createDecoderFor(REFGUID containerFormat, IWICBitmapDecoder** decoder) {
    *decoder = nullptr;
    static const GUID* const offered[] = {&GUID_ContainerFormatPng, &GUID_ContainerFormatJpeg,
                                          &GUID_ContainerFormatBmp, &GUID_ContainerFormatGif};
    for (const GUID* format : offered) {
        if (*format != containerFormat) continue;
        *decoder = new (std::nothrow) Decoder(format);
        return *decoder ? S_OK : E_OUTOFMEMORY;
    }
    return WINCODEC_ERR_COMPONENTNOTFOUND;
}

HRESULT readWholeStream(IStream* stream, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    std::uint8_t chunk[64 * 1024];
    try {
        for (;;) {
            ULONG read = 0;
            const HRESULT result = stream->Read(chunk, sizeof chunk, &read);
            if (FAILED(result)) return result;
            if (bytes.size() + read > kMaxEncodedBytes) return WINCODEC_ERR_IMAGESIZEOUTOFRANGE;
            bytes.insert(bytes.end(), chunk, chunk + read);
            if (read < sizeof chunk) return S_OK;
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

}  // namespace platform::wic
