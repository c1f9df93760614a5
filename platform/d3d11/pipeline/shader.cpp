#include "d3d11/pipeline/shader.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <string>

#include "d3d11/device/device.h"
#include "d3d11/gl/program_cache.h"
#include "hlsl/container.h"

namespace platform::d3d11 {
namespace {

std::uint64_t nextShaderId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

GLint glLimit(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// What the GL driver offers for storage buffers, images and thread groups. The binding scheme
// of reflection.h fits GL's minimums for a compute shader; drivers differ for the other stages,
// so a shader that needs more than this one offers is refused here, not at draw time.
std::string exceededGlLimit(const hlsl::CompiledShader& code) {
    static constexpr GLenum kStorageBlocks[hlsl::kShaderStageCount] = {
        GL_MAX_VERTEX_SHADER_STORAGE_BLOCKS,   GL_MAX_TESS_CONTROL_SHADER_STORAGE_BLOCKS,
        GL_MAX_TESS_EVALUATION_SHADER_STORAGE_BLOCKS, GL_MAX_GEOMETRY_SHADER_STORAGE_BLOCKS,
        GL_MAX_FRAGMENT_SHADER_STORAGE_BLOCKS, GL_MAX_COMPUTE_SHADER_STORAGE_BLOCKS};
    static constexpr GLenum kImages[hlsl::kShaderStageCount] = {
        GL_MAX_VERTEX_IMAGE_UNIFORMS,   GL_MAX_TESS_CONTROL_IMAGE_UNIFORMS, GL_MAX_TESS_EVALUATION_IMAGE_UNIFORMS,
        GL_MAX_GEOMETRY_IMAGE_UNIFORMS, GL_MAX_FRAGMENT_IMAGE_UNIFORMS,     GL_MAX_COMPUTE_IMAGE_UNIFORMS};
    const hlsl::ShaderReflection& r = code.reflection;
    GLint blocks = GLint(r.storageBufferInputs.size());
    GLint images = 0;
    GLint highestBinding = -1;
    for (const hlsl::StorageBufferInput& input : r.storageBufferInputs) highestBinding = std::max(highestBinding, GLint(input.binding));
    for (const hlsl::UnorderedAccessBinding& view : r.unorderedAccess) {
        if (view.kind == hlsl::UnorderedAccessKind::Image) {
            ++images;
            continue;
        }
        blocks += view.counter ? 2 : 1;
        highestBinding = std::max(highestBinding, GLint(view.counter ? view.counterBinding : view.binding));
    }
    const std::size_t stage = static_cast<std::size_t>(code.stage);
    if (blocks > 0 && blocks > glLimit(kStorageBlocks[stage])) {
        return "it reads and writes " + std::to_string(blocks) + " storage buffers (counters included); the GL driver "
               "offers " + std::to_string(glLimit(kStorageBlocks[stage])) + " to this stage";
    }
    if (highestBinding >= glLimit(GL_MAX_SHADER_STORAGE_BUFFER_BINDINGS)) {
        return "it needs storage-buffer binding " + std::to_string(highestBinding) + "; the GL driver offers " +
               std::to_string(glLimit(GL_MAX_SHADER_STORAGE_BUFFER_BINDINGS));
    }
    if (images > 0 && images > glLimit(kImages[stage])) {
        return "it writes " + std::to_string(images) + " images; the GL driver offers " +
               std::to_string(glLimit(kImages[stage])) + " to this stage";
    }
    if (code.stage == hlsl::ShaderStage::Compute) {
        const std::uint32_t size[3] = {r.threadGroup.x, r.threadGroup.y, r.threadGroup.z};
        for (GLuint axis = 0; axis < 3; ++axis) {
            GLint limit = 0;
            glGetIntegeri_v(GL_MAX_COMPUTE_WORK_GROUP_SIZE, axis, &limit);
            if (GLint(size[axis]) > limit) {
                return "numthreads has " + std::to_string(size[axis]) + " threads on axis " + std::to_string(axis) +
                       "; the GL driver offers " + std::to_string(limit);
            }
        }
        const std::uint64_t threads = std::uint64_t(size[0]) * size[1] * size[2];
        if (threads > std::uint64_t(glLimit(GL_MAX_COMPUTE_WORK_GROUP_INVOCATIONS))) {
            return "numthreads asks for " + std::to_string(threads) + " threads a group; the GL driver offers " +
                   std::to_string(glLimit(GL_MAX_COMPUTE_WORK_GROUP_INVOCATIONS));
        }
    }
    return {};
}

}  // namespace

ShaderCode::ShaderCode(DeviceServices& device, hlsl::CompiledShader code)
    : owner(device), compiled(std::move(code)), uniqueId(nextShaderId()) {}

ShaderCode::~ShaderCode() { owner.announceShaderDeleted(uniqueId); }

// The kind in ID3D11Device::Create<Kind>Shader, by stage.
constexpr const char* kStageKinds[hlsl::kShaderStageCount] = {"Vertex", "Hull", "Domain", "Geometry", "Pixel",
                                                              "Compute"};

template <typename Interface>
HRESULT createShader(Device& device, hlsl::ShaderStage stage, const void* bytecode, SIZE_T length,
                     ID3D11ClassLinkage* classLinkage, Interface** shader) {
    if (shader) *shader = nullptr;
    // A class linkage serves shaders that declare interfaces; the compiler produces none, so a
    // linkage passed here has nothing to link and the shader is created as without one.
    (void)classLinkage;
    DebugLayer& debug = device.debugLayer();
    const char* kind = kStageKinds[std::uint32_t(stage)];
    if (!bytecode || length == 0) {
        return debug.fail(E_INVALIDARG, msg::CreateShaderNoBytecode, kind);
    }
    std::string unreadable;
    std::optional<hlsl::CompiledShader> code = hlsl::readContainer(bytecode, length, &unreadable);
    if (code && code->stage != stage) {
        unreadable = std::string("it is a ") + kStageKinds[std::uint32_t(code->stage)] + " shader";
    }
    if (!code || code->stage != stage) {
        return debug.fail(E_INVALIDARG, msg::CreateShaderInvalidBytecode, kind, size_t(length), kind,
                          unreadable.c_str());
    }
    const std::string exceeded = exceededGlLimit(*code);
    if (!exceeded.empty()) {
        return debug.fail(E_INVALIDARG, msg::CreateShaderLimitExceeded, kind, exceeded.c_str());
    }
    if (!shader) return S_FALSE;
    try {
        *shader = new Shader<Interface>(device, std::move(*code));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

template HRESULT createShader(Device&, hlsl::ShaderStage, const void*, SIZE_T, ID3D11ClassLinkage*,
                              ID3D11VertexShader**);
template HRESULT createShader(Device&, hlsl::ShaderStage, const void*, SIZE_T, ID3D11ClassLinkage*, ID3D11HullShader**);
template HRESULT createShader(Device&, hlsl::ShaderStage, const void*, SIZE_T, ID3D11ClassLinkage*,
                              ID3D11DomainShader**);
template HRESULT createShader(Device&, hlsl::ShaderStage, const void*, SIZE_T, ID3D11ClassLinkage*,
                              ID3D11GeometryShader**);
template HRESULT createShader(Device&, hlsl::ShaderStage, const void*, SIZE_T, ID3D11ClassLinkage*, ID3D11PixelShader**);
template HRESULT createShader(Device&, hlsl::ShaderStage, const void*, SIZE_T, ID3D11ClassLinkage*,
                              ID3D11ComputeShader**);

}  // namespace platform::d3d11
