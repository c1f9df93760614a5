#include "wic/bitmap_source.h"

#include <new>

namespace platform::wic {

HRESULT readRgba(IWICBitmapSource* source, const WICRect& rect, std::vector<std::uint8_t>& rgba) {
    GUID format;
    HRESULT result = source->GetPixelFormat(&format);
    if (FAILED(result)) return result;
    const PixelFormat* layout = findPixelFormat(format);
    if (layout == nullptr) return WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
    const std::size_t pixels = std::size_t(rect.Width) * std::size_t(rect.Height);
    const std::size_t stride = std::size_t(rect.Width) * (layout->bitsPerPixel / 8);
    if (stride * rect.Height > 0xFFFFFFFFull) return E_OUTOFMEMORY;
    try {
        std::vector<std::uint8_t> native(stride * rect.Height);
        result = source->CopyPixels(&rect, UINT(stride), UINT(native.size()), native.data());
        if (FAILED(result)) return result;
        rgba.resize(pixels * 4);
        toRgba(*layout, native.data(), pixels, rgba.data());
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

}  // namespace platform::wic
