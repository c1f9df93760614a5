// One end of the socket between the program and its HLSL front-end process: whole messages
// (a type and a payload) written and read with bounds on their size and on the time waited.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace platform::hlsl {

enum class FrontEndMessageType : std::uint32_t {
    Compile = 1,         // program -> front end: a compile request
    IncludeRequest = 2,  // front end -> program: open an #include
    IncludeReply = 3,    // program -> front end: its text, or why not
    Result = 4,          // front end -> program: SPIR-V and messages
    TranslateBytecode = 5,  // program -> front end: a DXBC container of shader bytecode
    Preprocess = 6,         // program -> front end: a compile request to preprocess only
};

struct FrontEndMessage {
    FrontEndMessageType type{};
    std::string payload;
};

// A message larger than this is a broken peer, not a request.
constexpr std::size_t kMaxFrontEndMessageBytes = std::size_t{256} << 20;

class FrontEndChannel {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrontEndChannel(int fd) : fd(fd) {}

    // False when the peer is gone.
    bool send(FrontEndMessageType type, const std::string& payload) const;
    // Nothing when the peer is gone, sent something malformed, or the deadline passed first
    // (timedOut() then says which).
    std::optional<FrontEndMessage> receive(std::optional<Clock::time_point> deadline = std::nullopt);
    bool timedOut() const { return lastTimedOut; }

private:
    bool readExactly(void* into, std::size_t size, std::optional<Clock::time_point> deadline);

    int fd;
    bool lastTimedOut = false;
};

}  // namespace platform::hlsl
