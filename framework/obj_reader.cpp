#include "obj_reader.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// The lists a file is read into; faces hold nine indices each (p/t/n for three corners),
// which are resolved only at the end, so faces may refer to elements listed after them.
struct ObjLists {
    std::vector<DirectX::XMFLOAT3> verts;
    std::vector<DirectX::XMFLOAT2> texCs;
    std::vector<DirectX::XMFLOAT3> norms;
    std::vector<unsigned> faces;
};

class ObjFile {
public:
    explicit ObjFile(const char* filename) {
        if (fopen_s(&file, filename, "r") != 0) file = nullptr;
    }
    ~ObjFile() {
        if (file) std::fclose(file);
    }
    ObjFile(const ObjFile&) = delete;
    ObjFile& operator=(const ObjFile&) = delete;

    // Reads every statement; false when the file cannot be opened or a statement is malformed.
    bool read(ObjLists& lists) {
        if (!file) return false;
        char lineHeader[128];
        for (;;) {
            const int result = fscanf_s(file, "%s", lineHeader, static_cast<unsigned>(sizeof(lineHeader)));
            if (result == EOF) return true;
            // A word longer than the buffer has been consumed and rejected; go on with the next one.
            if (result != 1) continue;
            if (!readStatement(lineHeader, lists)) return false;
        }
    }

private:
    bool readStatement(const char* keyword, ObjLists& lists) {
        if (std::strcmp(keyword, "v") == 0) {
            DirectX::XMFLOAT3 vertex;
            if (fscanf_s(file, "%f %f %f\n", &vertex.x, &vertex.y, &vertex.z) != 3) return false;
            lists.verts.push_back(vertex);
        } else if (std::strcmp(keyword, "vt") == 0) {
            DirectX::XMFLOAT2 uv;
            if (fscanf_s(file, "%f %f\n", &uv.x, &uv.y) != 2) return false;
            lists.texCs.push_back(uv);
        } else if (std::strcmp(keyword, "vn") == 0) {
            DirectX::XMFLOAT3 normal;
            if (fscanf_s(file, "%f %f %f\n", &normal.x, &normal.y, &normal.z) != 3) return false;
            lists.norms.push_back(normal);
        } else if (std::strcmp(keyword, "f") == 0) {
            int face[9];
            const int read = fscanf_s(file, "%d/%d/%d %d/%d/%d %d/%d/%d\n", &face[0], &face[1], &face[2], &face[3],
                                      &face[4], &face[5], &face[6], &face[7], &face[8]);
            if (read != 9) return false;
            for (int index : face) lists.faces.push_back(static_cast<unsigned>(index));
        }
        return true;
    }

    std::FILE* file = nullptr;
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
    ObjLists lists;
    if (!ObjFile(filename).read(lists)) return {};
    return assemble(lists);
}
