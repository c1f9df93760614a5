#include "d3d11/gl/program_binary_cache.h"

namespace platform::d3d11 {
namespace {

std::string glString(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

std::optional<ProgramBinaryCache> ProgramBinaryCache::open() {
    std::optional<DiskCache> cache = DiskCache::open("gl-programs");
    if (!cache) return std::nullopt;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0) return std::nullopt;
    std::string driver = glString(GL_VENDOR) + "\n" + glString(GL_RENDERER) + "\n" + glString(GL_VERSION) + "\n" +
                         glString(GL_SHADING_LANGUAGE_VERSION);
    return ProgramBinaryCache(std::move(*cache), std::move(driver));
}

CacheBytes ProgramBinaryCache::keyOf(const std::vector<StageSource>& stages) const {
    CacheWriter key;
    key.add(driver).add(std::uint64_t(stages.size()));
    for (const StageSource& stage : stages) key.add(std::uint64_t(stage.stage)).add(stage.source);
    return key.take();
}

bool ProgramBinaryCache::load(GLuint program, const CacheBytes& key) const {
    const std::optional<CacheBytes> payload = cache.load(key);
    if (!payload) return false;
    CacheReader reader(*payload);
    std::uint64_t format = 0;
    CacheBytes binary;
    GLint linked = GL_FALSE;
    if (reader.read(format) && reader.read(binary) && reader.atEnd() && binary.size() <= 0x7fffffffu) {
        glProgramBinary(program, GLenum(format), binary.data(), GLsizei(binary.size()));
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
    }
    if (linked != GL_TRUE) cache.noteUnusable();
    return linked == GL_TRUE;
}

void ProgramBinaryCache::store(GLuint program, const CacheBytes& key) const {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    CacheBytes binary(std::size_t(length), 0);
    GLsizei written = 0;
    GLenum format = 0;
    glGetProgramBinary(program, length, &written, &format, binary.data());
    if (written <= 0) return;
    binary.resize(std::size_t(written));
    CacheWriter payload;
    payload.add(std::uint64_t(format)).add(binary);
    cache.store(key, payload.take());
}

}  // namespace platform::d3d11
