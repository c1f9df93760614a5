// The machine as Windows describes it: processors from sysconf and the scheduler, cores,
// packages and caches from the kernel's processor topology in /sys.
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <windows.h>

#include "win32/text/system_errors.h"

namespace platform::win32 {
namespace {

constexpr int kMaskBits = 64;

int onlineProcessors() {
    const long count = ::sysconf(_SC_NPROCESSORS_ONLN);
    return static_cast<int>(std::clamp<long>(count, 1, kMaskBits));
}

ULONG_PTR firstProcessors(int count) { return count >= kMaskBits ? ~ULONG_PTR{0} : (ULONG_PTR{1} << count) - 1; }

std::string readLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

long readNumber(const std::string& path, long fallback) {
    const std::string line = readLine(path);
    try {
        return line.empty() ? fallback : std::stol(line);
    } catch (...) {
        return fallback;
    }
}

// "0-3,8,10-11" as a mask of the first 64 processors.
ULONG_PTR maskOfList(const std::string& list) {
    ULONG_PTR mask = 0;
    std::size_t start = 0;
    while (start < list.size()) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string range = list.substr(start, end - start);
        const std::size_t dash = range.find('-');
        try {
            const long first = std::stol(range.substr(0, dash));
            const long last = dash == std::string::npos ? first : std::stol(range.substr(dash + 1));
            for (long cpu = first; cpu <= last && cpu < kMaskBits; ++cpu) {
                if (cpu >= 0) mask |= ULONG_PTR{1} << cpu;
            }
        } catch (...) {
        }
        start = end + 1;
    }
    return mask;
}

// "32K", "1024K", "8M" in bytes.
DWORD sizeOf(const std::string& text) {
    if (text.empty()) return 0;
    DWORD value = 0;
    try {
        value = static_cast<DWORD>(std::stoul(text));
    } catch (...) {
        return 0;
    }
    switch (text.back()) {
    case 'K': return value * 1024u;
    case 'M': return value * 1024u * 1024u;
    default: return value;
    }
}

std::vector<SYSTEM_LOGICAL_PROCESSOR_INFORMATION> processorRecords() {
    const int processors = onlineProcessors();
    const std::string base = "/sys/devices/system/cpu/cpu";
    std::map<std::pair<long, long>, ULONG_PTR> cores;  // (package, core) -> processors
    std::map<long, ULONG_PTR> packages;
    std::map<std::tuple<int, int, ULONG_PTR>, CACHE_DESCRIPTOR> caches;  // (level, type, sharers)
    for (int cpu = 0; cpu < processors; ++cpu) {
        const std::string folder = base + std::to_string(cpu);
        const long package = readNumber(folder + "/topology/physical_package_id", 0);
        const long core = readNumber(folder + "/topology/core_id", cpu);
        cores[{package, core}] |= ULONG_PTR{1} << cpu;
        packages[package] |= ULONG_PTR{1} << cpu;
        for (int index = 0;; ++index) {
            const std::string cache = folder + "/cache/index" + std::to_string(index);
            const std::string level = readLine(cache + "/level");
            if (level.empty()) break;
            const std::string type = readLine(cache + "/type");
            CACHE_DESCRIPTOR descriptor{};
            descriptor.Level = static_cast<BYTE>(readNumber(cache + "/level", 1));
            descriptor.Type = type == "Data" ? CacheData : type == "Instruction" ? CacheInstruction : CacheUnified;
            descriptor.LineSize = static_cast<WORD>(readNumber(cache + "/coherency_line_size", 64));
            descriptor.Size = sizeOf(readLine(cache + "/size"));
            descriptor.Associativity = static_cast<BYTE>(std::min(readNumber(cache + "/ways_of_associativity", 0), 255L));
            ULONG_PTR sharers = maskOfList(readLine(cache + "/shared_cpu_list")) & firstProcessors(processors);
            if (sharers == 0) sharers = ULONG_PTR{1} << cpu;
            caches[{descriptor.Level, descriptor.Type, sharers}] = descriptor;
        }
    }
    std::vector<SYSTEM_LOGICAL_PROCESSOR_INFORMATION> records;
    const auto add = [&](ULONG_PTR mask, LOGICAL_PROCESSOR_RELATIONSHIP relationship) -> auto& {
        SYSTEM_LOGICAL_PROCESSOR_INFORMATION record{};
        record.ProcessorMask = mask;
        record.Relationship = relationship;
        records.push_back(record);
        return records.back();
    };
    for (const auto& [key, mask] : cores) {
        // Several logical processors on one core share its functional units.
        add(mask, RelationProcessorCore).ProcessorCore.Flags = __builtin_popcountll(mask) > 1 ? LTP_PC_SMT : 0;
    }
    add(firstProcessors(processors), RelationNumaNode).NumaNode.NodeNumber = 0;
    for (const auto& [key, descriptor] : caches) add(std::get<2>(key), RelationCache).Cache = descriptor;
    for (const auto& [package, mask] : packages) add(mask, RelationProcessorPackage);
    return records;
}

void describeSystem(LPSYSTEM_INFO info) {
    std::memset(info, 0, sizeof(*info));
#if defined(__aarch64__)
    info->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_ARM64;
#else
    info->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_AMD64;
    info->dwProcessorType = PROCESSOR_AMD_X8664;
#endif
    info->dwPageSize = static_cast<DWORD>(::sysconf(_SC_PAGESIZE));
    // Windows reserves the first and last 64 KiB of the user address space.
    info->lpMinimumApplicationAddress = reinterpret_cast<LPVOID>(std::uintptr_t{0x10000});
    info->lpMaximumApplicationAddress = reinterpret_cast<LPVOID>(std::uintptr_t{0x7FFFFFFEFFFF});
    info->dwNumberOfProcessors = static_cast<DWORD>(onlineProcessors());
    info->dwActiveProcessorMask = firstProcessors(onlineProcessors());
    info->dwAllocationGranularity = 65536;
    info->wProcessorLevel = 6;
}

}  // namespace
}  // namespace platform::win32

using namespace platform::win32;

void WINAPI GetSystemInfo(LPSYSTEM_INFO systemInfo) {
    if (systemInfo) describeSystem(systemInfo);
}

void WINAPI GetNativeSystemInfo(LPSYSTEM_INFO systemInfo) {
    if (systemInfo) describeSystem(systemInfo);
}

BOOL WINAPI GetLogicalProcessorInformation(PSYSTEM_LOGICAL_PROCESSOR_INFORMATION buffer, PDWORD returnedLength) {
    if (!returnedLength) return failWith(ERROR_INVALID_PARAMETER);
    const std::vector<SYSTEM_LOGICAL_PROCESSOR_INFORMATION> records = processorRecords();
    const auto needed = static_cast<DWORD>(records.size() * sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION));
    if (!buffer || *returnedLength < needed) {
        *returnedLength = needed;
        return failWith(ERROR_INSUFFICIENT_BUFFER);
    }
    std::copy(records.begin(), records.end(), buffer);
    *returnedLength = needed;
    return TRUE;
}

namespace {

// The processors the process was started on. Linux keeps an affinity per thread, so this is read
// once, as the program is loaded: SetThreadAffinityMask changes a thread's, never the process's.
ULONG_PTR startingAffinity() {
    const ULONG_PTR system = firstProcessors(onlineProcessors());
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof(allowed), &allowed) != 0) return system;
    ULONG_PTR mask = 0;
    for (int cpu = 0; cpu < kMaskBits; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) mask |= ULONG_PTR{1} << cpu;
    }
    return mask & system;
}
const ULONG_PTR processAffinity = startingAffinity();

}  // namespace

BOOL WINAPI GetProcessAffinityMask(HANDLE process, PDWORD_PTR processAffinityMask, PDWORD_PTR systemAffinityMask) {
    if (process != GetCurrentProcess()) return failWith(ERROR_INVALID_HANDLE);
    if (!processAffinityMask || !systemAffinityMask) return failWith(ERROR_INVALID_PARAMETER);
    *processAffinityMask = processAffinity;
    *systemAffinityMask = firstProcessors(onlineProcessors());
    return TRUE;
}

namespace {

// Windows 8, as GetVersionEx reports to programs without a compatibility manifest.
template <typename Info>
BOOL fillVersion(Info* info, DWORD plainSize, DWORD extendedSize) {
    if (info == nullptr || (info->dwOSVersionInfoSize != plainSize && info->dwOSVersionInfoSize != extendedSize)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    info->dwMajorVersion = 6;
    info->dwMinorVersion = 2;
    info->dwBuildNumber = 9200;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    info->szCSDVersion[0] = 0;
    return TRUE;
}

template <typename Extended>
void fillExtended(Extended* info) {
    info->wServicePackMajor = 0;
    info->wServicePackMinor = 0;
    info->wSuiteMask = VER_SUITE_SINGLEUSERTS;
    info->wProductType = VER_NT_WORKSTATION;
    info->wReserved = 0;
}

}  // namespace

BOOL WINAPI GetVersionExW(LPOSVERSIONINFOW info) {
    if (!fillVersion(info, sizeof(OSVERSIONINFOW), sizeof(OSVERSIONINFOEXW))) return FALSE;
    if (info->dwOSVersionInfoSize == sizeof(OSVERSIONINFOEXW)) fillExtended(reinterpret_cast<OSVERSIONINFOEXW*>(info));
    return TRUE;
}

BOOL WINAPI GetVersionExA(LPOSVERSIONINFOA info) {
    if (!fillVersion(info, sizeof(OSVERSIONINFOA), sizeof(OSVERSIONINFOEXA))) return FALSE;
    if (info->dwOSVersionInfoSize == sizeof(OSVERSIONINFOEXA)) fillExtended(reinterpret_cast<OSVERSIONINFOEXA*>(info));
    return TRUE;
}
