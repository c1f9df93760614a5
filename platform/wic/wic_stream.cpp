#include "wic/wic_stream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "common/com_object.h"
#include "common/wide_string.h"
#include "common/windows_path.h"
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
        if (dwDesiredAccess & GENERIC_WRITE) return createFile(wzFileName);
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
        if (file) return STG_E_ACCESSDENIED;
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
        if (pv == nullptr) return STG_E_INVALIDPOINTER;
        if (file) return writeFile(pv, cb, pcbWritten);
        if (!writable) return STG_E_ACCESSDENIED;
        // A memory stream cannot grow past its buffer.
        if (position > size || cb > size - position) return STG_E_MEDIUMFULL;
        std::memcpy(bytes + position, pv, cb);
        position += cb;
        if (pcbWritten) *pcbWritten = cb;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override {
        if (!initialised) return WINCODEC_ERR_NOTINITIALIZED;
        if (file) size = std::max<unsigned long long>(size, position);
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
        if (file && std::fseek(file.get(), static_cast<long>(position), SEEK_SET) != 0) return STG_E_INVALIDFUNCTION;
        if (plibNewPosition) plibNewPosition->QuadPart = position;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                                     ULARGE_INTEGER* pcbWritten) override {
        if (!initialised) return WINCODEC_ERR_NOTINITIALIZED;
        if (file) return STG_E_ACCESSDENIED;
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
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override {
        return file && std::fflush(file.get()) != 0 ? STG_E_MEDIUMFULL : S_OK;
    }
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
        pstatstg->cbSize.QuadPart = file ? std::max(size, position) : size;
        pstatstg->grfMode = file ? STGM_WRITE : writable ? STGM_READWRITE : STGM_READ;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IStream** ppstm) override {
        if (ppstm != nullptr) *ppstm = nullptr;
        return E_NOTIMPL;
    }

private:
    // A stream opened for writing creates the file, or empties the one there, and writes through
    // to it; it cannot be read back.
    HRESULT createFile(LPCWSTR name) {
        const ResolvedPath path = resolveWindowsPath(name);
        if (path.found == ResolvedPath::Found::NotEvenDirectory) return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
        file.reset(std::fopen(path.hostPath.c_str(), "wb"));
        if (!file) return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
        initialised = true;
        return S_OK;
    }
    HRESULT writeFile(const void* pv, ULONG cb, ULONG* pcbWritten) {
        const std::size_t written = std::fwrite(pv, 1, cb, file.get());
        position += written;
        if (pcbWritten) *pcbWritten = ULONG(written);
        return written == cb ? S_OK : STG_E_MEDIUMFULL;
    }

    struct FileCloser {
        void operator()(std::FILE* open) const { std::fclose(open); }
    };

    HRESULT adopt() {
        bytes = owned.data();
        size = owned.size();
        writable = false;
        initialised = true;
        return S_OK;
    }

    std::vector<std::uint8_t> owned;
    std::unique_ptr<std::FILE, FileCloser> file;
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
