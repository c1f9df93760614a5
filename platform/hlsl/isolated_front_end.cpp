#include "hlsl/isolated_front_end.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "hlsl/front_end_channel.h"
#include "hlsl/front_end_protocol.h"
#include "hlsl/include_limits.h"

extern char** environ;

namespace platform::hlsl {
namespace {

constexpr int kChildSocket = 3;
constexpr const char* kExecutableName = "tessera-hlsl-front-end";

bool isExecutable(const std::string& path) { return !path.empty() && ::access(path.c_str(), X_OK) == 0; }

std::string besideProgram() {
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    std::string program(path, static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash + 1) + kExecutableName;
}

// Where an installed shared library finds the front end installed with it, wherever the
// installation was put; in a program linked with the static libraries this names a place beside
// the program, where nothing is installed.
std::string besideLibrary() {
    Dl_info module{};
    if (::dladdr(reinterpret_cast<void*>(&isExecutable), &module) == 0 || !module.dli_fname) return {};
    const std::string library = module.dli_fname;
    const std::size_t slash = library.rfind('/');
    return slash == std::string::npos ? std::string() : library.substr(0, slash + 1) + TESSERA_HLSL_FRONT_END_FROM_LIBRARY;
}

std::string findExecutable() {
    if (const char* chosen = std::getenv("TESSERA_HLSL_FRONT_END")) return isExecutable(chosen) ? chosen : "";
    for (const std::string& candidate : {besideProgram(), besideLibrary(), std::string(TESSERA_HLSL_FRONT_END_INSTALLED),
                                         std::string(TESSERA_HLSL_FRONT_END_BUILT)}) {
        if (isExecutable(candidate)) return candidate;
    }
    return {};
}

// One running front end and the program's end of its socket.
class FrontEndProcess {
public:
    FrontEndProcess(pid_t pid, int fd) : pid(pid), fd(fd), channel(fd) {}
    ~FrontEndProcess() {
        ::close(fd);
        stop();
    }
    FrontEndProcess(const FrontEndProcess&) = delete;
    FrontEndProcess& operator=(const FrontEndProcess&) = delete;

    // Ends the process if it still runs and returns how it ended (as waitpid reports it).
    int stop() {
        if (pid <= 0) return status;
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        pid = 0;
        return status;
    }
    // Waits briefly for a process that is ending by itself, so its own exit status is seen.
    int reap() {
        if (pid <= 0) return status;
        for (int tries = 0; tries < 100; ++tries) {
            const pid_t ended = ::waitpid(pid, &status, WNOHANG);
            if (ended == pid || (ended < 0 && errno != EINTR)) {
                pid = 0;
                return status;
            }
            ::usleep(1000);
        }
        return stop();
    }

    FrontEndChannel& socket() { return channel; }

private:
    pid_t pid;
    int fd;
    FrontEndChannel channel;
    int status = 0;
};

std::unique_ptr<FrontEndProcess> startFrontEnd(std::string& error) {
    const std::string& executable = frontEndExecutable();
    if (executable.empty()) {
        error = std::string("the HLSL front end (") + kExecutableName + ") is not installed";
        return nullptr;
    }
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        error = "cannot create a socket for the HLSL front end";
        return nullptr;
    }
    // The child's end must not already sit on the descriptor it is moved to, or dup2 would
    // leave its close-on-exec flag set.
    if (ends[1] == kChildSocket) {
        const int moved = ::fcntl(ends[1], F_DUPFD_CLOEXEC, kChildSocket + 1);
        ::close(ends[1]);
        ends[1] = moved;
    }
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // What the front end prints (the optimizer's complaints, a crash report) is not the
    // program's output; the compile's messages carry what went wrong.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], kChildSocket);
    posix_spawn_file_actions_addclosefrom_np(&actions, kChildSocket + 1);
    // The program's signal mask and handlers are its own business, not the front end's.
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    char* argv[] = {const_cast<char*>(executable.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, executable.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(ends[1]);
    if (spawned != 0) {
        ::close(ends[0]);
        error = "cannot start the HLSL front end " + executable + ": " + std::strerror(spawned);
        return nullptr;
    }
    return std::make_unique<FrontEndProcess>(pid, ends[0]);
}

// Running front ends waiting for their next compile, and how many are lent out.
class FrontEndPool {
public:
    std::unique_ptr<FrontEndProcess> take(std::string& error) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            available.wait(lock, [&] { return !idle.empty() || lent < kMaxFrontEndProcesses; });
            ++lent;
            if (!idle.empty()) {
                std::unique_ptr<FrontEndProcess> process = std::move(idle.back());
                idle.pop_back();
                return process;
            }
        }
        std::unique_ptr<FrontEndProcess> started = startFrontEnd(error);
        if (!started) giveBack(nullptr);
        return started;
    }

    // A process that is no longer sound comes back as null. One that is not kept ends when the
    // parameter does, after the lock is released.
    void giveBack(std::unique_ptr<FrontEndProcess> process) {
        std::lock_guard<std::mutex> lock(mutex);
        --lent;
        if (process && idle.size() < kMaxIdleFrontEndProcesses) idle.push_back(std::move(process));
        available.notify_one();
    }

private:
    std::mutex mutex;
    std::condition_variable available;
    std::vector<std::unique_ptr<FrontEndProcess>> idle;
    unsigned lent = 0;
};

// Never destroyed: at exit the kernel closes the sockets and each front end ends by itself.
FrontEndPool& pool() {
    static FrontEndPool* const instance = new FrontEndPool;
    return *instance;
}

std::string howItEnded(int status) {
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        if (signal == SIGXCPU) return "used more than its CPU time";
        const char* name = ::strsignal(signal);
        return "crashed (" + std::string(name ? name : "signal " + std::to_string(signal)) + ")";
    }
    if (WIFEXITED(status)) return "ended with status " + std::to_string(WEXITSTATUS(status));
    return "ended";
}

FrontEndResult failure(const std::string& sourceName, const std::string& what) {
    FrontEndResult result;
    result.log = "ERROR: " + sourceName + ": the HLSL front end " + what + " on this input\n";
    return result;
}

// Sends one job to a front end and waits for its result, answering its #include requests
// through `includes` (null: the job has none to ask for).
FrontEndResult runJob(FrontEndMessageType type, const std::string& payload, const std::string& sourceName,
                      LimitedIncludeResolver* includes) {
    std::string error;
    std::unique_ptr<FrontEndProcess> process = pool().take(error);
    if (!process) {
        FrontEndResult result;
        result.log = "ERROR: " + sourceName + ": " + error + "\n";
        return result;
    }
    FrontEndChannel& socket = process->socket();
    bool sent = socket.send(type, payload);
    while (sent) {
        // Time spent resolving includes in this process is not the front end's.
        const std::optional<FrontEndMessage> message = socket.receive(FrontEndChannel::Clock::now() + kCompileWallClock);
        if (!message) {
            if (socket.timedOut()) {
                process->stop();
                pool().giveBack(nullptr);
                return failure(sourceName, "took longer than " + std::to_string(kCompileWallClock.count()) + " s");
            }
            break;
        }
        if (message->type == FrontEndMessageType::IncludeRequest && includes) {
            const std::optional<IncludeQuery> query = decodeQuery(message->payload);
            if (!query) break;
            sent = socket.send(FrontEndMessageType::IncludeReply, encodeAnswer(includes->resolve(*query)));
            continue;
        }
        std::optional<FrontEndAnswer> answer;
        if (message->type == FrontEndMessageType::Result) answer = decodeResult(message->payload);
        if (!answer) break;
        if (answer->exiting) {
            process->reap();
            process.reset();
        }
        pool().giveBack(std::move(process));
        return std::move(answer->result);
    }
    const int status = process->reap();
    pool().giveBack(nullptr);
    return failure(sourceName, howItEnded(status));
}

}  // namespace

const std::string& frontEndExecutable() {
    static const std::string executable = findExecutable();
    return executable;
}

FrontEndResult compileToSpirvIsolated(const CompileRequest& request) {
    LimitedIncludeResolver includes(request.includes);
    FrontEndJob job{request};
    job.request.includes = nullptr;
    return runJob(FrontEndMessageType::Compile, encodeJob(job), request.sourceName, &includes);
}

FrontEndResult preprocessIsolated(const CompileRequest& request) {
    LimitedIncludeResolver includes(request.includes);
    FrontEndJob job{request};
    job.request.includes = nullptr;
    return runJob(FrontEndMessageType::Preprocess, encodeJob(job), request.sourceName, &includes);
}

FrontEndResult translateBytecodeIsolated(const void* container, std::size_t size) {
    return runJob(FrontEndMessageType::TranslateBytecode, std::string(static_cast<const char*>(container), size),
                  "bytecode", nullptr);
}

}  // namespace platform::hlsl
