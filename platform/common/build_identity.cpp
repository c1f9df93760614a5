#include "common/build_identity.h"

#include <elf.h>
#include <link.h>

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

struct Search {
    std::uintptr_t codeAddress = 0;
    std::string identity;
};

// The build-id note among the notes of one segment, if any.
std::string buildIdIn(const std::uint8_t* notes, std::size_t size) {
    std::size_t offset = 0;
    auto aligned = [](std::size_t n) { return (n + 3) & ~std::size_t(3); };
    while (size - offset >= sizeof(ElfW(Nhdr))) {
        ElfW(Nhdr) header;
        std::memcpy(&header, notes + offset, sizeof(header));
        const std::size_t name = offset + sizeof(header);
        const std::size_t descriptor = name + aligned(header.n_namesz);
        if (descriptor > size || header.n_descsz > size - descriptor) break;
        if (header.n_type == NT_GNU_BUILD_ID && header.n_namesz == 4 &&
            std::memcmp(notes + name, "GNU", 4) == 0) {
            static const char digits[] = "0123456789abcdef";
            std::string hex;
            for (std::size_t i = 0; i < header.n_descsz; ++i) {
                hex += digits[notes[descriptor + i] >> 4];
                hex += digits[notes[descriptor + i] & 15];
            }
            return hex;
        }
        offset = descriptor + aligned(header.n_descsz);
    }
    return {};
}

int visit(dl_phdr_info* info, std::size_t, void* data) {
    auto* search = static_cast<Search*>(data);
    bool holdsCode = false;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
        if (segment.p_type == PT_LOAD && search->codeAddress >= start && search->codeAddress - start < segment.p_memsz) {
            holdsCode = true;
        }
    }
    if (!holdsCode) return 0;
    for (int i = 0; i < info->dlpi_phnum && search->identity.empty(); ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_NOTE) continue;
        search->identity =
            buildIdIn(reinterpret_cast<const std::uint8_t*>(info->dlpi_addr + segment.p_vaddr), segment.p_memsz);
    }
    return 1;
}

}  // namespace

const std::string& buildIdentity() {
    static const std::string identity = [] {
        Search search;
        search.codeAddress = reinterpret_cast<std::uintptr_t>(&visit);
        dl_iterate_phdr(visit, &search);
        return search.identity;
    }();
    return identity;
}

}  // namespace platform
