#include "hlsl/front_end_server.h"

#include <sys/resource.h>

#include <new>

#include "hlsl/bytecode_translator.h"
#include "hlsl/front_end_channel.h"
#include "hlsl/front_end_protocol.h"

namespace platform::hlsl {
namespace {

// CPU time one compile may use; the limit is counted over the process's life, so it is moved
// on before each compile. Translating bytecode takes milliseconds for any shader fxc writes: what
// runs for seconds is hostile.
constexpr rlim_t kCpuSecondsPerCompile = 30;
constexpr rlim_t kCpuSecondsPerTranslation = 5;

void limitCpuTimeOfNextJob(rlim_t seconds) {
    rusage usage{};
    rlimit limit{};
    if (::getrusage(RUSAGE_SELF, &usage) != 0 || ::getrlimit(RLIMIT_CPU, &limit) != 0) return;
    const rlim_t used = static_cast<rlim_t>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + 1;
    limit.rlim_cur = used + seconds;
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_cur > limit.rlim_max) limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_CPU, &limit);
}

// Asks the program for every #include and waits for its answer.
class ProgramIncludes : public IncludeResolver {
public:
    explicit ProgramIncludes(FrontEndChannel& channel) : channel(channel) {}

    IncludeAnswer resolve(const IncludeQuery& query) override {
        IncludeAnswer refused;
        refused.error = "the program did not answer for the included file";
        if (!channel.send(FrontEndMessageType::IncludeRequest, encodeQuery(query))) return refused;
        const std::optional<FrontEndMessage> reply = channel.receive();
        if (!reply || reply->type != FrontEndMessageType::IncludeReply) return refused;
        std::optional<IncludeAnswer> answer = decodeAnswer(reply->payload);
        return answer ? std::move(*answer) : refused;
    }

private:
    FrontEndChannel& channel;
};

}  // namespace

int serveFrontEnd(int fd) {
    FrontEndChannel channel(fd);
    for (;;) {
        const std::optional<FrontEndMessage> message = channel.receive();
        if (!message) return 0;  // the program closed its end
        FrontEndAnswer answer;
        if (message->type == FrontEndMessageType::TranslateBytecode) {
            limitCpuTimeOfNextJob(kCpuSecondsPerTranslation);
            try {
                BytecodeTranslation translated = translateBytecodeToSpirv(message->payload);
                answer.result.succeeded = translated.succeeded;
                answer.result.spirv = std::move(translated.spirv);
                answer.result.log = std::move(translated.log);
            } catch (const std::bad_alloc&) {
                answer.result = {};
                answer.result.log = "out of memory";
                answer.exiting = true;
            }
            if (!channel.send(FrontEndMessageType::Result, encodeResult(answer)) || answer.exiting) return 0;
            continue;
        }
        std::optional<FrontEndJob> job;
        const bool preprocessOnly = message->type == FrontEndMessageType::Preprocess;
        if (message->type == FrontEndMessageType::Compile || preprocessOnly) job = decodeJob(message->payload);
        if (!job) return 1;
        limitCpuTimeOfNextJob(kCpuSecondsPerCompile);
        ProgramIncludes includes(channel);
        try {
            answer.result = preprocessOnly ? preprocessToText(job->request, &includes)
                                           : compileToSpirv(job->request, &includes);
        } catch (const std::bad_alloc&) {
            // glslang's state is unknown after an allocation failed midway: answer, then end.
            answer.result = {};
            answer.result.log = "ERROR: " + job->request.sourceName + ": out of memory\n";
            answer.exiting = true;
        }
        if (!channel.send(FrontEndMessageType::Result, encodeResult(answer)) || answer.exiting) return 0;
    }
}

}  // namespace platform::hlsl
