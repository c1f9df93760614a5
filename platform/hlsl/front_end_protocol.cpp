#include "hlsl/front_end_protocol.h"

#include <cstring>


namespace platform::hlsl {
namespace {

// The bits of a job's options word.
constexpr std::uint32_t kRowMajorMatrices = 1;
constexpr std::uint32_t kDebugInformation = 2;

// Little-endian u32s and length-prefixed strings.
class Writer {
public:
    void u32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(value >> shift));
    }
    void string(const std::string& text) {
        u32(static_cast<std::uint32_t>(text.size()));
        bytes += text;
    }
    std::string take() { return std::move(bytes); }

private:
    std::string bytes;
};

// Every read checks what is left; after the first failed read the reader stays failed.
class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes(bytes) {}

    std::uint32_t u32() {
        if (failed || bytes.size() - at < 4) {
            failed = true;
            return 0;
        }
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        at += 4;
        return value;
    }
    std::string string() {
        const std::uint32_t length = u32();
        if (failed || length > bytes.size() - at) {
            failed = true;
            return {};
        }
        std::string text = bytes.substr(at, length);
        at += length;
        return text;
    }
    // A count of records of at least minRecordSize bytes each that what is left can hold.
    std::uint32_t count(std::size_t minRecordSize) {
        const std::uint32_t n = u32();
        if (n > (bytes.size() - at) / minRecordSize) failed = true;
        return failed ? 0 : n;
    }
    bool done() const { return !failed && at == bytes.size(); }
    bool ok() const { return !failed; }

private:
    const std::string& bytes;
    std::size_t at = 0;
    bool failed = false;
};

}  // namespace

std::string encodeJob(const FrontEndJob& job) {
    Writer out;
    out.string(job.request.source);
    out.string(job.request.sourceName);
    out.string(job.request.entryPoint);
    out.u32(static_cast<std::uint32_t>(job.request.stage));
    out.u32((job.request.rowMajorMatrices ? kRowMajorMatrices : 0u) | (job.request.debugInformation ? kDebugInformation : 0u));
    out.u32(static_cast<std::uint32_t>(job.request.defines.size()));
    for (const auto& [name, value] : job.request.defines) {
        out.string(name);
        out.string(value);
    }
    return out.take();
}

std::optional<FrontEndJob> decodeJob(const std::string& payload) {
    Reader in(payload);
    FrontEndJob job;
    job.request.source = in.string();
    job.request.sourceName = in.string();
    job.request.entryPoint = in.string();
    const std::uint32_t stage = in.u32();
    const std::uint32_t options = in.u32();
    job.request.rowMajorMatrices = (options & kRowMajorMatrices) != 0;
    job.request.debugInformation = (options & kDebugInformation) != 0;
    const std::uint32_t defines = in.count(8);
    for (std::uint32_t i = 0; i < defines && in.ok(); ++i) {
        std::string name = in.string();
        std::string value = in.string();
        job.request.defines.emplace_back(std::move(name), std::move(value));
    }
    if (!in.done() || stage >= kShaderStageCount) return std::nullopt;
    job.request.stage = static_cast<ShaderStage>(stage);
    return job;
}

std::string encodeQuery(const IncludeQuery& query) {
    Writer out;
    out.string(query.name);
    out.string(query.includingSource);
    out.u32(query.systemInclude ? 1 : 0);
    out.u32(query.depth);
    return out.take();
}

std::optional<IncludeQuery> decodeQuery(const std::string& payload) {
    Reader in(payload);
    IncludeQuery query;
    query.name = in.string();
    query.includingSource = in.string();
    query.systemInclude = in.u32() != 0;
    query.depth = in.u32();
    if (!in.done()) return std::nullopt;
    return query;
}

std::string encodeAnswer(const IncludeAnswer& answer) {
    Writer out;
    out.u32(answer.found ? 1 : 0);
    out.string(answer.includedName);
    out.string(answer.text);
    out.string(answer.error);
    return out.take();
}

std::optional<IncludeAnswer> decodeAnswer(const std::string& payload) {
    Reader in(payload);
    IncludeAnswer answer;
    answer.found = in.u32() != 0;
    answer.includedName = in.string();
    answer.text = in.string();
    answer.error = in.string();
    if (!in.done()) return std::nullopt;
    return answer;
}

std::string encodeResult(const FrontEndAnswer& answer) {
    Writer out;
    out.u32(answer.result.succeeded ? 1 : 0);
    out.u32(answer.exiting ? 1 : 0);
    out.string(answer.result.log);
    out.string(answer.result.preprocessed);
    for (const std::vector<std::uint32_t>* words : {&answer.result.spirv, &answer.result.declaredSpirv}) {
        out.string(std::string(reinterpret_cast<const char*>(words->data()), words->size() * sizeof(std::uint32_t)));
    }
    return out.take();
}

std::optional<FrontEndAnswer> decodeResult(const std::string& payload) {
    Reader in(payload);
    FrontEndAnswer answer;
    answer.result.succeeded = in.u32() != 0;
    answer.exiting = in.u32() != 0;
    answer.result.log = in.string();
    answer.result.preprocessed = in.string();
    const std::string words = in.string();
    const std::string declaredWords = in.string();
    if (!in.done() || words.size() % sizeof(std::uint32_t) != 0 || declaredWords.size() % sizeof(std::uint32_t) != 0) {
        return std::nullopt;
    }
    for (const auto& [bytes, module] : {std::pair{&words, &answer.result.spirv},
                                        std::pair{&declaredWords, &answer.result.declaredSpirv}}) {
        module->resize(bytes->size() / sizeof(std::uint32_t));
        if (!bytes->empty()) std::memcpy(module->data(), bytes->data(), bytes->size());
    }
    return answer;
}

}  // namespace platform::hlsl
