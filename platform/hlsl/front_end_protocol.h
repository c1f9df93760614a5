// The payloads of the messages between the program and its HLSL front-end process (see
// front_end_channel.h). Decoding checks every length, so a broken peer yields nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "hlsl/compiler.h"
#include "hlsl/hlsl_front_end.h"

namespace platform::hlsl {

// A compile request as sent: the request without its include handler (the program resolves
// every #include).
struct FrontEndJob {
    CompileRequest request;
};

// What the front end sends back; exiting says that its process ends after this answer (it
// ran out of memory and its state is no longer sound).
struct FrontEndAnswer {
    FrontEndResult result;
    bool exiting = false;
};

std::string encodeJob(const FrontEndJob& job);
std::optional<FrontEndJob> decodeJob(const std::string& payload);
std::string encodeQuery(const IncludeQuery& query);
std::optional<IncludeQuery> decodeQuery(const std::string& payload);
std::string encodeAnswer(const IncludeAnswer& answer);
std::optional<IncludeAnswer> decodeAnswer(const std::string& payload);
std::string encodeResult(const FrontEndAnswer& answer);
std::optional<FrontEndAnswer> decodeResult(const std::string& payload);

}  // namespace platform::hlsl
