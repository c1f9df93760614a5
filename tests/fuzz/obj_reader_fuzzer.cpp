// Feeds arbitrary bytes to the OBJ reader as a file. Every corner it assembles is read back and
// mirrored, so an index it trusts wrongly shows up as an out-of-bounds read.
#include <obj_reader.h>
#include <model.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// One in-memory file rewritten for every input; the reader opens it by name.
struct InputFile {
    InputFile() : descriptor(memfd_create("obj_reader_input", 0)), path("/proc/self/fd/" + std::to_string(descriptor)) {}
    ~InputFile() { close(descriptor); }

    bool replaceContents(const std::uint8_t* data, std::size_t size) const {
        if (ftruncate(descriptor, 0) != 0) return false;
        std::size_t written = 0;
        while (written < size) {
            const ssize_t result = pwrite(descriptor, data + written, size - written, static_cast<off_t>(written));
            if (result <= 0) return false;
            written += static_cast<std::size_t>(result);
        }
        return true;
    }

    int descriptor;
    std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const InputFile input;
    if (input.descriptor < 0 || !input.replaceContents(data, size)) return 0;

    const std::vector<MeshVertex> corners = readObjFaceCorners(input.path.c_str());
    if (corners.size() % 3 != 0) __builtin_trap();
    const MeshData mesh = Model::mirrorToLeftHanded(corners);
    volatile float checksum = 0.0f;
    for (const MeshVertex& vertex : mesh.vertices) {
        checksum = checksum + vertex.position.x + vertex.position.y + vertex.position.z + vertex.texture.x +
                   vertex.texture.y + vertex.normal.x + vertex.normal.y + vertex.normal.z;
    }
    return 0;
}
