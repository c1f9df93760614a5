// IWICBitmap over pixels the bitmap owns: a copy of the program's memory (CreateBitmapFromMemory)
// or a zeroed image (CreateBitmap), in any format the layer converts. Locks hand out the pixels
// in place; a write lock excludes every other lock, as the imaging component documents.
#include <cstring>
#include <new>
#include <vector>

#include "wic/bitmap_source.h"
#include "wic/memory_bitmap.h"

namespace platform::wic {
namespace {

class MemoryBitmap;

class BitmapLock final : public ComObject<IWICBitmapLock> {
public:
    BitmapLock(MemoryBitmap& bitmap, const WICRect& rect, bool writes);
    ~BitmapLock() override;

    HRESULT STDMETHODCALLTYPE GetSize(UINT* puiWidth, UINT* puiHeight) override {
        if (puiWidth == nullptr || puiHeight == nullptr) return E_INVALIDARG;
        *puiWidth = UINT(rect.Width);
        *puiHeight = UINT(rect.Height);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetStride(UINT* pcbStride) override;
    HRESULT STDMETHODCALLTYPE GetDataPointer(UINT* pcbBufferSize, BYTE** ppbData) override;
    HRESULT STDMETHODCALLTYPE GetPixelFormat(WICPixelFormatGUID* pPixelFormat) override;

private:
    ComRef<IWICBitmap> owner;
    MemoryBitmap& bitmap;
    WICRect rect;
    bool writes;
};

class MemoryBitmap final : public BitmapSource<IWICBitmap> {
public:
    MemoryBitmap(UINT width, UINT height, const PixelFormat& format, std::vector<std::uint8_t> pixels)
        : width(width), height(height), format(format), stride(width * (format.bitsPerPixel / 8)),
          pixels(std::move(pixels)) {}

    HRESULT STDMETHODCALLTYPE GetSize(UINT* puiWidth, UINT* puiHeight) override {
        if (puiWidth == nullptr || puiHeight == nullptr) return E_INVALIDARG;
        *puiWidth = width;
        *puiHeight = height;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPixelFormat(WICPixelFormatGUID* pPixelFormat) override {
        if (pPixelFormat == nullptr) return E_INVALIDARG;
        *pPixelFormat = *format.guid;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Lock(const WICRect* prcLock, DWORD flags, IWICBitmapLock** ppILock) override {
        if (ppILock == nullptr) return E_INVALIDARG;
        *ppILock = nullptr;
        if ((flags & (WICBitmapLockRead | WICBitmapLockWrite)) == 0 ||
            (flags & ~DWORD(WICBitmapLockRead | WICBitmapLockWrite)))
            return E_INVALIDARG;
        const WICRect whole{0, 0, INT(width), INT(height)};
        const WICRect rect = prcLock ? *prcLock : whole;
        if (rect.X < 0 || rect.Y < 0 || rect.Width <= 0 || rect.Height <= 0 || UINT(rect.X) > width ||
            UINT(rect.Width) > width - UINT(rect.X) || UINT(rect.Y) > height ||
            UINT(rect.Height) > height - UINT(rect.Y))
            return E_INVALIDARG;
        const bool writes = (flags & WICBitmapLockWrite) != 0;
        if (writeLocked || (writes && readLocks > 0)) return WINCODEC_ERR_ALREADYLOCKED;
        *ppILock = new (std::nothrow) BitmapLock(*this, rect, writes);
        return *ppILock ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE SetPalette(IWICPalette*) override { return WINCODEC_ERR_UNSUPPORTEDOPERATION; }
    HRESULT STDMETHODCALLTYPE SetResolution(double dpiX, double dpiY) override {
        return dpiX > 0 && dpiY > 0 ? S_OK : E_INVALIDARG;
    }

    void lock(bool writes) { writes ? void(writeLocked = true) : void(++readLocks); }
    void unlock(bool writes) { writes ? void(writeLocked = false) : void(--readLocks); }
    UINT rowStride() const { return stride; }
    const PixelFormat& pixelFormat() const { return format; }
    BYTE* at(const WICRect& rect) {
        return pixels.data() + std::size_t(rect.Y) * stride + std::size_t(rect.X) * (format.bitsPerPixel / 8);
    }
    std::size_t bytesFrom(const WICRect& rect) const {
        return std::size_t(rect.Height - 1) * stride + std::size_t(rect.Width) * (format.bitsPerPixel / 8);
    }

private:
    bool ready() const override { return true; }
    HRESULT rgbaRows(const WICRect& rect, std::vector<std::uint8_t>& rgba) override {
        try {
            rgba.resize(std::size_t(rect.Width) * rect.Height * 4);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        for (INT row = 0; row < rect.Height; ++row) {
            const WICRect line{rect.X, rect.Y + row, rect.Width, 1};
            toRgba(format, at(line), std::size_t(rect.Width), rgba.data() + std::size_t(row) * rect.Width * 4);
        }
        return S_OK;
    }

    UINT width;
    UINT height;
    const PixelFormat& format;
    UINT stride;
    std::vector<std::uint8_t> pixels;
    int readLocks = 0;
    bool writeLocked = false;
};

BitmapLock::BitmapLock(MemoryBitmap& bitmap, const WICRect& rect, bool writes)
    : owner(ComRef<IWICBitmap>::share(&bitmap)), bitmap(bitmap), rect(rect), writes(writes) {
    bitmap.lock(writes);
}
BitmapLock::~BitmapLock() { bitmap.unlock(writes); }
HRESULT BitmapLock::GetStride(UINT* pcbStride) {
    if (pcbStride == nullptr) return E_INVALIDARG;
    *pcbStride = bitmap.rowStride();
    return S_OK;
}
HRESULT BitmapLock::GetDataPointer(UINT* pcbBufferSize, BYTE** ppbData) {
    if (pcbBufferSize == nullptr || ppbData == nullptr) return E_INVALIDARG;
    *ppbData = bitmap.at(rect);
    *pcbBufferSize = UINT(bitmap.bytesFrom(rect));
    return S_OK;
}
HRESULT BitmapLock::GetPixelFormat(WICPixelFormatGUID* pPixelFormat) { return bitmap.GetPixelFormat(pPixelFormat); }

}  // namespace

HRESULT createMemoryBitmap(UINT width, UINT height, REFWICPixelFormatGUID pixelFormat, UINT stride, UINT bufferSize,
                           const BYTE* pixels, IWICBitmap** bitmap) {
    if (bitmap == nullptr) return E_INVALIDARG;
    *bitmap = nullptr;
    if (width == 0 || height == 0) return E_INVALIDARG;
    const PixelFormat* format = findPixelFormat(pixelFormat);
    if (format == nullptr) return WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
    const std::uint64_t row = std::uint64_t(width) * (format->bitsPerPixel / 8);
    if (row * height > 0xFFFFFFFFull) return E_OUTOFMEMORY;
    if (pixels != nullptr && (stride < row || std::uint64_t(stride) * (height - 1) + row > bufferSize))
        return E_INVALIDARG;
    std::vector<std::uint8_t> copy;
    try {
        copy.resize(std::size_t(row * height));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    if (pixels != nullptr)
        for (UINT y = 0; y < height; ++y)
            std::memcpy(copy.data() + std::size_t(y) * row, pixels + std::size_t(y) * stride, std::size_t(row));
    *bitmap = new (std::nothrow) MemoryBitmap(width, height, *format, std::move(copy));
    return *bitmap ? S_OK : E_OUTOFMEMORY;
}

}  // namespace platform::wic
