#include "wic/wic_stream.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "common/com_object.h"
#include "common/wide_string.h"
#include "textures/file_bytes.h"
#include "wic/bitmap_decoder.h"

namespace platform::wic {
namespace {

class WicStream final : public ComObject<IWICStream, IStream, ISequentialStream> {
public:
    HRESULT STDMETHODCALLTYPE InitializeFromIStream(IStream* pIStream) override {
        if (pIStream == nullptr) return E_INVALIDARG;
        if (initialised) return WINCODEC_ERR_WRONGSTATE;
        const HRESULT result = readWholeStream(pIStream, owned);
        return FAILED(result) ? result : adopt();
    }
    HRESULT STDMETHODCALLTYPE InitializeFromFilename(LPCWSTR wzFileName, DWORD dwDesiredAccess) override {
        if (wzFileName == nullptr) return E_INVALIDARG;
        if (initialised) return WINCODEC_ERR_WRONGSTATE;
        // Streams over files read them; writing to a file is not offered.
        if (dwDesiredAccess & GENERIC_WRITE) return STG_E_ACCESSDENIED;
        const HRESULT result = readFileBytes(utf8FromWide(wzFileName).c_str(), owned);
        return FAILED(result) ? result : adopt();
    }
    HRESULT STDMETHODCALLTYPE InitializeFromMemory(BYTE* pbBuffer, DWORD cbBufferSize) override {
        if (pbBuffer == nullptr) return E_INVALIDARG;
        if (initialised) return WINCODEC_ERR_WRONGSTATE;
        bytes = pbBuffer;
        size = cbBufferSize;
        writable = true;
        initialised = true;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE InitializeFromIStreamRegion(IStream* pIStream, ULARGE_INTEGER ulOffset,
                                                          ULARGE_INTEGER ulMaxSize) override {
        if (pIStream == nullptr) return E_INVALIDARG;
        if (initialised) return WINCODEC_ERR_WRONGSTATE;
        LARGE_INTEGER offset;
        offset.QuadPart = static_cast<LONGLONG>(ulOffset.QuadPart);
        HRESULT result = pIStream->Seek(offset, STREAM_SEEK_SET, nullptr);
        if (SUCCEEDED(result)) result = readWholeStream(pIStream, owned);
        if (FAILED(result)) return result;
        if (owned.size() > ulMaxSize.QuadPart) owned.resize(std::size_t(ulMaxSize.QuadPart));
        return adopt();
    }

    HRESULT STDMETHODCALLTYPE Read(void* pv, ULONG cb, ULONG* pcbRead) override {
        if (pcbRead) *pcbRead = 0;
        if (!initialised) return WINCODEC_ERR_NOTINITIALIZED;
        if (pv == nullptr) return STG_E_INVALIDPOINTER;
        const std::size_t available = position < size ? std::size_t(size - position) : 0;
        const std::size_t count = std::min<std::size_t>(cb, available);
        if (count) std::memcpy(pv, bytes + position, count);
        position += count;
        if (pcbRead) *pcbRead = ULONG(count);
        return count < cb ? S_FALSE : S_OK;
    }
    HRESULT STDMETHODCALLTYPE Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
        if (pcbWritten) *pcbWritten = 0;
        if (!initialised) return WINCODEC_ERR_NOTINITIALIZED;
        if (!writable) return STG_E_ACCESSDENIED;
        if (pv == nullptr) return STG_E_INVALIDPOINTER;
        // A memory stream cannot grow past its buffer.
        if (position > size || cb > size - position) return STG_E_MEDIUMFULL;
        std::memcpy(bytes + position, pv, cb);
        position += cb;
        if (pcbWritten) *pcbWritten = cb;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override {
        if (!initialised) return WINCODEC_ERR_NOTINITIALIZED;
        long long base = 0;
        switch (dwOrigin) {
            case STREAM_SEEK_SET: base = 0; break;
            case STREAM_SEEK_CUR: base = static_cast<long long>(position); break;
            case STREAM_SEEK_END: base = static_cast<long long>(size); break;
            default: return STG_E_INVALIDFUNCTION;
        }
        // Seeking before the start fails; seeking past the end is allowed, and reads there end.
        if ((dlibMove.QuadPart < 0 && -dlibMove.QuadPart > base) ||
            (dlibMove.QuadPart > 0 && dlibMove.QuadPart > (1LL << 62) - base))
            return STG_E_INVALIDFUNCTION;
        position = static_cast<unsigned long long>(base + dlibMove.QuadPart);
        if (plibNewPosition) plibNewPosition->QuadPart = position;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                                     ULARGE_INTEGER* pcbWritten) override {
        if (!initialised) return WINCODEC_ERR_NOTINITIALIZED;
        if (pstm == nullptr) return STG_E_INVALIDPOINTER;
        const unsigned long long available = position < size ? size - position : 0;
        const ULONG count = ULONG(std::min<unsigned long long>({cb.QuadPart, available, 0xFFFFFFFFull}));
        ULONG written = 0;
        const HRESULT result = count ? pstm->Write(bytes + position, count, &written) : S_OK;
        position += count;
        if (pcbRead) pcbRead->QuadPart = count;
        if (pcbWritten) pcbWritten->QuadPart = written;
        return result;
    }
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* pstatstg, DWORD) override {
        if (pstatstg == nullptr) return STG_E_INVALIDPOINTER;
        if (!initialised) return WINCODEC_ERR_NOTINITIALIZED;
        std::memset(pstatstg, 0, sizeof *pstatstg);
        pstatstg->type = STGTY_STREAM;
        pstatstg->cbSize.QuadPart = size;
        pstatstg->grfMode = writable ? STGM_READWRITE : STGM_READ;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IStream** ppstm) override {
        if (ppstm != nullptr) *ppstm = nullptr;
        return E_NOTIMPL;
    }

private:
    HRESULT adopt() {
        bytes = owned.data();
        size = owned.size();
        writable = false;
        initialised = true;
        return S_OK;
    }

    std::vector<std::uint8_t> owned;
    BYTE* bytes = nullptr;
    unsigned long long size = 0;
    unsigned long long position = 0;
    bool writable = false;
    bool initialised = false;
};

}  // namespace

HRESULT createStream(IWICStream** stream) {
    *stream = new (std::nothrow) WicStream;
    return *stream ? S_OK : E_OUTOFMEMORY;
}

}  // namespace platform::wic
