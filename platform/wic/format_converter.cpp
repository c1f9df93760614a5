// IWICFormatConverter: reads the source as RGBA and writes the pixels in the target format.
#include <new>

#include "wic/bitmap_source.h"
#include "wic/transforms.h"

namespace platform::wic {
namespace {

class FormatConverter final : public BitmapSource<IWICFormatConverter> {
public:
    HRESULT STDMETHODCALLTYPE Initialize(IWICBitmapSource* pISource, REFWICPixelFormatGUID dstFormat,
                                         WICBitmapDitherType, IWICPalette*, double, WICBitmapPaletteType) override {
        if (pISource == nullptr) return E_INVALIDARG;
        if (source) return WINCODEC_ERR_WRONGSTATE;
        GUID sourceFormat;
        const HRESULT result = pISource->GetPixelFormat(&sourceFormat);
        if (FAILED(result)) return result;
        BOOL convertible = FALSE;
        CanConvert(sourceFormat, dstFormat, &convertible);
        if (!convertible) return WINCODEC_ERR_UNSUPPORTEDOPERATION;
        source = ComRef<IWICBitmapSource>::share(pISource);
        target = dstFormat;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CanConvert(REFWICPixelFormatGUID srcPixelFormat, REFWICPixelFormatGUID dstPixelFormat,
                                         BOOL* pfCanConvert) override {
        if (pfCanConvert == nullptr) return E_INVALIDARG;
        *pfCanConvert = findPixelFormat(srcPixelFormat) && findPixelFormat(dstPixelFormat) ? TRUE : FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSize(UINT* puiWidth, UINT* puiHeight) override {
        if (puiWidth == nullptr || puiHeight == nullptr) return E_INVALIDARG;
        if (!source) return WINCODEC_ERR_NOTINITIALIZED;
        return source->GetSize(puiWidth, puiHeight);
    }
    HRESULT STDMETHODCALLTYPE GetPixelFormat(WICPixelFormatGUID* pPixelFormat) override {
        if (pPixelFormat == nullptr) return E_INVALIDARG;
        if (!source) return WINCODEC_ERR_NOTINITIALIZED;
        *pPixelFormat = target;
        return S_OK;
    }

private:
    bool ready() const override { return static_cast<bool>(source); }
    HRESULT rgbaRows(const WICRect& rect, std::vector<std::uint8_t>& rgba) override {
        return readRgba(source.get(), rect, rgba);
    }

    ComRef<IWICBitmapSource> source;
    GUID target{};
};

}  // namespace

HRESULT createFormatConverter(IWICFormatConverter** converter) {
    *converter = new (std::nothrow) FormatConverter;
    return *converter ? S_OK : E_OUTOFMEMORY;
}

}  // namespace platform::wic
