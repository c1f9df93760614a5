// File mappings: CreateFileMapping over a file handle or over memory of the mapping's own (a
// memfd, for INVALID_HANDLE_VALUE), views made with mmap, and names shared within the process.
// A view holds its mapping, so closing the mapping's handle leaves the views usable, as on
// Windows; views start at multiples of the allocation granularity and stay within the mapping.
#include <windows.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <string>

#include "common/wide_string.h"
#include "win32/kernel/file_object.h"
#include "win32/kernel/handle_table.h"

namespace platform::win32 {
namespace {

constexpr unsigned long long allocationGranularity = 65536;

class FileMapping : public KernelObject {
public:
    FileMapping(int descriptor, unsigned long long size, bool writable, bool copyOnWrite, std::wstring name)
        : descriptor(descriptor), size(size), writable(writable), copyOnWrite(copyOnWrite), name(std::move(name)) {}
    ~FileMapping() override;

    const int descriptor;
    const unsigned long long size;
    const bool writable;     // PAGE_READWRITE: views may write through to the file
    const bool copyOnWrite;  // PAGE_WRITECOPY: views may write to copies of their own
    const std::wstring name;
};

struct View {
    size_t length;
    std::shared_ptr<FileMapping> mapping;
};

std::mutex& mappingsLock() {
    static std::mutex lock;
    return lock;
}

std::map<std::wstring, std::weak_ptr<FileMapping>>& namedMappings() {
    static std::map<std::wstring, std::weak_ptr<FileMapping>> named;
    return named;
}

std::map<const void*, View>& views() {
    static std::map<const void*, View> mapped;
    return mapped;
}

FileMapping::~FileMapping() {
    close(descriptor);
    if (name.empty()) return;
    std::lock_guard<std::mutex> guard(mappingsLock());
    const auto entry = namedMappings().find(name);
    if (entry != namedMappings().end() && entry->second.expired()) namedMappings().erase(entry);
}

template <typename Result>
Result failWith(DWORD error, Result result) {
    SetLastError(error);
    return result;
}

// The view that holds an address, if any.
std::map<const void*, View>::iterator viewHolding(const void* address) {
    auto& mapped = views();
    auto after = mapped.upper_bound(address);
    if (after == mapped.begin()) return mapped.end();
    auto candidate = std::prev(after);
    const auto* base = static_cast<const char*>(candidate->first);
    const auto* at = static_cast<const char*>(address);
    return at < base + candidate->second.length ? candidate : mapped.end();
}

}  // namespace
}  // namespace platform::win32

using namespace platform::win32;

HANDLE WINAPI CreateFileMappingW(HANDLE file, LPSECURITY_ATTRIBUTES, DWORD protect, DWORD maximumSizeHigh,
                                 DWORD maximumSizeLow, LPCWSTR name) {
    const DWORD protection = protect & 0xFF;
    const bool writable = protection == PAGE_READWRITE || protection == PAGE_EXECUTE_READWRITE;
    const bool copyOnWrite = protection == PAGE_WRITECOPY || protection == PAGE_EXECUTE_WRITECOPY;
    if (!writable && !copyOnWrite && protection != PAGE_READONLY && protection != PAGE_EXECUTE_READ) {
        return failWith<HANDLE>(ERROR_INVALID_PARAMETER, nullptr);
    }
    const std::wstring mappingName = name != nullptr ? name : L"";
    // Names live in the session's or the global namespace; past that prefix they hold no '\'.
    std::wstring local = mappingName;
    for (const wchar_t* prefix : {L"Global\\", L"Local\\"}) {
        if (local.rfind(prefix, 0) == 0) local.erase(0, std::wcslen(prefix));
    }
    if (local.find(L'\\') != std::wstring::npos) return failWith<HANDLE>(ERROR_PATH_NOT_FOUND, nullptr);
    if (!mappingName.empty()) {
        std::lock_guard<std::mutex> guard(mappingsLock());
        const auto existing = namedMappings().find(mappingName);
        if (existing != namedMappings().end()) {
            if (auto mapping = existing->second.lock()) {
                HANDLE handle = insertHandle(mapping);
                SetLastError(ERROR_ALREADY_EXISTS);
                return handle;
            }
        }
    }

    const unsigned long long requested = (static_cast<unsigned long long>(maximumSizeHigh) << 32) | maximumSizeLow;
    int descriptor = -1;
    unsigned long long size = requested;
    if (file == INVALID_HANDLE_VALUE) {
        // Memory of the mapping's own, zero-filled, of the size asked for.
        if (requested == 0) return failWith<HANDLE>(ERROR_INVALID_PARAMETER, nullptr);
        descriptor = memfd_create("file-mapping", MFD_CLOEXEC);
        if (descriptor < 0 || requested > static_cast<unsigned long long>(INT64_MAX) ||
            ftruncate(descriptor, static_cast<off_t>(requested)) != 0) {
            if (descriptor >= 0) close(descriptor);
            return failWith<HANDLE>(ERROR_NOT_ENOUGH_MEMORY, nullptr);
        }
    } else {
        const std::shared_ptr<FileObject> opened = objectOf<FileObject>(file);
        if (!opened) return nullptr;
        if (!opened->rights.read || (writable && !opened->rights.write)) {
            return failWith<HANDLE>(ERROR_ACCESS_DENIED, nullptr);
        }
        struct stat status{};
        if (fstat(opened->descriptor, &status) != 0) return failWith<HANDLE>(ERROR_INVALID_HANDLE, nullptr);
        const auto fileSize = static_cast<unsigned long long>(status.st_size);
        if (requested == 0) {
            if (fileSize == 0) return failWith<HANDLE>(ERROR_FILE_INVALID, nullptr);
            size = fileSize;
        } else if (requested > fileSize) {
            // A writable mapping larger than its file extends the file; a read-only one cannot.
            if (!writable) return failWith<HANDLE>(ERROR_NOT_ENOUGH_MEMORY, nullptr);
            if (requested > static_cast<unsigned long long>(INT64_MAX) ||
                ftruncate(opened->descriptor, static_cast<off_t>(requested)) != 0) {
                return failWith<HANDLE>(ERROR_DISK_FULL, nullptr);
            }
        }
        descriptor = fcntl(opened->descriptor, F_DUPFD_CLOEXEC, 0);
        if (descriptor < 0) return failWith<HANDLE>(ERROR_TOO_MANY_OPEN_FILES, nullptr);
    }

    auto mapping = std::make_shared<FileMapping>(descriptor, size, writable, copyOnWrite, mappingName);
    if (!mappingName.empty()) {
        std::lock_guard<std::mutex> guard(mappingsLock());
        namedMappings()[mappingName] = mapping;
    }
    HANDLE handle = insertHandle(mapping);
    SetLastError(ERROR_SUCCESS);
    return handle;
}

HANDLE WINAPI CreateFileMappingA(HANDLE file, LPSECURITY_ATTRIBUTES attributes, DWORD protect, DWORD maximumSizeHigh,
                                 DWORD maximumSizeLow, LPCSTR name) {
    const std::wstring wideName = name != nullptr ? platform::wideFromUtf8(name) : std::wstring();
    return CreateFileMappingW(file, attributes, protect, maximumSizeHigh, maximumSizeLow,
                              name != nullptr ? wideName.c_str() : nullptr);
}

HANDLE WINAPI OpenFileMappingW(DWORD, BOOL, LPCWSTR name) {
    if (name == nullptr) return failWith<HANDLE>(ERROR_INVALID_PARAMETER, nullptr);
    std::lock_guard<std::mutex> guard(mappingsLock());
    const auto existing = namedMappings().find(name);
    if (existing == namedMappings().end()) return failWith<HANDLE>(ERROR_FILE_NOT_FOUND, nullptr);
    auto mapping = existing->second.lock();
    if (!mapping) return failWith<HANDLE>(ERROR_FILE_NOT_FOUND, nullptr);
    return insertHandle(mapping);
}

LPVOID WINAPI MapViewOfFile(HANDLE handle, DWORD desiredAccess, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes) {
    const std::shared_ptr<FileMapping> mapping = objectOf<FileMapping>(handle);
    if (!mapping) return nullptr;
    const bool copy = (desiredAccess & FILE_MAP_COPY) != 0 && (desiredAccess & FILE_MAP_ALL_ACCESS) != FILE_MAP_ALL_ACCESS;
    const bool write = (desiredAccess & FILE_MAP_WRITE) != 0 && !copy;
    if ((write && !mapping->writable) || (mapping->copyOnWrite && write)) {
        return failWith<LPVOID>(ERROR_ACCESS_DENIED, nullptr);
    }
    const unsigned long long offset = (static_cast<unsigned long long>(offsetHigh) << 32) | offsetLow;
    if (offset % allocationGranularity != 0) return failWith<LPVOID>(ERROR_MAPPED_ALIGNMENT, nullptr);
    if (offset >= mapping->size) return failWith<LPVOID>(ERROR_ACCESS_DENIED, nullptr);
    const unsigned long long available = mapping->size - offset;
    if (bytes > available) return failWith<LPVOID>(ERROR_ACCESS_DENIED, nullptr);
    const unsigned long long length = bytes != 0 ? bytes : available;
    if (length > SIZE_MAX) return failWith<LPVOID>(ERROR_NOT_ENOUGH_MEMORY, nullptr);

    int protection = PROT_READ;
    if (write || copy) protection |= PROT_WRITE;
    if (desiredAccess & FILE_MAP_EXECUTE) protection |= PROT_EXEC;
    void* base = mmap(nullptr, size_t(length), protection, copy ? MAP_PRIVATE : MAP_SHARED, mapping->descriptor,
                      static_cast<off_t>(offset));
    if (base == MAP_FAILED) return failWith<LPVOID>(ERROR_NOT_ENOUGH_MEMORY, nullptr);
    std::lock_guard<std::mutex> guard(mappingsLock());
    views()[base] = View{size_t(length), mapping};
    return base;
}

BOOL WINAPI UnmapViewOfFile(LPCVOID baseAddress) {
    std::shared_ptr<FileMapping> released;  // destroyed after the lock is let go
    {
        std::lock_guard<std::mutex> guard(mappingsLock());
        const auto view = views().find(baseAddress);
        if (view == views().end()) return failWith<BOOL>(ERROR_INVALID_ADDRESS, FALSE);
        munmap(const_cast<void*>(baseAddress), view->second.length);
        released = std::move(view->second.mapping);
        views().erase(view);
    }
    return TRUE;
}

BOOL WINAPI FlushViewOfFile(LPCVOID baseAddress, SIZE_T bytes) {
    std::lock_guard<std::mutex> guard(mappingsLock());
    const auto view = viewHolding(baseAddress);
    if (view == views().end()) return failWith<BOOL>(ERROR_INVALID_ADDRESS, FALSE);
    const auto* base = static_cast<const char*>(view->first);
    const auto* start = static_cast<const char*>(baseAddress);
    const size_t pageSize = size_t(sysconf(_SC_PAGESIZE));
    const size_t startOffset = size_t(start - base) / pageSize * pageSize;
    const size_t remaining = view->second.length - startOffset;
    const size_t length = bytes == 0 ? remaining : std::min(remaining, size_t(start - base) - startOffset + bytes);
    return msync(const_cast<char*>(base) + startOffset, length, MS_SYNC) == 0 ? TRUE
                                                                              : failWith<BOOL>(ERROR_INVALID_ADDRESS, FALSE);
}
