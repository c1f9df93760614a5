#include "obj_reader.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

// The lists a file is read into; faces hold nine indices each (p/t/n for three corners),
// which are resolved only at the end, so faces may refer to elements listed after them.
struct ObjLists {
    std::vector<DirectX::XMFLOAT3> verts;
    std::vector<DirectX::XMFLOAT2> texCs;
    std::vector<DirectX::XMFLOAT3> norms;
    std::vector<unsigned> faces;
};

// The file's bytes, walked as the reader's grammar needs: whitespace-separated words, and numbers
// that may be preceded by whitespace, as the C library's scanf conversions read them. The whole
// file is read at once and parsed in memory.
class ObjText {
public:
    // False when the file cannot be opened or read.
    bool load(const char* filename) {
        std::FILE* file = std::fopen(filename, "rb");
        if (!file) return false;
        char chunk[65536];
        for (std::size_t got; (got = std::fread(chunk, 1, sizeof(chunk), file)) > 0;) text.append(chunk, got);
        const bool complete = std::feof(file) && !std::ferror(file);
        std::fclose(file);
        position = 0;
        return complete;
    }

    // Reads every statement; false when a statement is malformed.
    bool read(ObjLists& lists) {
        for (;;) {
            skipSpace();
            if (position == text.size()) return true;
            const std::size_t start = position;
            while (position < text.size() && !isSpace(text[position])) ++position;
            if (!readStatement(text.substr(start, position - start), lists)) return false;
        }
    }

private:
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

    void skipSpace() {
        while (position < text.size() && isSpace(text[position])) ++position;
    }

    // A word that is not one of these keywords (comments, groups, materials) is skipped.
    bool readStatement(const std::string& keyword, ObjLists& lists) {
        if (keyword == "v") {
            DirectX::XMFLOAT3 vertex;
            if (!readFloat(vertex.x) || !readFloat(vertex.y) || !readFloat(vertex.z)) return false;
            lists.verts.push_back(vertex);
        } else if (keyword == "vt") {
            DirectX::XMFLOAT2 uv;
            if (!readFloat(uv.x) || !readFloat(uv.y)) return false;
            lists.texCs.push_back(uv);
        } else if (keyword == "vn") {
            DirectX::XMFLOAT3 normal;
            if (!readFloat(normal.x) || !readFloat(normal.y) || !readFloat(normal.z)) return false;
            lists.norms.push_back(normal);
        } else if (keyword == "f") {
            // Three corners of position/texture/normal, each index preceded by optional whitespace.
            for (int i = 0; i < 9; ++i) {
                if (i % 3 != 0 && !expect('/')) return false;
                long index = 0;
                if (!readInteger(index)) return false;
                // An index outside the int range names no element, like a negative one.
                lists.faces.push_back(index < 1 || index > INT_MAX ? 0u : static_cast<unsigned>(index));
            }
        }
        return true;
    }

    // The text is NUL-terminated, so the C library's conversions stop at its end (or at a NUL
    // inside it, which no number contains).
    bool readFloat(float& value) {
        const char* start = text.c_str() + position;
        char* end = nullptr;
        value = std::strtof(start, &end);
        if (end == start) return false;
        position += std::size_t(pastDanglingExponent(end) - start);
        return true;
    }

    bool readInteger(long& value) {
        const char* start = text.c_str() + position;
        char* end = nullptr;
        errno = 0;
        value = std::strtol(start, &end, 10);
        if (end == start) return false;
        if (errno == ERANGE) value = 0;
        position += std::size_t(end - start);
        return true;
    }

    bool expect(char c) {
        if (position == text.size() || text[position] != c) return false;
        ++position;
        return true;
    }

    // scanf reads a number as far as it could still become one: an exponent mark and its sign
    // with no digits after them ("1e", "1.5E+") are taken with the number, which keeps its
    // value; strtof leaves them unread.
    static const char* pastDanglingExponent(const char* end) {
        const bool afterMantissa = std::isdigit(static_cast<unsigned char>(end[-1])) || end[-1] == '.';
        if (!afterMantissa || (*end != 'e' && *end != 'E')) return end;
        ++end;
        if (*end == '+' || *end == '-') ++end;
        return end;
    }

    std::string text;
    std::size_t position = 0;
};

// The element an OBJ index (counting from 1) names, or nothing when it is out of range.
template <typename Element>
std::optional<Element> element(const std::vector<Element>& list, unsigned objIndex) {
    if (objIndex < 1 || objIndex > list.size()) return std::nullopt;
    return list[objIndex - 1];
}

std::vector<MeshVertex> assemble(const ObjLists& lists) {
    std::vector<MeshVertex> corners;
    corners.reserve(lists.faces.size() / 9 * 3);
    for (std::size_t corner = 0; corner + 3 <= lists.faces.size(); corner += 3) {
        const auto position = element(lists.verts, lists.faces[corner]);
        const auto texture = element(lists.texCs, lists.faces[corner + 1]);
        const auto normal = element(lists.norms, lists.faces[corner + 2]);
        if (!position || !texture || !normal) return {};
        corners.push_back({*position, *texture, *normal});
    }
    return corners;
}

}  // namespace

std::vector<MeshVertex> readObjFaceCorners(const char* filename) {
    ObjText text;
    ObjLists lists;
    if (!text.load(filename) || !text.read(lists)) return {};
    return assemble(lists);
}
