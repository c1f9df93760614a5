#include "hlsl/macro_expansion.h"

#include <cctype>
#include <cstdlib>
#include <limits>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hlsl/include_limits.h"

namespace platform::hlsl {
namespace {

// Parentheses an #if expression may nest before it counts as one that cannot be evaluated.
constexpr std::uint32_t kMaxConditionNesting = 256;

struct Token {
    std::uint32_t id = 0;  // the text, interned
    std::uint32_t line = 0;
    bool spaceBefore = false;
};

// Thrown when the walk passes a bound; caught where the walk starts.
struct Overrun {
    std::string what;
    std::uint32_t line;
};

bool isIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdentifierPart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

struct LexedToken {
    std::string text;
    std::uint32_t line;
    bool spaceBefore;
};

// Splits a file into logical lines of tokens: line splices joined, comments dropped. Token lines
// are the physical lines they start on.
class Lexer {
public:
    explicit Lexer(const std::string& text) : text(text) {}

    // False at the end of the text.
    bool nextLine(std::vector<LexedToken>& tokens, std::uint32_t& firstLine) {
        tokens.clear();
        skipSpaces();
        if (at >= text.size()) return false;
        firstLine = line;
        bool spaced = false;
        while (at < text.size()) {
            const char c = text[at];
            if (c == '\n') {
                ++line;
                ++at;
                return true;
            }
            if (skipSpaces()) {
                spaced = true;
                continue;
            }
            if (at >= text.size() || text[at] == '\n') continue;
            const std::uint32_t tokenLine = line;
            tokens.push_back({readToken(), tokenLine, spaced});
            spaced = false;
        }
        return true;
    }

private:
    // Skips blanks, comments and line splices; true when it skipped any.
    bool skipSpaces() {
        const std::size_t start = at;
        while (at < text.size()) {
            const char c = text[at];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++at;
            } else if (c == '\\' && at + 1 < text.size() && (text[at + 1] == '\n' || text[at + 1] == '\r')) {
                at += text[at + 1] == '\r' && at + 2 < text.size() && text[at + 2] == '\n' ? 3 : 2;
                ++line;
            } else if (c == '/' && at + 1 < text.size() && text[at + 1] == '/') {
                while (at < text.size() && text[at] != '\n') ++at;
            } else if (c == '/' && at + 1 < text.size() && text[at + 1] == '*') {
                at += 2;
                while (at < text.size() && !(text[at] == '*' && at + 1 < text.size() && text[at + 1] == '/')) {
                    if (text[at] == '\n') ++line;
                    ++at;
                }
                at = std::min(text.size(), at + 2);
            } else {
                break;
            }
        }
        return at != start;
    }

    std::string readToken() {
        const std::size_t start = at;
        const char c = text[at];
        if (isIdentifierStart(c)) {
            while (at < text.size() && isIdentifierPart(text[at])) ++at;
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '.' && at + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[at + 1])))) {
            while (at < text.size() && (isIdentifierPart(text[at]) || text[at] == '.' ||
                                        ((text[at] == '+' || text[at] == '-') &&
                                         (text[at - 1] == 'e' || text[at - 1] == 'E')))) {
                ++at;
            }
        } else if (c == '"' || c == '\'') {
            ++at;
            while (at < text.size() && text[at] != c && text[at] != '\n') at += text[at] == '\\' ? 2 : 1;
            at = std::min(text.size(), at + 1);
        } else {
            static const char* const kPairs[] = {"##", "&&", "||", "==", "!=", "<=", ">=", "<<", ">>"};
            at += 1;
            for (const char* pair : kPairs) {
                if (text.compare(start, 2, pair) == 0) at = start + 2;
            }
        }
        return text.substr(start, at - start);
    }

    const std::string& text;
    std::size_t at = 0;
    std::uint32_t line = 1;
};

struct Macro {
    bool functionLike = false;
    std::vector<std::uint32_t> parameters;
    std::vector<Token> body;
};

struct Conditional {
    bool parentActive;
    bool active;
    bool taken;  // a branch was surely kept: the later ones are not
};

class Walk {
public:
    Walk(const CompileRequest& request, IncludeResolver* includes) : request(request), includes(includes) {}

    std::string run(const std::string& preamble) {
        try {
            walkFile(preamble, request.sourceName, 0);
            walkFile(request.source, request.sourceName, 0);
        } catch (const Overrun& overrun) {
            return "ERROR: " + currentFile + ":" + std::to_string(overrun.line) + ": " + overrun.what + "\n";
        }
        return {};
    }

private:
    std::uint32_t intern(std::string text) {
        const auto found = ids.find(text);
        if (found != ids.end()) return found->second;
        const auto id = static_cast<std::uint32_t>(texts.size());
        texts.push_back(text);
        ids.emplace(std::move(text), id);
        return id;
    }
    const std::string& text(const Token& token) const { return texts[token.id]; }
    bool is(const Token& token, const char* text) const { return texts[token.id] == text; }
    bool isIdentifier(const Token& token) const { return isIdentifierStart(texts[token.id][0]); }

    void charge(std::uint64_t work, std::uint32_t line) {
        spent += work;
        if (spent > kMaxExpandedTokens) {
            throw Overrun{"macro expansion passes " + std::to_string(kMaxExpandedTokens) + " tokens", line};
        }
    }

    bool active() const { return conditionals.empty() || conditionals.back().active; }

    void walkFile(const std::string& source, const std::string& name, std::uint32_t depth) {
        const std::string includingFile = currentFile;
        const std::size_t outerConditionals = conditionals.size();
        currentFile = name;
        Lexer lexer(source);
        std::vector<LexedToken> lexed;
        std::vector<Token> line, pending;
        std::uint32_t lineNumber = 1;
        while (lexer.nextLine(lexed, lineNumber)) {
            line.clear();
            for (LexedToken& token : lexed) line.push_back({intern(std::move(token.text)), token.line, token.spaceBefore});
            if (!line.empty() && is(line[0], "#")) {
                expand(pending, nullptr, 0);
                pending.clear();
                directive(line, lineNumber, name, depth);
                currentFile = name;
            } else if (active()) {
                charge(line.size(), lineNumber);
                pending.insert(pending.end(), line.begin(), line.end());
            }
        }
        expand(pending, nullptr, 0);
        // An #if left open in an included file ends with it.
        if (conditionals.size() > outerConditionals) conditionals.resize(outerConditionals);
        currentFile = includingFile;
    }

    void directive(const std::vector<Token>& line, std::uint32_t lineNumber, const std::string& file,
                   std::uint32_t depth) {
        if (line.size() < 2) return;
        const std::string& name = text(line[1]);
        const std::vector<Token> rest(line.begin() + 2, line.end());
        if (name == "ifdef" || name == "ifndef") {
            const bool parent = active();
            const bool defined = !rest.empty() && macros.count(rest[0].id) != 0;
            const bool keep = parent && defined == (name == "ifdef");
            conditionals.push_back({parent, keep, keep});
        } else if (name == "if") {
            const bool parent = active();
            const std::optional<bool> value = parent ? condition(rest, lineNumber) : std::optional<bool>(false);
            conditionals.push_back({parent, parent && value.value_or(true), parent && value.value_or(false)});
        } else if (name == "elif" && !conditionals.empty()) {
            Conditional& top = conditionals.back();
            const std::optional<bool> value =
                top.parentActive && !top.taken ? condition(rest, lineNumber) : std::optional<bool>(false);
            top.active = top.parentActive && !top.taken && value.value_or(true);
            top.taken = top.taken || (top.parentActive && value.value_or(false));
        } else if (name == "else" && !conditionals.empty()) {
            Conditional& top = conditionals.back();
            top.active = top.parentActive && !top.taken;
            top.taken = true;
        } else if (name == "endif" && !conditionals.empty()) {
            conditionals.pop_back();
        } else if (!active()) {
            return;
        } else if (name == "define" && !rest.empty() && isIdentifier(rest[0])) {
            define(rest);
        } else if (name == "undef" && !rest.empty()) {
            macros.erase(rest[0].id);
        } else if (name == "include" && !rest.empty() && includes) {
            include(rest, file, depth);
        }
    }

    void define(const std::vector<Token>& rest) {
        Macro macro;
        std::size_t bodyStart = 1;
        if (rest.size() > 1 && is(rest[1], "(") && !rest[1].spaceBefore) {
            macro.functionLike = true;
            std::size_t i = 2;
            for (; i < rest.size() && !is(rest[i], ")"); ++i) {
                if (isIdentifier(rest[i])) macro.parameters.push_back(rest[i].id);
            }
            bodyStart = i + 1;
        }
        if (bodyStart < rest.size()) macro.body.assign(rest.begin() + std::ptrdiff_t(bodyStart), rest.end());
        macros[rest[0].id] = std::move(macro);
    }

    void include(const std::vector<Token>& rest, const std::string& file, std::uint32_t depth) {
        IncludeQuery query;
        query.includingSource = file;
        query.depth = depth + 1;
        const std::string& first = text(rest[0]);
        if (first.size() >= 2 && first.front() == '"' && first.back() == '"') {
            query.name = first.substr(1, first.size() - 2);
        } else if (first == "<") {
            query.systemInclude = true;
            for (std::size_t i = 1; i < rest.size() && !is(rest[i], ">"); ++i) query.name += text(rest[i]);
        } else {
            return;  // a macro naming the file: left to the front end
        }
        if (query.depth > kMaxIncludeDepth) return;  // the front end reports it
        const IncludeAnswer answer = includes->resolve(query);
        if (answer.found) walkFile(answer.text, answer.includedName, depth + 1);
    }

    // Appends the expansion of `tokens` to `out`, or only counts it when `out` is null.
    void expand(const std::vector<Token>& tokens, std::vector<Token>* out, std::uint32_t nesting) {
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const Token& token = tokens[i];
            const auto found = macros.find(token.id);
            if (found == macros.end() || expanding.count(token.id) != 0) {
                charge(1, token.line);
                if (out) out->push_back(token);
                continue;
            }
            const Macro& macro = found->second;
            std::vector<std::vector<Token>> arguments;
            if (macro.functionLike) {
                std::size_t end = i + 1;
                if (end >= tokens.size() || !is(tokens[end], "(") || !collectArguments(tokens, end, arguments)) {
                    charge(1, token.line);
                    if (out) out->push_back(token);
                    continue;
                }
                i = end;
            }
            if (nesting >= kMaxExpansionNesting) {
                throw Overrun{"macro expansions nest deeper than " + std::to_string(kMaxExpansionNesting), token.line};
            }
            charge(1, token.line);
            const std::vector<Token> replaced = substitute(macro, arguments, token.line, nesting);
            expanding.insert(token.id);
            expand(replaced, out, nesting + 1);
            expanding.erase(token.id);
        }
    }

    // The arguments of the invocation whose "(" is at `at`; `at` ends on its ")". False when the
    // parentheses do not close.
    bool collectArguments(const std::vector<Token>& tokens, std::size_t& at, std::vector<std::vector<Token>>& arguments) {
        arguments.emplace_back();
        std::uint32_t depth = 0;
        for (std::size_t i = at; i < tokens.size(); ++i) {
            const Token& token = tokens[i];
            if (is(token, "(") && depth++ == 0) continue;
            if (is(token, ")") && --depth == 0) {
                at = i;
                return true;
            }
            if (is(token, ",") && depth == 1) {
                arguments.emplace_back();
            } else {
                arguments.back().push_back(token);
            }
        }
        return false;
    }

    // The macro's body with its parameters replaced, # and ## applied, ready to be rescanned.
    std::vector<Token> substitute(const Macro& macro, const std::vector<std::vector<Token>>& arguments,
                                  std::uint32_t line, std::uint32_t nesting) {
        const auto parameterOf = [&](const Token& token) -> std::optional<std::size_t> {
            for (std::size_t p = 0; p < macro.parameters.size(); ++p) {
                if (macro.parameters[p] == token.id) return p;
            }
            return std::nullopt;
        };
        const auto argument = [&](std::size_t p) -> const std::vector<Token>& {
            static const std::vector<Token> kNone;
            return p < arguments.size() ? arguments[p] : kNone;
        };
        std::vector<Token> result;
        bool paste = false;
        const auto append = [&](const std::vector<Token>& tokens) {
            std::size_t from = 0;
            if (paste && !result.empty() && !tokens.empty()) {
                std::string joined = text(result.back()) + text(tokens[0]);
                charge(joined.size(), line);
                result.back().id = intern(std::move(joined));
                from = 1;
            }
            paste = false;
            charge(tokens.size() - from, line);
            for (std::size_t i = from; i < tokens.size(); ++i) result.push_back({tokens[i].id, line, tokens[i].spaceBefore});
        };
        const std::vector<Token>& body = macro.body;
        for (std::size_t k = 0; k < body.size(); ++k) {
            const Token& token = body[k];
            const std::optional<std::size_t> parameter = macro.functionLike ? parameterOf(token) : std::nullopt;
            if (macro.functionLike && is(token, "#") && k + 1 < body.size() && parameterOf(body[k + 1])) {
                std::string quoted = "\"";
                for (const Token& piece : argument(*parameterOf(body[k + 1]))) quoted += text(piece);
                quoted += "\"";
                charge(quoted.size(), line);
                append({{intern(std::move(quoted)), line, token.spaceBefore}});
                ++k;
            } else if (is(token, "##")) {
                paste = true;
            } else if (parameter) {
                const bool pasted = paste || (k + 1 < body.size() && is(body[k + 1], "##"));
                if (pasted) {
                    append(argument(*parameter));
                } else {
                    std::vector<Token> expanded;
                    expand(argument(*parameter), &expanded, nesting + 1);
                    append(expanded);
                }
            } else {
                append({token});
            }
        }
        return result;
    }

    // An #if or #elif condition: nothing when it cannot be evaluated.
    std::optional<bool> condition(const std::vector<Token>& tokens, std::uint32_t line) {
        std::vector<Token> resolved;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            if (!is(tokens[i], "defined")) {
                resolved.push_back(tokens[i]);
                continue;
            }
            const bool parenthesized = i + 1 < tokens.size() && is(tokens[i + 1], "(");
            const std::size_t name = i + (parenthesized ? 2 : 1);
            if (name >= tokens.size() || (parenthesized && (name + 1 >= tokens.size() || !is(tokens[name + 1], ")")))) {
                return std::nullopt;
            }
            resolved.push_back({intern(macros.count(tokens[name].id) ? "1" : "0"), line, false});
            i = name + (parenthesized ? 1 : 0);
        }
        std::vector<Token> expanded;
        expand(resolved, &expanded, 0);
        Evaluator evaluator{*this, expanded};
        const std::optional<std::int64_t> value = evaluator.conditional(0);
        if (!value || evaluator.at != expanded.size()) return std::nullopt;
        return *value != 0;
    }

    // Integer expressions of #if, with C's precedence; identifiers left after expansion are 0.
    struct Evaluator {
        const Walk& walk;
        const std::vector<Token>& tokens;
        std::size_t at = 0;

        bool accept(const char* op) {
            if (at < tokens.size() && walk.is(tokens[at], op)) {
                ++at;
                return true;
            }
            return false;
        }

        std::optional<std::int64_t> conditional(std::uint32_t depth) {
            if (depth > kMaxConditionNesting) return std::nullopt;
            std::optional<std::int64_t> value = binary(0, depth);
            if (!value || !accept("?")) return value;
            const std::optional<std::int64_t> whenTrue = conditional(depth + 1);
            if (!whenTrue || !accept(":")) return std::nullopt;
            const std::optional<std::int64_t> whenFalse = conditional(depth + 1);
            if (!whenFalse) return std::nullopt;
            return *value ? whenTrue : whenFalse;
        }

        // Binary operators by precedence level, loosest first.
        std::optional<std::int64_t> binary(int level, std::uint32_t depth) {
            static const std::vector<std::vector<const char*>> kLevels = {
                {"||"}, {"&&"}, {"|"}, {"^"}, {"&"}, {"==", "!="}, {"<", ">", "<=", ">="}, {"<<", ">>"}, {"+", "-"},
                {"*", "/", "%"}};
            if (level == int(kLevels.size())) return unary(depth);
            std::optional<std::int64_t> left = binary(level + 1, depth);
            while (left) {
                const char* op = nullptr;
                for (const char* candidate : kLevels[std::size_t(level)]) {
                    if (!op && accept(candidate)) op = candidate;
                }
                if (!op) break;
                const std::optional<std::int64_t> right = binary(level + 1, depth);
                if (!right) return std::nullopt;
                left = apply(op, *left, *right);
            }
            return left;
        }

        static std::optional<std::int64_t> apply(const std::string& op, std::int64_t a, std::int64_t b) {
            const auto ua = static_cast<std::uint64_t>(a), ub = static_cast<std::uint64_t>(b);
            if (op == "||") return a || b;
            if (op == "&&") return a && b;
            if (op == "|") return a | b;
            if (op == "^") return a ^ b;
            if (op == "&") return a & b;
            if (op == "==") return a == b;
            if (op == "!=") return a != b;
            if (op == "<") return a < b;
            if (op == ">") return a > b;
            if (op == "<=") return a <= b;
            if (op == ">=") return a >= b;
            if (op == "<<") return static_cast<std::int64_t>(ua << (ub & 63));
            if (op == ">>") return static_cast<std::int64_t>(ua >> (ub & 63));
            if (op == "+") return static_cast<std::int64_t>(ua + ub);
            if (op == "-") return static_cast<std::int64_t>(ua - ub);
            if (op == "*") return static_cast<std::int64_t>(ua * ub);
            if (b == 0 || (a == std::numeric_limits<std::int64_t>::min() && b == -1)) return std::nullopt;
            return op == "/" ? a / b : a % b;
        }

        std::optional<std::int64_t> unary(std::uint32_t depth) {
            if (depth > kMaxConditionNesting) return std::nullopt;
            for (const char* op : {"!", "~", "-", "+"}) {
                if (!accept(op)) continue;
                const std::optional<std::int64_t> value = unary(depth + 1);
                if (!value) return std::nullopt;
                const std::string o = op;
                if (o == "!") return std::int64_t(!*value);
                if (o == "~") return ~*value;
                if (o == "-") return static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(*value));
                return value;
            }
            if (accept("(")) {
                const std::optional<std::int64_t> value = conditional(depth + 1);
                if (!value || !accept(")")) return std::nullopt;
                return value;
            }
            if (at >= tokens.size()) return std::nullopt;
            const std::string& text = walk.text(tokens[at++]);
            if (isIdentifierStart(text[0])) return 0;
            if (!std::isdigit(static_cast<unsigned char>(text[0]))) return std::nullopt;
            char* end = nullptr;
            const unsigned long long value = std::strtoull(text.c_str(), &end, 0);
            for (; *end; ++end) {
                if (*end != 'u' && *end != 'U' && *end != 'l' && *end != 'L') return std::nullopt;
            }
            return static_cast<std::int64_t>(value);
        }
    };

    const CompileRequest& request;
    IncludeResolver* includes;
    std::vector<std::string> texts;
    std::unordered_map<std::string, std::uint32_t> ids;
    std::unordered_map<std::uint32_t, Macro> macros;
    std::set<std::uint32_t> expanding;
    std::vector<Conditional> conditionals;
    std::string currentFile;
    std::uint64_t spent = 0;
};

}  // namespace

IncludeAnswer CachingIncludeResolver::resolve(const IncludeQuery& query) {
    const auto key = std::make_tuple(query.name, query.includingSource, query.systemInclude, query.depth);
    const auto found = answers.find(key);
    if (found != answers.end()) return found->second;
    IncludeAnswer answer = resolver->resolve(query);
    answers.emplace(key, answer);
    return answer;
}

std::string macroExpansionError(const CompileRequest& request, const std::string& preamble, IncludeResolver* includes) {
    return Walk(request, includes).run(preamble);
}

}  // namespace platform::hlsl
