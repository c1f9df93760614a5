// What every bitmap source of the imaging component shares: 96 dots per inch, no palette, and
// CopyPixels checked once for all of them before a source writes its rows.
#pragma once

#include <wincodec.h>

#include <cstdint>
#include <vector>

#include "common/com_object.h"
#include "wic/pixel_formats.h"

namespace platform::wic {

// Reads a rectangle of any source whose format the layer knows as RGBA rows, tightly packed.
HRESULT readRgba(IWICBitmapSource* source, const WICRect& rect, std::vector<std::uint8_t>& rgba);

template <typename Interface, typename... Bases>
class BitmapSource : public ComObject<Interface, Bases..., IWICBitmapSource> {
public:
    HRESULT STDMETHODCALLTYPE GetResolution(double* pDpiX, double* pDpiY) override {
        if (pDpiX == nullptr || pDpiY == nullptr) return E_INVALIDARG;
        if (!ready()) return WINCODEC_ERR_NOTINITIALIZED;
        *pDpiX = 96.0;
        *pDpiY = 96.0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CopyPalette(IWICPalette*) override { return WINCODEC_ERR_PALETTEUNAVAILABLE; }
    HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect* prc, UINT cbStride, UINT cbBufferSize,
                                         BYTE* pbBuffer) override {
        if (!ready()) return WINCODEC_ERR_NOTINITIALIZED;
        UINT width = 0;
        UINT height = 0;
        GUID format;
        this->GetSize(&width, &height);
        this->GetPixelFormat(&format);
        const PixelFormat* layout = findPixelFormat(format);
        if (layout == nullptr) return WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
        WICRect rect;
        const HRESULT checked = checkCopy(width, height, layout->bitsPerPixel, prc, cbStride, cbBufferSize, pbBuffer,
                                          rect);
        if (FAILED(checked) || rect.Width == 0 || rect.Height == 0) return checked;
        std::vector<std::uint8_t> rgba;
        const HRESULT produced = rgbaRows(rect, rgba);
        if (FAILED(produced)) return produced;
        for (INT row = 0; row < rect.Height; ++row)
            fromRgba(*layout, rgba.data() + std::size_t(row) * rect.Width * 4, std::size_t(rect.Width),
                     pbBuffer + std::size_t(row) * cbStride);
        return S_OK;
    }

protected:
    virtual bool ready() const = 0;
    // The rectangle's pixels as tightly packed RGBA rows; the rectangle is inside the image.
    virtual HRESULT rgbaRows(const WICRect& rect, std::vector<std::uint8_t>& rgba) = 0;
};

}  // namespace platform::wic
