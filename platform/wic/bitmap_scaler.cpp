// IWICBitmapScaler: resamples the source to a new size, keeping its pixel format. Nearest
// neighbour picks the source pixel under each target pixel's centre; linear interpolates
// between the four nearest centres (cubic modes interpolate linearly too); Fant averages the
// source area each target pixel covers when shrinking, and interpolates linearly when growing.
#include <algorithm>
#include <cmath>
#include <new>

#include "wic/bitmap_source.h"
#include "wic/transforms.h"

namespace platform::wic {
namespace {

// The largest image a scaler makes, that of a Direct3D 11 2D texture.
constexpr UINT kMaxScaledDimension = 16384;

class BitmapScaler final : public BitmapSource<IWICBitmapScaler> {
public:
    HRESULT STDMETHODCALLTYPE Initialize(IWICBitmapSource* pISource, UINT uiWidth, UINT uiHeight,
                                         WICBitmapInterpolationMode mode) override {
        if (pISource == nullptr || uiWidth == 0 || uiHeight == 0) return E_INVALIDARG;
        if (uiWidth > kMaxScaledDimension || uiHeight > kMaxScaledDimension) return WINCODEC_ERR_VALUEOUTOFRANGE;
        if (mode > WICBitmapInterpolationModeHighQualityCubic) return E_INVALIDARG;
        if (source) return WINCODEC_ERR_WRONGSTATE;
        GUID format;
        HRESULT result = pISource->GetPixelFormat(&format);
        if (FAILED(result)) return result;
        if (findPixelFormat(format) == nullptr) return WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
        result = pISource->GetSize(&sourceWidth, &sourceHeight);
        if (FAILED(result)) return result;
        if (sourceWidth == 0 || sourceHeight == 0) return WINCODEC_ERR_BADIMAGE;
        source = ComRef<IWICBitmapSource>::share(pISource);
        sourceFormat = format;
        width = uiWidth;
        height = uiHeight;
        interpolation = mode;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSize(UINT* puiWidth, UINT* puiHeight) override {
        if (puiWidth == nullptr || puiHeight == nullptr) return E_INVALIDARG;
        if (!source) return WINCODEC_ERR_NOTINITIALIZED;
        *puiWidth = width;
        *puiHeight = height;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPixelFormat(WICPixelFormatGUID* pPixelFormat) override {
        if (pPixelFormat == nullptr) return E_INVALIDARG;
        if (!source) return WINCODEC_ERR_NOTINITIALIZED;
        *pPixelFormat = sourceFormat;
        return S_OK;
    }

private:
    bool ready() const override { return static_cast<bool>(source); }

    const std::uint8_t* at(UINT x, UINT y) const { return pixels.data() + (std::size_t(y) * sourceWidth + x) * 4; }

    void nearest(double x, double y, std::uint8_t* out) const {
        const UINT sx = std::min(sourceWidth - 1, UINT(x));
        const UINT sy = std::min(sourceHeight - 1, UINT(y));
        std::copy_n(at(sx, sy), 4, out);
    }

    // x and y in source pixels; centres sit at half-pixel positions.
    void linear(double x, double y, std::uint8_t* out) const {
        const double fx = std::clamp(x - 0.5, 0.0, double(sourceWidth - 1));
        const double fy = std::clamp(y - 0.5, 0.0, double(sourceHeight - 1));
        const UINT x0 = UINT(fx), y0 = UINT(fy);
        const UINT x1 = std::min(x0 + 1, sourceWidth - 1), y1 = std::min(y0 + 1, sourceHeight - 1);
        const double tx = fx - x0, ty = fy - y0;
        for (int c = 0; c < 4; ++c) {
            const double top = at(x0, y0)[c] * (1 - tx) + at(x1, y0)[c] * tx;
            const double bottom = at(x0, y1)[c] * (1 - tx) + at(x1, y1)[c] * tx;
            out[c] = std::uint8_t(std::lround(top * (1 - ty) + bottom * ty));
        }
    }

    // The average of the source area [x0, x1) x [y0, y1), each pixel weighted by its coverage.
    void area(double x0, double y0, double x1, double y1, std::uint8_t* out) const {
        double sum[4] = {0, 0, 0, 0};
        double total = 0;
        for (UINT sy = UINT(y0); sy < sourceHeight && sy < y1; ++sy) {
            const double wy = std::min(y1, sy + 1.0) - std::max(y0, double(sy));
            for (UINT sx = UINT(x0); sx < sourceWidth && sx < x1; ++sx) {
                const double weight = wy * (std::min(x1, sx + 1.0) - std::max(x0, double(sx)));
                for (int c = 0; c < 4; ++c) sum[c] += at(sx, sy)[c] * weight;
                total += weight;
            }
        }
        for (int c = 0; c < 4; ++c) out[c] = std::uint8_t(std::lround(total > 0 ? sum[c] / total : 0));
    }

    HRESULT rgbaRows(const WICRect& rect, std::vector<std::uint8_t>& rgba) override {
        if (pixels.empty()) {
            const HRESULT read =
                readRgba(source.get(), WICRect{0, 0, INT(sourceWidth), INT(sourceHeight)}, pixels);
            if (FAILED(read)) return read;
        }
        try {
            rgba.resize(std::size_t(rect.Width) * rect.Height * 4);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        const double scaleX = double(sourceWidth) / width;
        const double scaleY = double(sourceHeight) / height;
        const bool shrinking = scaleX > 1.0 || scaleY > 1.0;
        std::uint8_t* out = rgba.data();
        for (INT row = 0; row < rect.Height; ++row) {
            const double y = (rect.Y + row + 0.5) * scaleY;
            for (INT column = 0; column < rect.Width; ++column, out += 4) {
                const double x = (rect.X + column + 0.5) * scaleX;
                if (interpolation == WICBitmapInterpolationModeNearestNeighbor) {
                    nearest(x, y, out);
                } else if (interpolation == WICBitmapInterpolationModeFant && shrinking) {
                    const double left = (rect.X + column) * scaleX, top = (rect.Y + row) * scaleY;
                    area(left, top, left + std::max(scaleX, 1.0), top + std::max(scaleY, 1.0), out);
                } else {
                    linear(x, y, out);
                }
            }
        }
        return S_OK;
    }

    ComRef<IWICBitmapSource> source;
    GUID sourceFormat{};
    UINT sourceWidth = 0, sourceHeight = 0;
    UINT width = 0, height = 0;
    WICBitmapInterpolationMode interpolation = WICBitmapInterpolationModeNearestNeighbor;
    std::vector<std::uint8_t> pixels;  // the source as RGBA, read at the first copy
};

}  // namespace

HRESULT createBitmapScaler(IWICBitmapScaler** scaler) {
    *scaler = new (std::nothrow) BitmapScaler;
    return *scaler ? S_OK : E_OUTOFMEMORY;
}

}  // namespace platform::wic
