#include "hlsl/source_rewrites.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <set>
#include <vector>

namespace platform::hlsl {
namespace {

constexpr std::size_t kMaxCastElements = 64;

struct Edit {
    std::size_t begin;
    std::size_t end;
    std::string text;
};

bool identifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The source with comments and string literals blanked, line breaks kept: what the rewrites
// search, so that nothing in a comment is taken for code.
std::string codeOf(const std::string& source) {
    std::string code = source;
    std::size_t i = 0;
    const auto blankUntil = [&](std::size_t stop) {
        for (; i < stop && i < code.size(); ++i) {
            if (code[i] != '\n') code[i] = ' ';
        }
    };
    while (i < code.size()) {
        if (code.compare(i, 2, "//") == 0) {
            const std::size_t end = code.find('\n', i);
            blankUntil(end == std::string::npos ? code.size() : end);
        } else if (code.compare(i, 2, "/*") == 0) {
            const std::size_t end = code.find("*/", i + 2);
            blankUntil(end == std::string::npos ? code.size() : end + 2);
        } else if (code[i] == '"') {
            std::size_t end = i + 1;
            while (end < code.size() && code[end] != '"' && code[end] != '\n') end += code[end] == '\\' ? 2 : 1;
            blankUntil(std::min(end + 1, code.size()));
        } else {
            ++i;
        }
    }
    return code;
}

// Spaces for every character of the text but its line breaks.
std::string blanked(const std::string& text) {
    std::string blank = text;
    std::replace_if(blank.begin(), blank.end(), [](char c) { return c != '\n'; }, ' ');
    return blank;
}

std::string flattened(const std::string& text) {
    std::string flat = text;
    std::replace_if(flat.begin(), flat.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return flat;
}

std::string lineBreaksOf(const std::string& text) {
    return std::string(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), '\n');
}

class Rewriter {
public:
    explicit Rewriter(const std::string& source) : source(source), code(codeOf(source)) {}

    std::string run() {
        scan(0, code.size(), 0);
        std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.begin > b.begin; });
        std::string rewritten = source;
        std::size_t limit = rewritten.size();
        for (const Edit& edit : edits) {
            if (edit.end > limit) continue;  // overlaps an edit already made
            rewritten.replace(edit.begin, edit.end - edit.begin, edit.text);
            limit = edit.begin;
        }
        return rewritten;
    }

private:
    std::size_t skipSpace(std::size_t at) const {
        while (at < code.size() && std::isspace(static_cast<unsigned char>(code[at]))) ++at;
        return at;
    }

    std::size_t identifierEnd(std::size_t at) const {
        while (at < code.size() && identifierChar(code[at])) ++at;
        return at;
    }

    // The position of the bracket that closes the one at `open`, or npos.
    std::size_t matching(std::size_t open) const {
        const char opening = code[open];
        const char closing = opening == '{' ? '}' : opening == '(' ? ')' : opening == '[' ? ']' : '>';
        int depth = 0;
        for (std::size_t i = open; i < code.size(); ++i) {
            if (code[i] == opening) ++depth;
            if (code[i] == closing && --depth == 0) return i;
        }
        return std::string::npos;
    }

    // Where the statement starting at `at` ends: its ';' outside any brackets, or npos.
    std::size_t statementEnd(std::size_t at, std::size_t limit) const {
        for (std::size_t i = at; i < limit; ++i) {
            if (code[i] == ';') return i;
            if (code[i] == '{' || code[i] == '(' || code[i] == '[') {
                i = matching(i);
                if (i == std::string::npos) return std::string::npos;
            }
        }
        return std::string::npos;
    }

    void blank(std::size_t begin, std::size_t end) {
        edits.push_back({begin, end, blanked(source.substr(begin, end - begin))});
    }

    // Walks [begin, end) at brace depth `depth`, rewriting what it recognises.
    void scan(std::size_t begin, std::size_t end, int depth) {
        int parens = 0;
        int braces = depth;
        for (std::size_t i = begin; i < end;) {
            const char c = code[i];
            if (c == '(') ++parens;
            if (c == ')') --parens;
            if (c == '{') ++braces;
            if (c == '}') --braces;
            const bool assignment = c == '=' && i + 1 < end && code[i + 1] != '=' &&
                                    (i == 0 || std::string("=!<>+-*/%&|^").find(code[i - 1]) == std::string::npos);
            if (assignment) arrayCastAfter(i + 1, end);
            if (!identifierChar(c) || (i > 0 && identifierChar(code[i - 1]))) {
                ++i;
                continue;
            }
            const std::size_t wordEnd = identifierEnd(i);
            const std::string word = code.substr(i, wordEnd - i);
            if (word == "unsigned") {
                unsignedInt(i, wordEnd);
            } else if (braces == 0 && parens == 0) {
                static const std::set<std::string> stateObjects = {"BlendState", "DepthStencilState", "RasterizerState"};
                static const std::set<std::string> techniques = {"technique", "technique10", "technique11", "fxgroup"};
                if (stateObjects.count(word)) {
                    const std::size_t stop = statementEnd(wordEnd, end);
                    if (stop != std::string::npos) {
                        blank(i, stop + 1);
                        i = stop + 1;
                        continue;
                    }
                } else if (techniques.count(word)) {
                    const std::size_t open = code.find('{', wordEnd);
                    const std::size_t close = open == std::string::npos ? open : matching(open);
                    if (close != std::string::npos && close < end) {
                        const std::size_t after = skipSpace(close + 1);
                        const std::size_t stop = after < end && code[after] == ';' ? after + 1 : close + 1;
                        blank(i, stop);
                        i = stop;
                        continue;
                    }
                } else if (word == "cbuffer" || word == "tbuffer") {
                    const std::size_t open = code.find('{', wordEnd);
                    const std::size_t close = open == std::string::npos ? open : matching(open);
                    if (close != std::string::npos && close < end) {
                        staticsOutOfBuffer(open, close);
                        i = close + 1;
                        continue;
                    }
                }
            }
            i = wordEnd;
        }
    }

    void unsignedInt(std::size_t begin, std::size_t end) {
        const std::size_t next = skipSpace(end);
        const std::size_t nextEnd = identifierEnd(next);
        if (code.compare(next, nextEnd - next, "int") == 0 && nextEnd - next == 3) end = nextEnd;
        edits.push_back({begin, end, "uint" + lineBreaksOf(source.substr(begin, end - begin))});
    }

    // Moves the static declarations of the buffer body (open, close) behind its closing brace.
    void staticsOutOfBuffer(std::size_t open, std::size_t close) {
        std::string moved;
        for (std::size_t i = skipSpace(open + 1); i < close;) {
            const std::size_t stop = statementEnd(i, close);
            if (stop == std::string::npos) return;
            const std::size_t wordEnd = identifierEnd(i);
            if (code.compare(i, wordEnd - i, "static") == 0 && wordEnd - i == 6) {
                moved += " " + flattened(source.substr(i, stop + 1 - i));
                blank(i, stop + 1);
            } else {
                // Members are left as they are; types inside the buffer may still need rewriting.
                scan(i, stop, 1);
            }
            i = skipSpace(stop + 1);
        }
        if (moved.empty()) return;
        const std::size_t after = skipSpace(close + 1);
        const std::size_t at = after < code.size() && code[after] == ';' ? after + 1 : close + 1;
        edits.push_back({at, at, moved});
    }

    // `= (T[N]) vector` up to the next ',' or ';' becomes `= { (vector)[0], ..., (vector)[N-1] }`.
    void arrayCastAfter(std::size_t at, std::size_t end) {
        const std::size_t open = skipSpace(at);
        if (open >= end || code[open] != '(') return;
        const std::size_t type = skipSpace(open + 1);
        const std::size_t typeEnd = identifierEnd(type);
        if (typeEnd == type) return;
        const std::size_t bracket = skipSpace(typeEnd);
        if (bracket >= end || code[bracket] != '[') return;
        const std::size_t number = skipSpace(bracket + 1);
        std::size_t numberEnd = number;
        while (numberEnd < end && std::isdigit(static_cast<unsigned char>(code[numberEnd]))) ++numberEnd;
        const std::size_t closeBracket = skipSpace(numberEnd);
        if (numberEnd == number || numberEnd - number > 2 || closeBracket >= end || code[closeBracket] != ']') return;
        const std::size_t closeParen = skipSpace(closeBracket + 1);
        if (closeParen >= end || code[closeParen] != ')') return;
        const std::size_t count = std::stoul(code.substr(number, numberEnd - number));
        if (count == 0 || count > kMaxCastElements) return;
        std::size_t valueEnd = closeParen + 1;
        for (; valueEnd < end && code[valueEnd] != ',' && code[valueEnd] != ';'; ++valueEnd) {
            if (code[valueEnd] == '(' || code[valueEnd] == '[' || code[valueEnd] == '{') {
                valueEnd = matching(valueEnd);
                if (valueEnd == std::string::npos || valueEnd >= end) return;
            }
        }
        if (valueEnd >= end) return;
        const std::string value = source.substr(closeParen + 1, valueEnd - closeParen - 1);
        std::string list = "{";
        for (std::size_t i = 0; i < count; ++i) {
            list += (i ? ", (" : " (") + flattened(value) + ")[" + std::to_string(i) + "]";
        }
        list += " }" + lineBreaksOf(source.substr(open, valueEnd - open));
        edits.push_back({open, valueEnd, list});
    }

    const std::string& source;
    const std::string code;
    std::vector<Edit> edits;
};

}  // namespace

std::string rewriteForFrontEnd(const std::string& source) { return Rewriter(source).run(); }

}  // namespace platform::hlsl
