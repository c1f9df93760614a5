#include "hlsl/bytecode_translator.h"

#include <cstddef>
#include <cstring>
#include <vkd3d_shader.h>

#include "hlsl/hlsl_front_end.h"

namespace platform::hlsl {
namespace {

// The registers of each class the shader declares, as vkd3d_shader_scan lists them.
class DeclaredDescriptors {
public:
    explicit DeclaredDescriptors(const vkd3d_shader_compile_info& info) {
        scanned.type = VKD3D_SHADER_STRUCTURE_TYPE_SCAN_DESCRIPTOR_INFO;
        vkd3d_shader_compile_info scan = info;
        scan.next = &scanned;
        char* messages = nullptr;
        status = vkd3d_shader_scan(&scan, &messages);
        if (messages) log = messages;
        vkd3d_shader_free_messages(messages);
    }
    ~DeclaredDescriptors() {
        if (status == VKD3D_OK) vkd3d_shader_free_scan_descriptor_info(&scanned);
    }
    DeclaredDescriptors(const DeclaredDescriptors&) = delete;
    DeclaredDescriptors& operator=(const DeclaredDescriptors&) = delete;

    bool ok() const { return status == VKD3D_OK; }
    const std::string& messages() const { return log; }
    const vkd3d_shader_descriptor_info* begin() const { return scanned.descriptors; }
    const vkd3d_shader_descriptor_info* end() const { return scanned.descriptors + scanned.descriptor_count; }

private:
    vkd3d_shader_scan_descriptor_info scanned{};
    int status = VKD3D_ERROR;
    std::string log;
};

std::uint32_t registerBase(vkd3d_shader_descriptor_type type) {
    switch (type) {
        case VKD3D_SHADER_DESCRIPTOR_TYPE_SRV: return kTextureBase;
        case VKD3D_SHADER_DESCRIPTOR_TYPE_UAV: return kUnorderedAccessBase;
        case VKD3D_SHADER_DESCRIPTOR_TYPE_SAMPLER: return kSamplerBase;
        default: return kConstantBufferBase;
    }
}

// Registers past these are refused by the back end anyway; here they would collide with the
// next class's base.
constexpr unsigned kMaxRegister = 999;

}  // namespace

BytecodeTranslation translateBytecodeToSpirv(const std::string& container) {
    BytecodeTranslation result;
    vkd3d_shader_compile_option options[] = {
        // Unordered-access buffers are storage buffers, as the runtime binds them.
        {VKD3D_SHADER_COMPILE_OPTION_BUFFER_UAV, VKD3D_SHADER_COMPILE_OPTION_BUFFER_UAV_STORAGE_BUFFER},
        // The names of the blocks keep apart the constant buffers of one stage in GLSL.
        {VKD3D_SHADER_COMPILE_OPTION_STRIP_DEBUG, 0},
    };
    // Vulkan's environment keeps textures and samplers apart, as the front end's SPIR-V does; the
    // back end pairs them into GL's combined samplers.
    vkd3d_shader_spirv_target_info target{};
    target.type = VKD3D_SHADER_STRUCTURE_TYPE_SPIRV_TARGET_INFO;
    target.environment = VKD3D_SHADER_SPIRV_ENVIRONMENT_VULKAN_1_0;
    vkd3d_shader_compile_info info{};
    info.type = VKD3D_SHADER_STRUCTURE_TYPE_COMPILE_INFO;
    info.source.code = container.data();
    info.source.size = container.size();
    info.source_type = VKD3D_SHADER_SOURCE_DXBC_TPF;
    info.target_type = VKD3D_SHADER_TARGET_SPIRV_BINARY;
    info.options = options;
    info.option_count = sizeof options / sizeof options[0];
    info.log_level = VKD3D_SHADER_LOG_ERROR;
    info.source_name = "bytecode";

    const DeclaredDescriptors declared(info);
    if (!declared.ok()) {
        result.log = "the bytecode cannot be read: " + declared.messages();
        return result;
    }
    std::vector<vkd3d_shader_resource_binding> bindings;
    std::vector<vkd3d_shader_uav_counter_binding> counters;
    for (const vkd3d_shader_descriptor_info& descriptor : declared) {
        if (descriptor.register_space != 0 || descriptor.register_index > kMaxRegister || descriptor.count != 1) {
            result.log = "the bytecode declares a register the stage does not have";
            return result;
        }
        vkd3d_shader_resource_binding binding{};
        binding.type = descriptor.type;
        binding.register_index = descriptor.register_index;
        binding.shader_visibility = VKD3D_SHADER_VISIBILITY_ALL;
        binding.flags = descriptor.resource_type == VKD3D_SHADER_RESOURCE_BUFFER ? VKD3D_SHADER_BINDING_FLAG_BUFFER
                                                                                 : VKD3D_SHADER_BINDING_FLAG_IMAGE;
        binding.binding = {0, registerBase(descriptor.type) + descriptor.register_index, 1};
        bindings.push_back(binding);
        if (descriptor.type == VKD3D_SHADER_DESCRIPTOR_TYPE_UAV &&
            (descriptor.flags & VKD3D_SHADER_DESCRIPTOR_INFO_FLAG_UAV_COUNTER)) {
            vkd3d_shader_uav_counter_binding counter{};
            counter.register_index = descriptor.register_index;
            counter.shader_visibility = VKD3D_SHADER_VISIBILITY_ALL;
            counter.binding = {0, kUnorderedCounterBase + descriptor.register_index, 1};
            counters.push_back(counter);
        }
    }
    vkd3d_shader_interface_info interface{};
    interface.type = VKD3D_SHADER_STRUCTURE_TYPE_INTERFACE_INFO;
    interface.bindings = bindings.data();
    interface.binding_count = static_cast<unsigned>(bindings.size());
    interface.uav_counters = counters.data();
    interface.uav_counter_count = static_cast<unsigned>(counters.size());
    target.next = &interface;
    info.next = &target;

    vkd3d_shader_code spirv{};
    char* messages = nullptr;
    const int status = vkd3d_shader_compile(&info, &spirv, &messages);
    if (messages) result.log = messages;
    vkd3d_shader_free_messages(messages);
    if (status != VKD3D_OK) {
        if (result.log.empty()) result.log = "the bytecode cannot be translated (" + std::to_string(status) + ")";
        return result;
    }
    if (spirv.size > kMaxTranslatedWords * sizeof(std::uint32_t)) {
        result.log = "the bytecode translates to more than 8 MB of SPIR-V";
    } else if (spirv.size % sizeof(std::uint32_t) == 0) {
        result.spirv.resize(spirv.size / sizeof(std::uint32_t));
        if (spirv.size) std::memcpy(result.spirv.data(), spirv.code, spirv.size);
        result.succeeded = true;
    }
    vkd3d_shader_free_shader_code(&spirv);
    return result;
}

}  // namespace platform::hlsl
