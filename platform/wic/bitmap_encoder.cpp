// The encoder collects its frame's rows in the pixel format the frame agreed to, and at the
// encoder's Commit converts them to the writer's channels and writes the file to the stream.
#include "wic/bitmap_encoder.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "textures/image_encoder.h"
#include "wic/bitmap_source.h"

namespace platform::wic {
namespace {

struct ContainerWriter {
    const GUID* container;
    EncodedFormat format;
    // What SetPixelFormat answers for a format with alpha, one of colour without it, and grey.
    const GUID* withAlpha;
    const GUID* colour;
    const GUID* grey;
};

const ContainerWriter writers[] = {
    {&GUID_ContainerFormatPng, EncodedFormat::png, &GUID_WICPixelFormat32bppBGRA, &GUID_WICPixelFormat24bppBGR,
     &GUID_WICPixelFormat8bppGray},
    {&GUID_ContainerFormatJpeg, EncodedFormat::jpeg, &GUID_WICPixelFormat24bppBGR, &GUID_WICPixelFormat24bppBGR,
     &GUID_WICPixelFormat8bppGray},
    {&GUID_ContainerFormatBmp, EncodedFormat::bmp, &GUID_WICPixelFormat32bppBGR, &GUID_WICPixelFormat24bppBGR,
     &GUID_WICPixelFormat24bppBGR},
};

// The encoder options a frame's property bag holds: JPEG's ImageQuality and BMP's
// EnableV5Header32bppBGRA; others are accepted and kept, as an encoder ignores what it does not
// know.
class EncoderOptions final : public ComObject<IPropertyBag2> {
public:
    HRESULT STDMETHODCALLTYPE Read(ULONG count, PROPBAG2* bag, IErrorLog*, VARIANT* values, HRESULT* errors) override {
        if (count > 0 && (bag == nullptr || values == nullptr)) return E_INVALIDARG;
        for (ULONG i = 0; i < count; ++i) {
            const Option* option = find(bag[i].pstrName);
            if (errors) errors[i] = option ? S_OK : E_FAIL;
            if (option == nullptr) return E_FAIL;
            values[i] = option->value;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Write(ULONG count, PROPBAG2* bag, VARIANT* values) override {
        if (count > 0 && (bag == nullptr || values == nullptr)) return E_INVALIDARG;
        try {
            for (ULONG i = 0; i < count; ++i) {
                if (bag[i].pstrName == nullptr) return E_INVALIDARG;
                if (Option* option = find(bag[i].pstrName)) {
                    option->value = values[i];
                } else {
                    options.push_back({bag[i].pstrName, values[i]});
                }
            }
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CountProperties(ULONG* pcProperties) override {
        if (pcProperties == nullptr) return E_INVALIDARG;
        *pcProperties = ULONG(options.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPropertyInfo(ULONG, ULONG, PROPBAG2*, ULONG* pcProperties) override {
        if (pcProperties) *pcProperties = 0;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE LoadObject(LPCOLESTR, DWORD, IUnknown*, IErrorLog*) override { return E_NOTIMPL; }

    float jpegQuality() const {
        const Option* quality = find(L"ImageQuality");
        return quality && quality->value.vt == VT_R4 ? quality->value.fltVal : 0.9f;
    }
    bool bmpAlpha() const {
        const Option* alpha = find(L"EnableV5Header32bppBGRA");
        return alpha && alpha->value.vt == VT_BOOL && alpha->value.boolVal != VARIANT_FALSE;
    }

private:
    struct Option {
        std::wstring name;
        VARIANT value;
    };
    Option* find(const wchar_t* name) {
        for (Option& option : options)
            if (name != nullptr && option.name == name) return &option;
        return nullptr;
    }
    const Option* find(const wchar_t* name) const { return const_cast<EncoderOptions*>(this)->find(name); }

    std::vector<Option> options;
};

class BitmapEncoder;
HRESULT takeFrame(BitmapEncoder& encoder, std::vector<std::uint8_t> file);

class FrameEncode final : public ComObject<IWICBitmapFrameEncode> {
public:
    FrameEncode(BitmapEncoder& encoder, const ContainerWriter& writer, ComRef<EncoderOptions> options);

    HRESULT STDMETHODCALLTYPE Initialize(IPropertyBag2*) override {
        if (initialised) return WINCODEC_ERR_WRONGSTATE;
        initialised = true;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetSize(UINT uiWidth, UINT uiHeight) override {
        if (!initialised) return WINCODEC_ERR_NOTINITIALIZED;
        if (rowsWritten > 0 || committed) return WINCODEC_ERR_WRONGSTATE;
        if (uiWidth == 0 || uiHeight == 0) return E_INVALIDARG;
        width = uiWidth;
        height = uiHeight;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetResolution(double dpiX, double dpiY) override {
        if (!initialised) return WINCODEC_ERR_NOTINITIALIZED;
        if (!(dpiX > 0 && dpiY > 0)) return E_INVALIDARG;
        resolutionX = dpiX;
        resolutionY = dpiY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetPixelFormat(WICPixelFormatGUID* pPixelFormat) override {
        if (pPixelFormat == nullptr) return E_INVALIDARG;
        if (!initialised) return WINCODEC_ERR_NOTINITIALIZED;
        if (rowsWritten > 0 || committed) return WINCODEC_ERR_WRONGSTATE;
        format = &nearestFormat(*pPixelFormat);
        *pPixelFormat = *format->guid;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetColorContexts(UINT, IWICColorContext**) override {
        return WINCODEC_ERR_UNSUPPORTEDOPERATION;
    }
    HRESULT STDMETHODCALLTYPE SetPalette(IWICPalette*) override { return WINCODEC_ERR_UNSUPPORTEDOPERATION; }
    HRESULT STDMETHODCALLTYPE SetThumbnail(IWICBitmapSource*) override { return WINCODEC_ERR_UNSUPPORTEDOPERATION; }
    HRESULT STDMETHODCALLTYPE WritePixels(UINT lineCount, UINT cbStride, UINT cbBufferSize, BYTE* pbPixels) override {
        const HRESULT ready = readyForRows(lineCount);
        if (FAILED(ready)) return ready;
        const std::size_t row = std::size_t(width) * (format->bitsPerPixel / 8);
        if (pbPixels == nullptr || cbStride < row || std::uint64_t(cbStride) * (lineCount - 1) + row > cbBufferSize)
            return E_INVALIDARG;
        for (UINT line = 0; line < lineCount; ++line, ++rowsWritten)
            toRgba(*format, pbPixels + std::size_t(line) * cbStride, width,
                   rgba.data() + std::size_t(rowsWritten) * width * 4);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE WriteSource(IWICBitmapSource* pIBitmapSource, WICRect* prc) override {
        if (pIBitmapSource == nullptr) return E_INVALIDARG;
        if (!initialised) return WINCODEC_ERR_NOTINITIALIZED;
        UINT sourceWidth = 0;
        UINT sourceHeight = 0;
        HRESULT result = pIBitmapSource->GetSize(&sourceWidth, &sourceHeight);
        if (FAILED(result)) return result;
        if (width == 0) {
            width = prc ? UINT(prc->Width) : sourceWidth;
            height = prc ? UINT(prc->Height) : sourceHeight;
        }
        if (format == nullptr) {
            GUID sourceFormat;
            result = pIBitmapSource->GetPixelFormat(&sourceFormat);
            if (FAILED(result)) return result;
            format = &nearestFormat(sourceFormat);
        }
        const WICRect whole{0, 0, INT(sourceWidth), INT(sourceHeight)};
        const WICRect rect = prc ? *prc : whole;
        if (rect.Width <= 0 || rect.Height <= 0 || UINT(rect.Width) != width) return E_INVALIDARG;
        result = readyForRows(UINT(rect.Height));
        if (FAILED(result)) return result;
        std::vector<std::uint8_t> rows;
        result = readRgba(pIBitmapSource, rect, rows);
        if (FAILED(result)) return result;
        // What the frame stores is what its format holds: channels the format lacks are dropped.
        std::vector<std::uint8_t> native(std::size_t(width) * (format->bitsPerPixel / 8));
        for (INT line = 0; line < rect.Height; ++line, ++rowsWritten) {
            fromRgba(*format, rows.data() + std::size_t(line) * width * 4, width, native.data());
            toRgba(*format, native.data(), width, rgba.data() + std::size_t(rowsWritten) * width * 4);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Commit() override {
        if (!initialised || format == nullptr) return WINCODEC_ERR_NOTINITIALIZED;
        if (committed) return WINCODEC_ERR_WRONGSTATE;
        if (rowsWritten != height) return WINCODEC_ERR_FRAMEMISSING;
        std::vector<std::uint8_t> file;
        const HRESULT result = encode(file);
        if (FAILED(result)) return result;
        committed = true;
        rgba = {};
        return takeFrame(encoder, std::move(file));
    }
    HRESULT STDMETHODCALLTYPE GetMetadataQueryWriter(IWICMetadataQueryWriter** writer) override {
        if (writer != nullptr) *writer = nullptr;
        return WINCODEC_ERR_UNSUPPORTEDOPERATION;
    }

private:
    // The frame as the writer takes it: the channels its format holds.
    HRESULT encode(std::vector<std::uint8_t>& out) const {
        const UINT channels = format->channels == 1 ? 1 : format->hasAlpha ? 4 : 3;
        std::vector<std::uint8_t> packed;
        try {
            packed.resize(std::size_t(width) * height * channels);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        const std::size_t pixels = std::size_t(width) * height;
        for (std::size_t i = 0; i < pixels; ++i)
            for (UINT c = 0; c < channels; ++c) packed[i * channels + c] = rgba[i * 4 + c];
        return encodeImage(writer.format, ImageRows{width, height, channels, packed.data(), resolutionX, resolutionY},
                           options->jpegQuality(), out);
    }

    const PixelFormat& nearestFormat(REFGUID requested) const {
        const PixelFormat* asked = findPixelFormat(requested);
        const GUID* answer = writer.colour;
        if (asked != nullptr && asked->channels == 1 && !asked->hasAlpha) answer = writer.grey;
        if (asked != nullptr && asked->hasAlpha) answer = writer.withAlpha;
        if (writer.format == EncodedFormat::bmp && options->bmpAlpha() && asked != nullptr && asked->hasAlpha)
            answer = &GUID_WICPixelFormat32bppBGRA;
        // A format the writer takes as it is stays as it was asked for.
        if (asked != nullptr && (requested == *writer.withAlpha || requested == *writer.colour ||
                                 requested == *writer.grey))
            answer = &requested;
        return *findPixelFormat(*answer);
    }
    HRESULT readyForRows(UINT lineCount) {
        if (!initialised) return WINCODEC_ERR_NOTINITIALIZED;
        if (committed) return WINCODEC_ERR_WRONGSTATE;
        if (width == 0 || format == nullptr) return WINCODEC_ERR_WRONGSTATE;
        if (lineCount == 0 || lineCount > height - rowsWritten) return WINCODEC_ERR_WRONGSTATE;
        if (rgba.empty()) {
            try {
                rgba.resize(std::size_t(width) * height * 4);
            } catch (const std::bad_alloc&) {
                return E_OUTOFMEMORY;
            }
        }
        return S_OK;
    }

    ComRef<IWICBitmapEncoder> owner;
    BitmapEncoder& encoder;
    const ContainerWriter& writer;
    ComRef<EncoderOptions> options;
    bool initialised = false;
    bool committed = false;
    UINT width = 0;
    UINT height = 0;
    UINT rowsWritten = 0;
    double resolutionX = 96.0;
    double resolutionY = 96.0;
    const PixelFormat* format = nullptr;
    std::vector<std::uint8_t> rgba;
};

class BitmapEncoder final : public ComObject<IWICBitmapEncoder> {
public:
    explicit BitmapEncoder(const ContainerWriter& writer) : writer(writer) {}

    HRESULT STDMETHODCALLTYPE Initialize(IStream* pIStream, WICBitmapEncoderCacheOption) override {
        if (pIStream == nullptr) return E_INVALIDARG;
        if (stream) return WINCODEC_ERR_WRONGSTATE;
        stream = ComRef<IStream>::share(pIStream);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetContainerFormat(GUID* pguidContainerFormat) override {
        if (pguidContainerFormat == nullptr) return E_INVALIDARG;
        *pguidContainerFormat = *writer.container;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetEncoderInfo(IWICBitmapEncoderInfo** info) override {
        if (info != nullptr) *info = nullptr;
        return WINCODEC_ERR_UNSUPPORTEDOPERATION;
    }
    HRESULT STDMETHODCALLTYPE SetColorContexts(UINT, IWICColorContext**) override {
        return WINCODEC_ERR_UNSUPPORTEDOPERATION;
    }
    HRESULT STDMETHODCALLTYPE SetPalette(IWICPalette*) override { return WINCODEC_ERR_UNSUPPORTEDOPERATION; }
    HRESULT STDMETHODCALLTYPE SetThumbnail(IWICBitmapSource*) override { return WINCODEC_ERR_UNSUPPORTEDOPERATION; }
    HRESULT STDMETHODCALLTYPE SetPreview(IWICBitmapSource*) override { return WINCODEC_ERR_UNSUPPORTEDOPERATION; }
    HRESULT STDMETHODCALLTYPE CreateNewFrame(IWICBitmapFrameEncode** ppIFrameEncode,
                                             IPropertyBag2** ppIEncoderOptions) override {
        if (ppIFrameEncode == nullptr) return E_INVALIDARG;
        *ppIFrameEncode = nullptr;
        if (ppIEncoderOptions != nullptr) *ppIEncoderOptions = nullptr;
        if (!stream) return WINCODEC_ERR_NOTINITIALIZED;
        // These formats hold one image: a second frame is refused.
        if (frameCreated || committed) return WINCODEC_ERR_WRONGSTATE;
        const ComRef<EncoderOptions> options = ComRef<EncoderOptions>::adopt(new (std::nothrow) EncoderOptions);
        if (!options) return E_OUTOFMEMORY;
        FrameEncode* created = new (std::nothrow) FrameEncode(*this, writer, options);
        if (created == nullptr) return E_OUTOFMEMORY;
        frameCreated = true;
        *ppIFrameEncode = created;
        if (ppIEncoderOptions != nullptr) *ppIEncoderOptions = ComRef<EncoderOptions>(options).detach();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Commit() override {
        if (!stream) return WINCODEC_ERR_NOTINITIALIZED;
        if (committed) return WINCODEC_ERR_WRONGSTATE;
        if (!frameCommitted) return WINCODEC_ERR_FRAMEMISSING;
        HRESULT result = S_OK;
        for (std::size_t done = 0; done < file.size();) {
            const ULONG chunk = ULONG(std::min<std::size_t>(file.size() - done, 1u << 30));
            ULONG written = 0;
            result = stream->Write(file.data() + done, chunk, &written);
            if (FAILED(result)) return result;
            if (written == 0) return STG_E_MEDIUMFULL;
            done += written;
        }
        committed = true;
        file = {};
        return stream->Commit(0);
    }
    HRESULT STDMETHODCALLTYPE GetMetadataQueryWriter(IWICMetadataQueryWriter** writer) override {
        if (writer != nullptr) *writer = nullptr;
        return WINCODEC_ERR_UNSUPPORTEDOPERATION;
    }

    // The committed frame, encoded; the file is written to the stream by the encoder's Commit.
    HRESULT takeFrame(std::vector<std::uint8_t> encoded) {
        file = std::move(encoded);
        frameCommitted = true;
        return S_OK;
    }

private:
    const ContainerWriter& writer;
    ComRef<IStream> stream;
    bool frameCreated = false;
    bool frameCommitted = false;
    bool committed = false;
    std::vector<std::uint8_t> file;
};

FrameEncode::FrameEncode(BitmapEncoder& encoder, const ContainerWriter& writer, ComRef<EncoderOptions> options)
    : owner(ComRef<IWICBitmapEncoder>::share(&encoder)), encoder(encoder), writer(writer),
      options(std::move(options)) {}

HRESULT takeFrame(BitmapEncoder& encoder, std::vector<std::uint8_t> file) { return encoder.takeFrame(std::move(file)); }

}  // namespace

HRESULT createEncoderFor(REFGUID containerFormat, IWICBitmapEncoder** encoder) {
    *encoder = nullptr;
    for (const ContainerWriter& writer : writers) {
        if (*writer.container != containerFormat) continue;
        *encoder = new (std::nothrow) BitmapEncoder(writer);
        return *encoder ? S_OK : E_OUTOFMEMORY;
    }
    return WINCODEC_ERR_COMPONENTNOTFOUND;
}

}  // namespace platform::wic
