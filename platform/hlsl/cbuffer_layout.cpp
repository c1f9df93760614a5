#include "hlsl/cbuffer_layout.h"

namespace platform::hlsl {
namespace {

constexpr std::uint32_t kRegisterSize = 16;

std::uint32_t roundToRegister(std::uint32_t offset) { return (offset + kRegisterSize - 1) / kRegisterSize * kRegisterSize; }

class LayoutChecker {
public:
    LayoutChecker(const spirv_cross::Compiler& compiler, std::string bufferName)
        : compiler(compiler), bufferName(std::move(bufferName)) {}

    // Packs the members of a struct from offset 0, checking each against SPIR-V, and returns
    // the end of the last member.
    std::uint32_t packStruct(const spirv_cross::SPIRType& type, const std::string& prefix,
                             std::vector<ConstantBufferMember>* topLevel) {
        std::uint32_t cursor = 0;
        for (std::uint32_t i = 0; i < type.member_types.size() && error.empty(); ++i) {
            const spirv_cross::SPIRType& memberType = compiler.get_type(type.member_types[i]);
            const bool rowMajor = compiler.has_member_decoration(type.self, i, spv::DecorationRowMajor);
            const std::string name = prefix + compiler.get_member_name(type.self, i);
            const std::uint32_t size = packedSize(memberType, rowMajor, name);
            if (startsRegister(memberType) || cursor % kRegisterSize + size > kRegisterSize) {
                cursor = roundToRegister(cursor);
            }
            checkMember(type, i, memberType, name, cursor);
            if (isStruct(memberType) && memberType.array.empty()) packStruct(memberType, name + ".", nullptr);
            if (topLevel) topLevel->push_back({name, cursor, size});
            cursor += size;
        }
        return cursor;
    }

    std::string error;

private:
    static bool isStruct(const spirv_cross::SPIRType& type) { return type.basetype == spirv_cross::SPIRType::Struct; }
    static bool startsRegister(const spirv_cross::SPIRType& type) {
        return !type.array.empty() || isStruct(type) || type.columns > 1;
    }

    std::uint32_t packedSize(const spirv_cross::SPIRType& type, bool rowMajor, const std::string& name) {
        if (!type.array.empty()) {
            if (!type.array_size_literal.back()) {
                fail(name, "has an array size the compiler cannot evaluate");
                return 0;
            }
            const std::uint32_t count = type.array.back();
            const std::uint32_t element = packedSize(compiler.get_type(type.parent_type), rowMajor, name);
            return count == 0 ? 0 : roundToRegister(element) * (count - 1) + element;
        }
        if (isStruct(type)) return roundToRegister(LayoutChecker(compiler, bufferName).packStructSize(type));
        const std::uint32_t componentSize = type.width / 8;
        if (type.columns > 1) {
            // Each column (or row, when row-major) of a matrix occupies its own register.
            const std::uint32_t vectors = rowMajor ? type.vecsize : type.columns;
            const std::uint32_t vectorLength = rowMajor ? type.columns : type.vecsize;
            return kRegisterSize * (vectors - 1) + componentSize * vectorLength;
        }
        return componentSize * type.vecsize;
    }

    std::uint32_t packStructSize(const spirv_cross::SPIRType& type) { return packStruct(type, "", nullptr); }

    // std140's base alignment: what an explicit GLSL member offset must be a multiple of.
    static std::uint32_t glslAlignment(const spirv_cross::SPIRType& type) {
        if (startsRegister(type)) return kRegisterSize;
        const std::uint32_t componentSize = type.width / 8;
        return componentSize * (type.vecsize == 3 ? 4 : type.vecsize);
    }

    void checkMember(const spirv_cross::SPIRType& parent, std::uint32_t index, const spirv_cross::SPIRType& type,
                     const std::string& name, std::uint32_t hlslOffset) {
        const std::uint32_t glslOffset = compiler.type_struct_member_offset(parent, index);
        if (glslOffset != hlslOffset) {
            fail(name, "is at byte " + std::to_string(hlslOffset) + " under HLSL packing but at byte " +
                           std::to_string(glslOffset) + " in the GLSL layout; pad the buffer to float4 boundaries");
        } else if (glslOffset % glslAlignment(type) != 0) {
            fail(name, "at byte " + std::to_string(hlslOffset) +
                           " cannot be placed there by the GLSL layout; pad the buffer to float4 boundaries");
        } else if (!type.array.empty() && compiler.type_struct_member_array_stride(parent, index) % kRegisterSize != 0) {
            fail(name, "has an array stride that differs from HLSL's 16 bytes per element");
        }
    }

    void fail(const std::string& name, const std::string& what) {
        if (error.empty()) error = "constant buffer '" + bufferName + "' member '" + name + "' " + what;
    }

    const spirv_cross::Compiler& compiler;
    std::string bufferName;
};

}  // namespace

ConstantBufferLayout checkConstantBufferLayout(const spirv_cross::Compiler& compiler,
                                               const spirv_cross::SPIRType& blockType, const std::string& bufferName) {
    ConstantBufferLayout layout;
    LayoutChecker checker(compiler, bufferName);
    layout.size = roundToRegister(checker.packStruct(blockType, "", &layout.members));
    layout.error = checker.error;
    return layout;
}

}  // namespace platform::hlsl
