#include "win32/kernel/file_sharing.h"

#include <mutex>
#include <unordered_map>

#include <fileapi.h>

namespace platform::win32 {
namespace {

struct Open {
    FileIdentity file;
    FileRights rights;
    DWORD shareMode;
};

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::uint64_t, Open> opens;
    std::uint64_t next = 1;
};

Registry& registry() {
    static Registry* instance = new Registry;  // outlives static destructors that close files
    return *instance;
}

bool usesData(FileRights rights) { return rights.read || rights.write || rights.remove; }

// Opens for attributes alone take no part in sharing, either way.
bool conflicts(const Open& earlier, FileRights wanted, DWORD shareMode) {
    if (!usesData(earlier.rights) || !usesData(wanted)) return false;
    const auto denied = [](FileRights rights, DWORD share) {
        return (rights.read && !(share & FILE_SHARE_READ)) || (rights.write && !(share & FILE_SHARE_WRITE)) ||
               (rights.remove && !(share & FILE_SHARE_DELETE));
    };
    return denied(wanted, earlier.shareMode) || denied(earlier.rights, shareMode);
}

}  // namespace

FileRights rightsOf(DWORD desiredAccess) {
    FileRights rights;
    rights.read = (desiredAccess & (GENERIC_READ | GENERIC_ALL | GENERIC_EXECUTE | FILE_READ_DATA | FILE_EXECUTE)) != 0;
    rights.write = (desiredAccess & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA)) != 0;
    rights.remove = (desiredAccess & (GENERIC_ALL | DELETE)) != 0;
    return rights;
}

SharingClaim& SharingClaim::operator=(SharingClaim&& other) noexcept {
    if (this != &other) {
        SharingClaim released(std::move(*this));
        id = other.id;
        other.id = 0;
    }
    return *this;
}

SharingClaim::~SharingClaim() {
    if (id == 0) return;
    Registry& opens = registry();
    const std::lock_guard<std::mutex> lock(opens.mutex);
    opens.opens.erase(id);
}

std::optional<SharingClaim> claimSharing(const FileIdentity& file, FileRights wanted, DWORD shareMode) {
    Registry& opens = registry();
    const std::lock_guard<std::mutex> lock(opens.mutex);
    for (const auto& [id, open] : opens.opens) {
        if (open.file == file && conflicts(open, wanted, shareMode)) return std::nullopt;
    }
    const std::uint64_t id = opens.next++;
    opens.opens.emplace(id, Open{file, wanted, shareMode});
    return SharingClaim(id);
}

bool sharesDeletion(const FileIdentity& file) {
    Registry& opens = registry();
    const std::lock_guard<std::mutex> lock(opens.mutex);
    for (const auto& [id, open] : opens.opens) {
        if (open.file == file && usesData(open.rights) && !(open.shareMode & FILE_SHARE_DELETE)) return false;
    }
    return true;
}

}  // namespace platform::win32
