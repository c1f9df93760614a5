#include "hlsl/front_end_channel.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace platform::hlsl {
namespace {

bool writeExactly(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // MSG_NOSIGNAL: a peer that died is an error to report, not a SIGPIPE for the program.
        const ssize_t written = ::send(fd, data, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

void appendU32(std::string& to, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) to.push_back(static_cast<char>(value >> shift));
}

std::uint32_t u32At(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

}  // namespace

bool FrontEndChannel::send(FrontEndMessageType type, const std::string& payload) const {
    if (payload.size() > kMaxFrontEndMessageBytes) return false;
    std::string header;
    appendU32(header, static_cast<std::uint32_t>(type));
    appendU32(header, static_cast<std::uint32_t>(payload.size()));
    return writeExactly(fd, header.data(), header.size()) && writeExactly(fd, payload.data(), payload.size());
}

bool FrontEndChannel::readExactly(void* into, std::size_t size, std::optional<Clock::time_point> deadline) {
    auto* bytes = static_cast<char*>(into);
    while (size > 0) {
        if (deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now());
            if (left.count() <= 0) {
                lastTimedOut = true;
                return false;
            }
            pollfd ready{fd, POLLIN, 0};
            const int polled = ::poll(&ready, 1, static_cast<int>(std::min<long long>(left.count() + 1, 1 << 30)));
            if (polled < 0 && errno == EINTR) continue;
            if (polled < 0) return false;
            if (polled == 0) continue;  // the deadline check above decides
        }
        const ssize_t got = ::recv(fd, bytes, size, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

std::optional<FrontEndMessage> FrontEndChannel::receive(std::optional<Clock::time_point> deadline) {
    lastTimedOut = false;
    unsigned char header[8];
    if (!readExactly(header, sizeof header, deadline)) return std::nullopt;
    const std::uint32_t type = u32At(header);
    const std::uint32_t size = u32At(header + 4);
    if (type < static_cast<std::uint32_t>(FrontEndMessageType::Compile) ||
        type > static_cast<std::uint32_t>(FrontEndMessageType::Preprocess) || size > kMaxFrontEndMessageBytes) {
        return std::nullopt;
    }
    FrontEndMessage message{static_cast<FrontEndMessageType>(type), std::string(size, '\0')};
    if (!readExactly(message.payload.data(), size, deadline)) return std::nullopt;
    return message;
}

}  // namespace platform::hlsl
