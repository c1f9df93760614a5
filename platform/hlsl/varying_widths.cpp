#include "hlsl/varying_widths.h"

#include <cctype>
#include <cstdint>
#include <optional>

namespace platform::hlsl {
namespace {

bool isIdentifierCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A varying's declaration as the back end writes it, "layout(location = MACRO) flat in vec2 v1[3];":
// where its type and name are in the text.
struct Declaration {
    std::size_t typeBegin = 0, typeEnd = 0;
    std::string name;
    bool array = false;
    std::size_t end = 0;  // just past the ';'
};

std::optional<Declaration> findDeclaration(const std::string& glsl, const std::string& macro) {
    const std::string key = "location = " + macro + ")";
    std::size_t position = glsl.find(key);
    // The macro's own #define is no declaration; the key's ')' excludes it.
    if (position == std::string::npos) return std::nullopt;
    const std::size_t semicolon = glsl.find(';', position);
    if (semicolon == std::string::npos) return std::nullopt;
    // The tail after the layout is the qualifiers, the type and the name, separated by spaces.
    std::size_t nameEnd = semicolon;
    Declaration declaration;
    std::size_t bracket = glsl.find('[', position);
    if (bracket != std::string::npos && bracket < semicolon) {
        declaration.array = true;
        nameEnd = bracket;
    }
    std::size_t nameBegin = nameEnd;
    while (nameBegin > position && isIdentifierCharacter(glsl[nameBegin - 1])) --nameBegin;
    if (nameBegin == nameEnd || glsl[nameBegin - 1] != ' ') return std::nullopt;
    declaration.name = glsl.substr(nameBegin, nameEnd - nameBegin);
    declaration.typeEnd = nameBegin - 1;
    declaration.typeBegin = declaration.typeEnd;
    while (declaration.typeBegin > position && isIdentifierCharacter(glsl[declaration.typeBegin - 1])) {
        --declaration.typeBegin;
    }
    declaration.end = semicolon + 1;
    return declaration;
}

// "vec" and 2 for "vec2", "ivec" and 1 for "int"; nothing for types that are not a scalar or
// vector of 32-bit components.
std::optional<std::pair<std::string, std::uint32_t>> vectorType(const std::string& type) {
    if (type == "float") return std::make_pair(std::string("vec"), 1u);
    if (type == "int") return std::make_pair(std::string("ivec"), 1u);
    if (type == "uint") return std::make_pair(std::string("uvec"), 1u);
    for (const char* prefix : {"vec", "ivec", "uvec"}) {
        const std::string base = prefix;
        if (type.size() == base.size() + 1 && type.compare(0, base.size(), base) == 0 && type.back() >= '2' &&
            type.back() <= '4') {
            return std::make_pair(base, static_cast<std::uint32_t>(type.back() - '0'));
        }
    }
    return std::nullopt;
}

std::size_t matchingBracket(const std::string& text, std::size_t open) {
    std::size_t depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '[') ++depth;
        if (text[i] == ']' && --depth == 0) return i;
    }
    return std::string::npos;
}

// Every use of the variable outside its declaration, comments and directives, followed by the
// swizzle of its declared components unless it is already followed by a component selection or
// index (which pick components the wider vector holds at the same places). An arrayed
// variable's element is the vector; the array as a whole is left alone.
std::string withUsesSelecting(const std::string& glsl, const Declaration& declaration, const std::string& swizzle) {
    std::string out;
    out.reserve(glsl.size() + 64);
    std::size_t i = 0;
    bool lineStart = true;
    while (i < glsl.size()) {
        const char c = glsl[i];
        if (lineStart && c == '#') {
            const std::size_t end = glsl.find('\n', i);
            const std::size_t stop = end == std::string::npos ? glsl.size() : end;
            out.append(glsl, i, stop - i);
            i = stop;
            continue;
        }
        if (c == '/' && i + 1 < glsl.size() && glsl[i + 1] == '/') {
            const std::size_t end = glsl.find('\n', i);
            const std::size_t stop = end == std::string::npos ? glsl.size() : end;
            out.append(glsl, i, stop - i);
            i = stop;
            continue;
        }
        if (c == '\n') lineStart = true;
        else if (c != ' ' && c != '\t') lineStart = false;
        if (!isIdentifierCharacter(c)) {
            out += c;
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < glsl.size() && isIdentifierCharacter(glsl[end])) ++end;
        out.append(glsl, i, end - i);
        const bool member = i > 0 && glsl[i - 1] == '.';
        const bool isUse = !member && glsl.compare(i, end - i, declaration.name) == 0 &&
                           end - i == declaration.name.size() && (i < declaration.typeBegin || i >= declaration.end);
        i = end;
        if (!isUse) continue;
        if (declaration.array) {
            if (i >= glsl.size() || glsl[i] != '[') continue;
            const std::size_t close = matchingBracket(glsl, i);
            if (close == std::string::npos) continue;
            out.append(glsl, i, close + 1 - i);
            i = close + 1;
        }
        if (i < glsl.size() && (glsl[i] == '.' || glsl[i] == '[')) continue;
        out += swizzle;
    }
    return out;
}

std::string widened(const std::string& glsl, const std::string& macro, std::uint32_t components) {
    const std::optional<Declaration> declaration = findDeclaration(glsl, macro);
    if (!declaration) return glsl;
    const auto type = vectorType(glsl.substr(declaration->typeBegin, declaration->typeEnd - declaration->typeBegin));
    if (!type || type->second >= components) return glsl;
    std::string text = withUsesSelecting(glsl, *declaration, "." + std::string("xyzw").substr(0, type->second));
    // The declaration comes before every use, so its place is unchanged by the rewrite.
    return text.replace(declaration->typeBegin, declaration->typeEnd - declaration->typeBegin,
                        type->first + std::to_string(components));
}

}  // namespace

std::string withVaryingsWidened(const std::string& glsl, VaryingDirection direction,
                                const std::vector<SignatureElement>& own,
                                const std::vector<SignatureElement>& otherSide) {
    std::string text = glsl;
    for (const SignatureElement& element : own) {
        if (element.systemValue || element.locationCount != 1) continue;
        for (const SignatureElement& other : otherSide) {
            if (other.systemValue || other.locationCount != 1 || other.semanticName != element.semanticName ||
                other.semanticIndex != element.semanticIndex || other.componentCount <= element.componentCount) {
                continue;
            }
            text = widened(text, locationMacro(direction, element.semanticName, element.semanticIndex),
                           other.componentCount);
        }
    }
    return text;
}

}  // namespace platform::hlsl
