// Windows share modes among the files this process holds open. An open names the access it
// wants and the access it lets later opens have; an open that wants what an earlier one does not
// share, or shares less than an earlier one uses, fails with ERROR_SHARING_VIOLATION. POSIX has
// no such locks between processes, so other processes are not bound.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>

#include <windows.h>

namespace platform::win32 {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
};

struct FileRights {
    bool read = false;
    bool write = false;
    bool remove = false;
};
FileRights rightsOf(DWORD desiredAccess);

// An open's place among the file's opens; leaving it when destroyed.
class SharingClaim {
public:
    SharingClaim() = default;
    SharingClaim(SharingClaim&& other) noexcept : id(other.id) { other.id = 0; }
    SharingClaim& operator=(SharingClaim&& other) noexcept;
    ~SharingClaim();

private:
    friend std::optional<SharingClaim> claimSharing(const FileIdentity&, FileRights, DWORD);
    explicit SharingClaim(std::uint64_t id) : id(id) {}
    std::uint64_t id = 0;
};

// The claim of a new open, or nothing when it conflicts with the file's current opens.
std::optional<SharingClaim> claimSharing(const FileIdentity& file, FileRights wanted, DWORD shareMode);

// Whether every current open of the file lets it be deleted or renamed.
bool sharesDeletion(const FileIdentity& file);

}  // namespace platform::win32
