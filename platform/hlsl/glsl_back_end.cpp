#include "hlsl/glsl_back_end.h"

#include <spirv_cross/spirv_glsl.hpp>

#include <algorithm>
#include <map>
#include <set>

#include "hlsl/cbuffer_layout.h"
#include "hlsl/hlsl_front_end.h"
#include "hlsl/semantic.h"
#include "hlsl/spirv_module.h"
#include "hlsl/structured_layout.h"

namespace platform::hlsl {
namespace {

using spirv_cross::CompilerGLSL;
using spirv_cross::SPIRType;

// Varyings are first given these numbers as locations, which are unique in the emitted text and
// then replaced by their semantic's location macro.
constexpr std::uint32_t kPlaceholderLocationBase = 7000000;

ComponentType componentTypeOf(const SPIRType& type) {
    switch (type.basetype) {
        case SPIRType::Int: return ComponentType::Int;
        case SPIRType::UInt:
        case SPIRType::Boolean: return ComponentType::Uint;
        default: return ComponentType::Float;
    }
}

class Translator {
public:
    Translator(const std::vector<std::uint32_t>& spirv, ShaderStage stage)
        : spirv(spirv), glsl(withoutWriteOnlyImageFormats(spirv)), stage(stage) {}

    BackEndResult run() {
        BackEndResult result;
        try {
            configure();
            CompiledShader shader;
            shader.stage = stage;
            shader.spirv = spirv;
            if (!hasEntryPointOfStage()) {
                result.error = "the module has no entry point of the " + std::string(stageAbbreviation(stage)) + " stage";
                return result;
            }
            spirv_cross::ShaderResources resources = glsl.get_shader_resources();
            if (!bindConstantBuffers(resources, shader.reflection)) {
                result.error = error;
                return result;
            }
            if (!combineTexturesAndSamplers(shader.reflection)) {
                result.error = error;
                return result;
            }
            if (!bindTexelBuffers(resources, shader.reflection) || !bindStorage(resources, shader.reflection)) {
                result.error = error;
                return result;
            }
            if (stage == ShaderStage::Compute) shader.reflection.threadGroup = threadGroupSize();
            shader.reflection.inputs = signature(resources.stage_inputs, resources.builtin_inputs, true);
            shader.reflection.outputs = signature(resources.stage_outputs, resources.builtin_outputs, false);
            if (stage == ShaderStage::Hull) shader.reflection.tessellation = tessellationModes();
            if (stage == ShaderStage::Geometry) shader.reflection.geometry = geometryModes();
            shader.glsl = replacePlaceholders(glsl.compile());
            result.shader = std::move(shader);
        } catch (const spirv_cross::CompilerError& failure) {
            result.error = std::string("cannot express the shader in GLSL: ") + failure.what();
        }
        return result;
    }

    std::optional<std::vector<SignatureElement>> inputSignature() {
        try {
            configure();
            if (!hasEntryPointOfStage()) return std::nullopt;
            const spirv_cross::ShaderResources resources = glsl.get_shader_resources();
            return signature(resources.stage_inputs, resources.builtin_inputs, true);
        } catch (const spirv_cross::CompilerError&) {
            return std::nullopt;
        }
    }

private:
    void configure() {
        CompilerGLSL::Options options;
        options.version = 450;
        options.es = false;
        options.vulkan_semantics = false;
        options.separate_shader_objects = false;
        // Rendering runs with an upper-left origin and [0, 1] clip depth: no clip-space fix-ups.
        options.vertex.fixup_clipspace = false;
        options.vertex.flip_vert_y = false;
        options.vertex.support_nonzero_base_instance = false;
        glsl.set_common_options(options);
    }

    std::uint32_t binding(spirv_cross::ID id) const { return glsl.get_decoration(id, spv::DecorationBinding); }

    void rebind(spirv_cross::ID id, std::uint32_t newBinding) {
        glsl.unset_decoration(id, spv::DecorationDescriptorSet);
        glsl.set_decoration(id, spv::DecorationBinding, newBinding);
    }

    bool bindConstantBuffers(const spirv_cross::ShaderResources& resources, ShaderReflection& reflection) {
        for (const spirv_cross::Resource& buffer : resources.uniform_buffers) {
            const std::uint32_t slot = binding(buffer.id) - kConstantBufferBase;
            std::string name = glsl.get_name(buffer.base_type_id);
            if (slot >= kUniformBindingsPerStage) {
                error = "constant buffer '" + name + "' uses register b" + std::to_string(slot) + "; the last is b13";
                return false;
            }
            ConstantBufferLayout layout =
                checkConstantBufferLayout(glsl, glsl.get_type(buffer.base_type_id), name);
            if (!layout.error.empty()) {
                error = layout.error;
                return false;
            }
            reflection.constantBuffers.push_back({name, slot, layout.size, std::move(layout.members)});
            rebind(buffer.id, uniformBufferBinding(stage, slot));
            // D3D gives every stage its own constant buffers, while GL links uniform blocks of one
            // name across the stages of a program: a hull and a domain shader may each declare
            // their own "MatrixBuffer". The block takes the stage in its GLSL name; the
            // reflection keeps the HLSL name.
            glsl.set_name(buffer.base_type_id, name + "_" + stageAbbreviation(stage));
        }
        std::sort(reflection.constantBuffers.begin(), reflection.constantBuffers.end(),
                  [](const ConstantBufferInfo& a, const ConstantBufferInfo& b) { return a.slot < b.slot; });
        return true;
    }

    // An array of N textures (Texture2D maps[N] : register(tK)) sampled with one sampler becomes
    // a GL array of N combined samplers on N consecutive units, recorded as N pairs tK..tK+N-1.
    bool combineTexturesAndSamplers(ShaderReflection& reflection) {
        const spirv_cross::VariableID dummySampler = glsl.build_dummy_sampler_for_combined_images();
        glsl.build_combined_image_samplers();
        std::uint32_t index = 0;
        for (const spirv_cross::CombinedImageSampler& combined : glsl.get_combined_image_samplers()) {
            const SPIRType& type = glsl.get_type_from_variable(combined.combined_id);
            const std::uint32_t count = type.array.empty() ? 1u : type.array.back();
            const std::uint32_t firstSlot = binding(combined.image_id) - kTextureBase;
            const std::uint32_t samplerSlot = combined.sampler_id == dummySampler
                                                  ? TextureSamplerPair::kNoSampler
                                                  : binding(combined.sampler_id) - kSamplerBase;
            if (count == 0 || index + count > kTextureUnitsPerStage) {
                error = "the stage samples more than " + std::to_string(kTextureUnitsPerStage) + " textures";
                return false;
            }
            // Like uniform blocks, GL links same-named samplers across stages into one uniform,
            // while each D3D stage binds its own t/s pair: the name carries the stage.
            glsl.set_name(combined.combined_id,
                          "texture_t" + std::to_string(firstSlot) +
                              (samplerSlot == TextureSamplerPair::kNoSampler ? std::string()
                                                                             : "_s" + std::to_string(samplerSlot)) +
                              "_" + stageAbbreviation(stage));
            rebind(combined.combined_id, textureUnit(stage, index));
            for (std::uint32_t element = 0; element < count; ++element) {
                TextureSamplerPair pair;
                pair.textureSlot = firstSlot + element;
                pair.samplerSlot = samplerSlot;
                pair.textureUnit = textureUnit(stage, index++);
                reflection.textureSamplerPairs.push_back(pair);
            }
        }
        return true;
    }

    // A typed Buffer<T> read with Load() or [] is a GL texel buffer: it takes the next texture unit
    // of the stage like any texture read without a sampler.
    bool bindTexelBuffers(const spirv_cross::ShaderResources& resources, ShaderReflection& reflection) {
        for (const spirv_cross::Resource& image : resources.separate_images) {
            const SPIRType& type = glsl.get_type(image.type_id);
            if (type.image.dim != spv::DimBuffer) continue;
            const std::uint32_t index = static_cast<std::uint32_t>(reflection.textureSamplerPairs.size());
            if (index >= kTextureUnitsPerStage) {
                error = "the stage samples more than " + std::to_string(kTextureUnitsPerStage) + " textures";
                return false;
            }
            const std::uint32_t slot = binding(image.id) - kTextureBase;
            glsl.set_name(image.id, "texture_t" + std::to_string(slot) + "_" + stageAbbreviation(stage));
            rebind(image.id, textureUnit(stage, index));
            reflection.textureSamplerPairs.push_back({slot, TextureSamplerPair::kNoSampler, textureUnit(stage, index)});
        }
        return true;
    }

    // Storage buffers are unordered-access views (uN), their hidden counters, or structured and
    // byte-address buffers the stage reads (tN); storage images are typed unordered-access views.
    // Each takes the binding reflection.h assigns, and each block a name that carries its
    // register and stage, since GL links same-named blocks across the stages of a program.
    bool bindStorage(const spirv_cross::ShaderResources& resources, ShaderReflection& reflection) {
        std::map<std::uint32_t, std::uint32_t> counterOf;  // buffer id -> counter buffer id
        std::set<std::uint32_t> counters;
        std::map<std::uint32_t, std::uint32_t> viewAtBinding;  // binding -> buffer id
        for (const spirv_cross::Resource& buffer : resources.storage_buffers) {
            viewAtBinding[binding(buffer.id)] = buffer.id;
            std::uint32_t counter = 0;
            if (glsl.buffer_get_hlsl_counter_buffer(buffer.id, counter)) {
                counterOf[buffer.id] = counter;
                counters.insert(counter);
            }
        }
        // Translated bytecode binds the counter of uN at kUnorderedCounterBase + N instead.
        for (const spirv_cross::Resource& buffer : resources.storage_buffers) {
            const std::uint32_t b = binding(buffer.id);
            if (b < kUnorderedCounterBase || b >= kUnorderedCounterBase + kUnorderedAccessSlots) continue;
            const auto view = viewAtBinding.find(kUnorderedAccessBase + (b - kUnorderedCounterBase));
            if (view == viewAtBinding.end()) continue;
            counterOf[view->second] = buffer.id;
            counters.insert(buffer.id);
        }
        std::vector<std::pair<StorageBufferInput, spirv_cross::ID>> inputs;
        for (const spirv_cross::Resource& buffer : resources.storage_buffers) {
            if (counters.count(buffer.id)) continue;
            const std::string name = glsl.get_name(buffer.base_type_id);
            const StructuredLayout layout = checkStructuredLayout(glsl, glsl.get_type(buffer.base_type_id), name);
            if (!layout.error.empty()) {
                error = layout.error;
                return false;
            }
            const std::uint32_t b = binding(buffer.id);
            if (b < kUnorderedAccessBase) {
                inputs.push_back({{b - kTextureBase, layout.stride, 0}, buffer.id});
                glsl.set_name(buffer.base_type_id, "srv_t" + std::to_string(b - kTextureBase) + "_" +
                                                       stageAbbreviation(stage));
                continue;
            }
            UnorderedAccessBinding view;
            view.slot = b - kUnorderedAccessBase;
            view.kind = UnorderedAccessKind::StorageBuffer;
            view.stride = layout.stride;
            view.binding = view.slot;
            const auto counter = counterOf.find(buffer.id);
            view.counter = counter != counterOf.end();
            if (!addUnorderedAccess(view, reflection)) return false;
            glsl.set_name(buffer.base_type_id, "uav_u" + std::to_string(view.slot));
            rebind(buffer.id, view.binding);
            if (view.counter) {
                glsl.set_name(glsl.get_type_from_variable(counter->second).self,
                              "counter_u" + std::to_string(view.slot));
                rebind(counter->second, view.counterBinding);
            }
        }
        for (const spirv_cross::Resource& image : resources.storage_images) {
            UnorderedAccessBinding view;
            view.slot = binding(image.id) - kUnorderedAccessBase;
            view.binding = view.slot;
            if (!addUnorderedAccess(view, reflection)) return false;
            rebind(image.id, view.binding);
        }
        std::sort(reflection.unorderedAccess.begin(), reflection.unorderedAccess.end(),
                  [](const UnorderedAccessBinding& a, const UnorderedAccessBinding& b) { return a.slot < b.slot; });

        if (inputs.size() > kStorageInputsPerStage) {
            error = "the stage reads more than " + std::to_string(kStorageInputsPerStage) +
                    " structured or byte-address buffers";
            return false;
        }
        std::sort(inputs.begin(), inputs.end(), [](const auto& a, const auto& b) {
            return a.first.textureSlot < b.first.textureSlot;
        });
        for (std::uint32_t i = 0; i < inputs.size(); ++i) {
            inputs[i].first.binding = storageInputBinding(stage, i);
            rebind(inputs[i].second, inputs[i].first.binding);
            reflection.storageBufferInputs.push_back(inputs[i].first);
        }
        return true;
    }

    bool addUnorderedAccess(UnorderedAccessBinding& view, ShaderReflection& reflection) {
        if (stage != ShaderStage::Pixel && stage != ShaderStage::Compute) {
            error = "unordered-access view u" + std::to_string(view.slot) +
                    " is offered to pixel and compute shaders only";
            return false;
        }
        if (view.slot >= kUnorderedAccessSlots) {
            error = "unordered-access view uses register u" + std::to_string(view.slot) + "; the last is u" +
                    std::to_string(kUnorderedAccessSlots - 1);
            return false;
        }
        for (const UnorderedAccessBinding& other : reflection.unorderedAccess) {
            if (other.slot == view.slot) {
                error = "two unordered-access views use register u" + std::to_string(view.slot);
                return false;
            }
        }
        if (view.counter) view.counterBinding = kCounterBindingBase + view.slot;
        reflection.unorderedAccess.push_back(view);
        return true;
    }

    bool hasEntryPointOfStage() const {
        static constexpr spv::ExecutionModel kModels[kShaderStageCount] = {
            spv::ExecutionModelVertex,   spv::ExecutionModelTessellationControl, spv::ExecutionModelTessellationEvaluation,
            spv::ExecutionModelGeometry, spv::ExecutionModelFragment,            spv::ExecutionModelGLCompute};
        const auto entryPoints = glsl.get_entry_points_and_stages();
        return entryPoints.size() == 1 && entryPoints[0].execution_model == kModels[static_cast<std::uint32_t>(stage)];
    }

    GeometryModes geometryModes() const {
        GeometryModes modes;
        const spirv_cross::Bitset& executionModes = glsl.get_execution_mode_bitset();
        const std::pair<spv::ExecutionMode, GeometryPrimitive> inputs[] = {
            {spv::ExecutionModeInputPoints, GeometryPrimitive::Points},
            {spv::ExecutionModeInputLines, GeometryPrimitive::Lines},
            {spv::ExecutionModeInputLinesAdjacency, GeometryPrimitive::LinesAdjacency},
            {spv::ExecutionModeTriangles, GeometryPrimitive::Triangles},
            {spv::ExecutionModeInputTrianglesAdjacency, GeometryPrimitive::TrianglesAdjacency}};
        for (const auto& [mode, primitive] : inputs) {
            if (executionModes.get(mode)) modes.input = primitive;
        }
        const std::pair<spv::ExecutionMode, GeometryPrimitive> outputs[] = {
            {spv::ExecutionModeOutputPoints, GeometryPrimitive::Points},
            {spv::ExecutionModeOutputLineStrip, GeometryPrimitive::LineStrip},
            {spv::ExecutionModeOutputTriangleStrip, GeometryPrimitive::TriangleStrip}};
        for (const auto& [mode, primitive] : outputs) {
            if (executionModes.get(mode)) modes.output = primitive;
        }
        modes.maxOutputVertices = glsl.get_execution_mode_argument(spv::ExecutionModeOutputVertices);
        modes.instances = std::max(1u, glsl.get_execution_mode_argument(spv::ExecutionModeInvocations));
        return modes;
    }

    ThreadGroupSize threadGroupSize() const {
        const spirv_cross::SPIREntryPoint& entry =
            glsl.get_entry_point(glsl.get_entry_points_and_stages()[0].name, spv::ExecutionModelGLCompute);
        return {entry.workgroup_size.x, entry.workgroup_size.y, entry.workgroup_size.z};
    }

    bool arrayedPerVertex(bool input, bool perPatch) const {
        if (perPatch) return false;
        switch (stage) {
            case ShaderStage::Hull: return true;  // inputs and outputs are per control point
            case ShaderStage::Domain:
            case ShaderStage::Geometry: return input;
            default: return false;
        }
    }

    SignatureElement describe(spirv_cross::ID id, const SPIRType& declaredType, bool input, bool systemValue) {
        SignatureElement element;
        const Semantic semantic = parseSemantic(glsl.get_decoration_string(id, spv::DecorationUserSemantic));
        element.semanticName = semantic.name;
        element.semanticIndex = semantic.index;
        element.systemValue = systemValue;
        element.perPatch = glsl.has_decoration(id, spv::DecorationPatch);
        const SPIRType* type = &declaredType;
        while (type->pointer) type = &glsl.get_type(type->parent_type);
        const bool edgeFactors = semantic.name == "SV_TESSFACTOR", insideFactors = semantic.name == "SV_INSIDETESSFACTOR";
        if (systemValue && (edgeFactors || insideFactors)) {
            // GL's tessellation levels are arrays of 4 and 2 whatever the domain; the signature
            // has the factors the domain uses, one component each.
            element.perPatch = true;
            element.componentCount = 1;
            element.componentType = ComponentType::Float;
            const spirv_cross::Bitset& modes = glsl.get_execution_mode_bitset();
            const bool quad = modes.get(spv::ExecutionModeQuads), lines = modes.get(spv::ExecutionModeIsolines);
            element.locationCount = edgeFactors ? (quad ? 4 : lines ? 2 : 3) : (quad ? 2 : 1);
            return element;
        }
        if (arrayedPerVertex(input, element.perPatch) && !type->array.empty()) type = &glsl.get_type(type->parent_type);
        element.locationCount = 1;
        while (!type->array.empty()) {
            element.locationCount *= std::max(1u, type->array.back());
            type = &glsl.get_type(type->parent_type);
        }
        element.locationCount *= type->columns;
        element.componentCount = type->vecsize;
        element.componentType = componentTypeOf(*type);
        return element;
    }

    std::vector<SignatureElement> signature(const spirv_cross::SmallVector<spirv_cross::Resource>& variables,
                                            const spirv_cross::SmallVector<spirv_cross::BuiltInResource>& builtins,
                                            bool input) {
        std::vector<std::pair<spirv_cross::ID, SignatureElement>> elements;
        for (const spirv_cross::Resource& variable : variables) {
            SignatureElement element = describe(variable.id, glsl.get_type(variable.type_id), input, false);
            if (!input) {
                // Outputs get names of their own semantic, which transform feedback captures by.
                element.variableName = "out_" + element.semanticName + "_" + std::to_string(element.semanticIndex);
                glsl.set_name(variable.id, element.variableName);
            }
            const bool keepsLocation = (input && stage == ShaderStage::Vertex) || (!input && stage == ShaderStage::Pixel);
            if (keepsLocation) {
                element.location = glsl.get_decoration(variable.id, spv::DecorationLocation);
            } else {
                const std::uint32_t placeholder = kPlaceholderLocationBase + static_cast<std::uint32_t>(placeholders.size());
                placeholders[placeholder] =
                    locationMacro(input ? VaryingDirection::Input : VaryingDirection::Output, element.semanticName,
                                  element.semanticIndex);
                glsl.set_decoration(variable.id, spv::DecorationLocation, placeholder);
            }
            elements.emplace_back(variable.id, std::move(element));
        }
        for (const spirv_cross::BuiltInResource& builtin : builtins) {
            if (!glsl.has_decoration(builtin.resource.id, spv::DecorationUserSemantic)) continue;
            SignatureElement element = describe(builtin.resource.id, glsl.get_type(builtin.resource.type_id), input, true);
            if (builtin.builtin == spv::BuiltInPosition) element.variableName = "gl_Position";
            elements.emplace_back(builtin.resource.id, std::move(element));
        }
        // In the order the HLSL declares them, which the entry point's interface keeps, as
        // Windows' compiler lists signatures.
        const auto& interface = glsl.get_entry_point(glsl.get_entry_points_and_stages()[0].name,
                                                     glsl.get_entry_points_and_stages()[0].execution_model)
                                    .interface_variables;
        const auto position = [&](spirv_cross::ID id) {
            return std::find(interface.begin(), interface.end(), spirv_cross::VariableID(id)) - interface.begin();
        };
        std::stable_sort(elements.begin(), elements.end(),
                         [&](const auto& a, const auto& b) { return position(a.first) < position(b.first); });
        std::vector<SignatureElement> ordered;
        for (auto& [id, element] : elements) ordered.push_back(std::move(element));
        return ordered;
    }

    TessellationModes tessellationModes() const {
        TessellationModes modes;
        const spirv_cross::Bitset& executionModes = glsl.get_execution_mode_bitset();
        if (executionModes.get(spv::ExecutionModeTriangles)) modes.domain = TessellationDomain::Triangle;
        if (executionModes.get(spv::ExecutionModeQuads)) modes.domain = TessellationDomain::Quad;
        if (executionModes.get(spv::ExecutionModeIsolines)) modes.domain = TessellationDomain::Isoline;
        if (executionModes.get(spv::ExecutionModeSpacingEqual)) modes.partitioning = TessellationPartitioning::Integer;
        if (executionModes.get(spv::ExecutionModeSpacingFractionalOdd)) {
            modes.partitioning = TessellationPartitioning::FractionalOdd;
        }
        if (executionModes.get(spv::ExecutionModeSpacingFractionalEven)) {
            modes.partitioning = TessellationPartitioning::FractionalEven;
        }
        if (modes.domain == TessellationDomain::Isoline) modes.outputTopology = TessellationOutputTopology::Line;
        if (executionModes.get(spv::ExecutionModeVertexOrderCw)) modes.outputTopology = TessellationOutputTopology::TriangleCw;
        if (executionModes.get(spv::ExecutionModeVertexOrderCcw)) {
            modes.outputTopology = TessellationOutputTopology::TriangleCcw;
        }
        if (executionModes.get(spv::ExecutionModePointMode)) modes.outputTopology = TessellationOutputTopology::Point;
        modes.outputControlPoints = glsl.get_execution_mode_argument(spv::ExecutionModeOutputVertices);
        return modes;
    }

    std::string replacePlaceholders(const std::string& text) const {
        static const std::string kKey = "location = ";
        std::string out;
        out.reserve(text.size());
        std::size_t position = 0;
        while (true) {
            const std::size_t found = text.find(kKey, position);
            if (found == std::string::npos) break;
            std::size_t end = found + kKey.size();
            while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
            out.append(text, position, found + kKey.size() - position);
            const std::string number = text.substr(found + kKey.size(), end - found - kKey.size());
            const auto macro = number.empty() ? placeholders.end() : placeholders.find(std::stoul(number));
            out += macro == placeholders.end() ? number : macro->second;
            position = end;
        }
        out.append(text, position, std::string::npos);
        return out;
    }

    const std::vector<std::uint32_t>& spirv;
    CompilerGLSL glsl;
    ShaderStage stage;
    std::map<std::uint32_t, std::string> placeholders;
    std::string error;
};

}  // namespace

std::optional<std::vector<SignatureElement>> declaredInputs(const std::vector<std::uint32_t>& spirv, ShaderStage stage) {
    try {
        return Translator(spirv, stage).inputSignature();
    } catch (const spirv_cross::CompilerError&) {
        return std::nullopt;
    }
}

BackEndResult translateToGlsl(const std::vector<std::uint32_t>& spirv, ShaderStage stage) {
    try {
        return Translator(spirv, stage).run();
    } catch (const spirv_cross::CompilerError& failure) {
        BackEndResult result;
        result.error = std::string("cannot read the SPIR-V: ") + failure.what();
        return result;
    }
}

}  // namespace platform::hlsl
