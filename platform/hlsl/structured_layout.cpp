#include "hlsl/structured_layout.h"

#include <algorithm>

namespace platform::hlsl {
namespace {

using spirv_cross::SPIRType;

class StructuredChecker {
public:
    StructuredChecker(const spirv_cross::Compiler& compiler, const std::string& bufferName)
        : compiler(compiler), bufferName(bufferName) {}

    // The HLSL size of a struct, checking that each member sits where HLSL puts it.
    std::uint32_t packStruct(const SPIRType& type, const std::string& prefix) {
        std::uint32_t cursor = 0;
        for (std::uint32_t i = 0; i < type.member_types.size() && error.empty(); ++i) {
            const SPIRType& memberType = compiler.get_type(type.member_types[i]);
            const std::string name = prefix + compiler.get_member_name(type.self, i);
            const std::uint32_t glslOffset = compiler.type_struct_member_offset(type, i);
            if (glslOffset != cursor) {
                fail(name, "is at byte " + std::to_string(cursor) + " under HLSL packing but at byte " +
                               std::to_string(glslOffset) + " in the GLSL layout");
                break;
            }
            if (glslOffset % std430Alignment(memberType) != 0) {
                fail(name, "at byte " + std::to_string(cursor) + " cannot be placed there by the GLSL layout");
                break;
            }
            const std::uint32_t size = sizeOf(memberType, name);
            if (!memberType.array.empty() && error.empty() &&
                compiler.type_struct_member_array_stride(type, i) != elementSize(memberType, name)) {
                fail(name, "has an array stride that differs from HLSL's tightly packed elements");
            }
            if (memberType.columns > 1 && memberType.array.empty() && error.empty()) {
                const bool rowMajor = compiler.has_member_decoration(type.self, i, spv::DecorationRowMajor);
                const std::uint32_t vectorLength = rowMajor ? memberType.columns : memberType.vecsize;
                if (compiler.type_struct_member_matrix_stride(type, i) != vectorLength * memberType.width / 8) {
                    fail(name, "is a matrix whose rows or columns GLSL pads to 16 bytes");
                }
            }
            cursor += size;
        }
        return cursor;
    }

    // The HLSL size of any type: arrays of tightly packed elements, structs, vectors and matrices.
    std::uint32_t sizeOf(const SPIRType& type, const std::string& name) {
        if (!type.array.empty()) {
            if (!type.array_size_literal.back() || type.array.back() == 0) {
                fail(name, "has an array size the compiler cannot evaluate");
                return 0;
            }
            return type.array.back() * elementSize(type, name);
        }
        if (type.basetype == SPIRType::Struct) return packStruct(type, name + ".");
        return type.width / 8 * type.vecsize * type.columns;
    }

    std::string error;

private:
    // std430's base alignment: what an explicit GLSL member offset must be a multiple of.
    std::uint32_t std430Alignment(const SPIRType& type) const {
        if (!type.array.empty()) return std430Alignment(compiler.get_type(type.parent_type));
        if (type.basetype == SPIRType::Struct) {
            std::uint32_t alignment = 4;
            for (const spirv_cross::TypeID member : type.member_types) {
                alignment = std::max(alignment, std430Alignment(compiler.get_type(member)));
            }
            return alignment;
        }
        return type.width / 8 * (type.vecsize == 3 ? 4 : type.vecsize);
    }

    std::uint32_t elementSize(const SPIRType& arrayType, const std::string& name) {
        return sizeOf(compiler.get_type(arrayType.parent_type), name);
    }

    void fail(const std::string& name, const std::string& what) {
        if (error.empty()) {
            error = "structured buffer '" + bufferName + "' member '" + name + "' " + what +
                    "; pad the element to float4 boundaries";
        }
    }

    const spirv_cross::Compiler& compiler;
    const std::string& bufferName;
};

}  // namespace

StructuredLayout checkStructuredLayout(const spirv_cross::Compiler& compiler, const SPIRType& blockType,
                                       const std::string& bufferName) {
    StructuredLayout layout;
    if (blockType.member_types.empty()) {
        layout.error = "structured buffer '" + bufferName + "' has no elements";
        return layout;
    }
    const SPIRType& elements = compiler.get_type(blockType.member_types[0]);
    if (elements.array.empty()) {
        layout.error = "structured buffer '" + bufferName + "' is not an array of elements";
        return layout;
    }
    StructuredChecker checker(compiler, bufferName);
    const SPIRType& element = compiler.get_type(elements.parent_type);
    layout.stride = checker.sizeOf(element, "element");
    const std::uint32_t glslStride = compiler.type_struct_member_array_stride(blockType, 0);
    if (checker.error.empty() && glslStride != layout.stride) {
        checker.error = "structured buffer '" + bufferName + "' has elements of " + std::to_string(layout.stride) +
                        " bytes under HLSL packing but " + std::to_string(glslStride) +
                        " in the GLSL layout; pad the element to float4 boundaries";
    }
    layout.error = checker.error;
    return layout;
}

}  // namespace platform::hlsl
