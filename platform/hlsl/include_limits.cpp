#include "hlsl/include_limits.h"

#include "hlsl/source_rewrites.h"

namespace platform::hlsl {

IncludeAnswer LimitedIncludeResolver::resolve(const IncludeQuery& query) {
    IncludeAnswer answer;
    if (!handler) {
        answer.error = "#include needs an include handler";
        return answer;
    }
    if (query.depth > kMaxIncludeDepth) {
        answer.error = "#include nests deeper than " + std::to_string(kMaxIncludeDepth) + " files";
        return answer;
    }
    if (++includes > kMaxIncludes) {
        answer.error = "a compile may open at most " + std::to_string(kMaxIncludes) + " included files";
        return answer;
    }
    std::optional<std::string> text = handler->open(query.name, query.includingSource, query.systemInclude);
    if (!text) {
        answer.error = handler->whyNotOpened();
        return answer;
    }
    if (text->size() > kMaxIncludeFileBytes || text->size() > kMaxIncludedBytes - includedBytes) {
        answer.error = "the included files are larger than " + std::to_string(kMaxIncludedBytes >> 20) + " MB";
        return answer;
    }
    includedBytes += text->size();
    answer.found = true;
    answer.includedName = handler->includedName(query.name, query.includingSource, query.systemInclude);
    answer.text = rewriteForFrontEnd(*text);
    return answer;
}

}  // namespace platform::hlsl
