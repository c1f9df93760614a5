// tessera-hlsl-front-end: the process D3DCompile runs the HLSL front end in, so that a crash,
// a runaway recursion or an allocation without end on some input ends this process and not the
// program. The program starts it with its socket as file descriptor 3 and restarts it when it
// dies; the limits below bound what one input can take.
#include <pthread.h>
#include <sys/resource.h>

#include <cstddef>

#include "hlsl/front_end_server.h"

#if defined(__SANITIZE_ADDRESS__)
#define TESSERA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSERA_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

constexpr int kProgramSocket = 3;
// Deeply nested expressions recurse in the parser; the compile runs on a thread with this
// stack, and what passes it ends the process with SIGSEGV, which the program reports.
constexpr std::size_t kCompileStackBytes = std::size_t{64} << 20;

void limitProcess() {
    // A crash leaves no core file behind.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
#ifndef TESSERA_ADDRESS_SANITIZER
    // AddressSanitizer reserves terabytes of shadow address space; under it, its own RSS limit
    // (below) bounds memory instead.
    constexpr rlim_t kAddressSpaceBytes = rlim_t{1} << 30;
    const rlimit addressSpace{kAddressSpaceBytes, kAddressSpaceBytes};
    ::setrlimit(RLIMIT_AS, &addressSpace);
#endif
}

void* serve(void* status) {
    *static_cast<int*>(status) = platform::hlsl::serveFrontEnd(kProgramSocket);
    return nullptr;
}

}  // namespace

#ifdef TESSERA_ADDRESS_SANITIZER
extern "C" const char* __asan_default_options() { return "hard_rss_limit_mb=1024:allocator_may_return_null=1"; }
#endif

int main() {
    limitProcess();
    int status = 1;
    pthread_attr_t attributes;
    pthread_t thread;
    if (pthread_attr_init(&attributes) != 0 || pthread_attr_setstacksize(&attributes, kCompileStackBytes) != 0 ||
        pthread_create(&thread, &attributes, serve, &status) != 0) {
        return 1;
    }
    pthread_join(thread, nullptr);
    return status;
}
