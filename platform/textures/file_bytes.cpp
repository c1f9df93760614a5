#include "textures/file_bytes.h"

#include <cstdio>
#include <memory>
#include <new>

#include "common/windows_path.h"

namespace platform {

HRESULT readFileBytes(const char* path, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    if (!path) return E_INVALIDARG;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(resolveWindowsPath(path).hostPath.c_str(), "rb"),
                                                               std::fclose);
    if (!file) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    try {
        std::uint8_t chunk[65536];
        std::size_t count;
        while ((count = std::fread(chunk, 1, sizeof(chunk), file.get())) > 0) {
            bytes.insert(bytes.end(), chunk, chunk + count);
        }
    } catch (const std::bad_alloc&) {
        bytes.clear();
        return E_OUTOFMEMORY;
    }
    if (std::ferror(file.get())) {
        bytes.clear();
        return E_FAIL;
    }
    return S_OK;
}

}  // namespace platform
