// What a compiled shader tells the runtime about itself: its interface signatures, constant
// buffers, texture/sampler pairs and, for a hull shader, the tessellation modes that the
// evaluation stage needs in GL.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hlsl/shader_stage.h"

namespace platform::hlsl {

enum class ComponentType : std::uint32_t { Float = 0, Int = 1, Uint = 2 };

// One variable of a stage's input or output interface.
struct SignatureElement {
    std::string semanticName;  // upper case, without the trailing index: "TEXCOORD", "SV_POSITION"
    std::uint32_t semanticIndex = 0;
    std::uint32_t componentCount = 0;  // per location: 1 to 4
    ComponentType componentType = ComponentType::Float;
    // Vertex inputs: the attribute location; pixel outputs: the render target. Between stages
    // the location is chosen when the program is linked (see semantic.h).
    std::uint32_t location = 0;
    std::uint32_t locationCount = 1;  // matrices and arrays take one location per row or element
    bool systemValue = false;         // SV_ semantics map to GL built-ins
    bool perPatch = false;            // hull outputs / domain inputs of the patch-constant function
    // Inputs: whether the compiled code reads it. An entry-point input it never reads stays in
    // the signature, as Windows' compiler keeps it, with no components marked used.
    bool read = true;
    // The GLSL variable that holds it ("gl_Position" for a built-in), so the program can name
    // it (transform feedback) without reading the GLSL.
    std::string variableName;

    bool operator==(const SignatureElement&) const;
};

struct ConstantBufferMember {
    std::string name;
    std::uint32_t offset = 0;  // HLSL packing offset in bytes
    std::uint32_t size = 0;    // bytes occupied under HLSL packing

    bool operator==(const ConstantBufferMember&) const;
};

struct ConstantBufferInfo {
    std::string name;
    std::uint32_t slot = 0;  // register bN
    std::uint32_t size = 0;  // bytes, a multiple of 16
    std::vector<ConstantBufferMember> members;

    bool operator==(const ConstantBufferInfo&) const;
};

// A Texture object sampled with a SamplerState becomes one GL combined sampler on its own unit.
struct TextureSamplerPair {
    static constexpr std::uint32_t kNoSampler = 0xFFFFFFFFu;  // texture read with Load()

    std::uint32_t textureSlot = 0;  // register tN
    std::uint32_t samplerSlot = 0;  // register sN or kNoSampler
    std::uint32_t textureUnit = 0;  // GL texture unit the program samples it from

    bool operator==(const TextureSamplerPair&) const;
};

enum class TessellationDomain : std::uint32_t { None = 0, Triangle = 1, Quad = 2, Isoline = 3 };
enum class TessellationPartitioning : std::uint32_t { None = 0, Integer = 1, FractionalOdd = 2, FractionalEven = 3 };
enum class TessellationOutputTopology : std::uint32_t { None = 0, Point = 1, Line = 2, TriangleCw = 3, TriangleCcw = 4 };

// Declared on the hull shader in HLSL; GL declares them on the evaluation shader instead.
struct TessellationModes {
    TessellationDomain domain = TessellationDomain::None;
    TessellationPartitioning partitioning = TessellationPartitioning::None;
    TessellationOutputTopology outputTopology = TessellationOutputTopology::None;
    std::uint32_t outputControlPoints = 0;

    bool operator==(const TessellationModes&) const;
};

// An unordered-access view the shader writes (register uN): a typed RWTexture*/RWBuffer is a GL
// image, a RWStructuredBuffer, RWByteAddressBuffer, Append- or ConsumeStructuredBuffer a GL
// storage buffer, with a second storage buffer holding its hidden counter when it has one.
enum class UnorderedAccessKind : std::uint32_t { Image = 0, StorageBuffer = 1 };

struct UnorderedAccessBinding {
    std::uint32_t slot = 0;  // register uN
    UnorderedAccessKind kind = UnorderedAccessKind::Image;
    std::uint32_t stride = 0;  // storage buffers: bytes per element (4 for a byte-address buffer)
    bool counter = false;      // Append/Consume or IncrementCounter/DecrementCounter
    std::uint32_t binding = 0;  // GL image unit or storage-buffer binding
    std::uint32_t counterBinding = 0;  // storage-buffer binding of the counter, when there is one

    bool operator==(const UnorderedAccessBinding&) const;
};

// A StructuredBuffer or ByteAddressBuffer the shader reads (register tN): a read-only GL storage
// buffer. Typed Buffer<T> objects are texel buffers and appear among the texture pairs.
struct StorageBufferInput {
    std::uint32_t textureSlot = 0;  // register tN
    std::uint32_t stride = 0;       // bytes per element (4 for a byte-address buffer)
    std::uint32_t binding = 0;      // GL storage-buffer binding

    bool operator==(const StorageBufferInput&) const;
};

// numthreads(x, y, z) of a compute shader; zero elsewhere.
struct ThreadGroupSize {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t z = 0;

    bool operator==(const ThreadGroupSize&) const;
};

// What a geometry shader reads and emits.
enum class GeometryPrimitive : std::uint32_t {
    None = 0,
    Points = 1,
    Lines = 2,
    LinesAdjacency = 3,
    Triangles = 4,
    TrianglesAdjacency = 5,
    LineStrip = 6,
    TriangleStrip = 7,
};

struct GeometryModes {
    GeometryPrimitive input = GeometryPrimitive::None;
    GeometryPrimitive output = GeometryPrimitive::None;
    std::uint32_t maxOutputVertices = 0;
    std::uint32_t instances = 0;

    bool operator==(const GeometryModes&) const;
};

struct ShaderReflection {
    std::vector<SignatureElement> inputs;
    std::vector<SignatureElement> outputs;
    std::vector<ConstantBufferInfo> constantBuffers;
    std::vector<TextureSamplerPair> textureSamplerPairs;
    TessellationModes tessellation;  // hull shaders only
    std::vector<UnorderedAccessBinding> unorderedAccess;  // pixel and compute shaders only
    std::vector<StorageBufferInput> storageBufferInputs;
    ThreadGroupSize threadGroup;  // compute shaders only
    GeometryModes geometry;       // geometry shaders only

    bool operator==(const ShaderReflection&) const;
};

// A compiled shader: its SPIR-V, which the container carries, and what the back end makes of
// it, the GLSL the driver compiles and the reflection the runtime binds by.
struct CompiledShader {
    ShaderStage stage = ShaderStage::Vertex;
    std::vector<std::uint32_t> spirv;
    std::string glsl;
    ShaderReflection reflection;

    bool operator==(const CompiledShader&) const;
};

// GL binding ranges: each D3D stage has its own block of uniform-buffer bindings and texture
// units, because D3D slots are per stage and GL's are global.
constexpr std::uint32_t kUniformBindingsPerStage = 14;
constexpr std::uint32_t kTextureUnitsPerStage = 16;
// Unordered-access views exist on the pixel and compute stages only, which never share a GL
// program, so both use the same numbers: the view in slot uN is GL image unit N or storage-buffer
// binding N, and its counter storage-buffer binding kCounterBindingBase + N. A stage's structured
// and byte-address buffer inputs take consecutive bindings of the stage's own block of
// kStorageInputsPerStage from kStorageInputBindingBase; compute shares the pixel stage's block.
constexpr std::uint32_t kUnorderedAccessSlots = 8;  // D3D11_PS_CS_UAV_REGISTER_COUNT
constexpr std::uint32_t kCounterBindingBase = kUnorderedAccessSlots;
constexpr std::uint32_t kStorageInputBindingBase = 2 * kUnorderedAccessSlots;
constexpr std::uint32_t kStorageInputsPerStage = 8;
constexpr std::uint32_t kMaxStructureStride = 2048;  // D3D11_REQ_MULTI_ELEMENT_STRUCTURE_SIZE_IN_BYTES
inline std::uint32_t storageInputBinding(ShaderStage stage, std::uint32_t index) {
    const std::uint32_t block = stage == ShaderStage::Compute ? static_cast<std::uint32_t>(ShaderStage::Pixel)
                                                              : static_cast<std::uint32_t>(stage);
    return kStorageInputBindingBase + block * kStorageInputsPerStage + index;
}
// Largest numthreads the cs_5_0 profile allows.
constexpr std::uint32_t kMaxThreadsPerGroup = 1024;
constexpr std::uint32_t kMaxThreadGroupZ = 64;

inline std::uint32_t uniformBufferBinding(ShaderStage stage, std::uint32_t slot) {
    return static_cast<std::uint32_t>(stage) * kUniformBindingsPerStage + slot;
}
// The pixel stage, where nearly all sampling happens, takes the lowest units: what a texture
// change costs the driver grows with the highest unit the program samples (on Mesa's llvmpipe a
// pixel shader sampling unit 64 costs ~700 more instructions per draw than one sampling unit 0).
// The vertex stage takes the block the pixel stage would have had.
inline std::uint32_t textureUnit(ShaderStage stage, std::uint32_t pairIndex) {
    std::uint32_t block = static_cast<std::uint32_t>(stage);
    if (stage == ShaderStage::Pixel) block = static_cast<std::uint32_t>(ShaderStage::Vertex);
    if (stage == ShaderStage::Vertex) block = static_cast<std::uint32_t>(ShaderStage::Pixel);
    return block * kTextureUnitsPerStage + pairIndex;
}

}  // namespace platform::hlsl
