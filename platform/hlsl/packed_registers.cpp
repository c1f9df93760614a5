#include "hlsl/packed_registers.h"

#include <algorithm>
#include <map>
#include <set>

#include "hlsl/spirv_instructions.h"

namespace platform::hlsl {
namespace {

enum Op : std::uint32_t {
    OpEntryPoint = 15,
    OpTypeVector = 23,
    OpTypeArray = 28,
    OpTypePointer = 32,
    OpConstant = 43,
    OpConstantNull = 46,
    OpFunction = 54,
    OpFunctionEnd = 56,
    OpVariable = 59,
    OpLoad = 61,
    OpStore = 62,
    OpAccessChain = 65,
    OpInBoundsAccessChain = 66,
    OpDecorate = 71,
    OpVectorShuffle = 79,
    OpCompositeExtract = 81,
    OpCompositeInsert = 82,
    OpEmitVertex = 218,
    OpEmitStreamVertex = 220,
    OpLabel = 248,
    OpReturn = 253,
    OpDecorateString = 5632,
};
constexpr std::uint32_t kLocation = 30, kBuiltIn = 11, kUserSemantic = 5635;
constexpr std::uint32_t kInput = 1, kOutput = 3, kPrivate = 6;
// Locations of the split variables: unique, and replaced by their semantic's when linked.
constexpr std::uint32_t kSplitLocationBase = 1000;

std::uint32_t op(std::uint32_t count, std::uint32_t opcode) { return count << 16 | opcode; }

void appendString(std::vector<std::uint32_t>& out, const std::string& text) {
    const std::size_t first = out.size();
    out.resize(first + text.size() / 4 + 1, 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        out[first + i / 4] |= std::uint32_t(std::uint8_t(text[i])) << (8 * (i % 4));
    }
}

// Words a literal string of an instruction takes, its NUL and padding included; 0 when it runs
// past `end`.
std::size_t stringWords(const std::uint32_t* from, const std::uint32_t* end) {
    for (const std::uint32_t* w = from; w < end; ++w) {
        if ((*w >> 24) == 0 || (*w & 0xFF) == 0 || (*w & 0xFF00) == 0 || (*w & 0xFF0000) == 0) {
            return std::size_t(w - from) + 1;
        }
    }
    return 0;
}

// The instructions before a module's types: capabilities, extensions, the memory model, entry
// points and execution modes, debug names and annotations.
bool isPreamble(std::uint32_t opcode) {
    switch (opcode) {
        case 2: case 3: case 4: case 5: case 6: case 7: case 10: case 11: case 14: case 15: case 16: case 17:
        case 71: case 72: case 73: case 74: case 75: case 330: case 331: case 332: case 5632: case 5633: return true;
        default: return false;
    }
}

struct Element {
    std::uint32_t first = 0;  // component
    std::uint32_t count = 0;
    std::string semantic;
    std::uint32_t type = 0, pointer = 0, variable = 0;
    // A register array (a geometry shader's inputs, one per vertex): the element's array type and
    // the pointer to one vertex's element.
    std::uint32_t arrayType = 0, vertexPointer = 0;
};

struct Packed {
    std::uint32_t location = 0;
    std::uint32_t component = 0;  // scalar type of the register's vector
    std::uint32_t vector = 0;     // its vec4 type
    std::uint32_t privatePointer = 0;
    std::vector<Element> elements;
    // A register array: its length, the constants indexing it and the private pointer to one
    // vertex's register.
    std::uint32_t length = 0;
    std::vector<std::uint32_t> indices;
    std::uint32_t privateVertexPointer = 0;
};

// The elements sharing the register, by their first component; empty unless there are two or
// more, each over adjacent components.
std::vector<Element> elementsOf(const std::vector<SignatureParameter>& signature, std::uint32_t reg) {
    std::vector<Element> elements;
    for (const SignatureParameter& e : signature) {
        if (e.registerIndex != reg || e.stream != 0 || e.mask == 0) continue;
        Element element;
        element.first = std::uint32_t(__builtin_ctz(e.mask));
        element.count = std::uint32_t(__builtin_popcount(e.mask));
        if ((e.mask >> element.first) != (1u << element.count) - 1) return {};
        element.semantic = e.semanticName + std::to_string(e.semanticIndex);
        elements.push_back(element);
    }
    if (elements.size() < 2) return {};
    std::sort(elements.begin(), elements.end(), [](const Element& a, const Element& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < elements.size(); ++i) {
        if (elements[i].first < elements[i - 1].first + elements[i - 1].count) return {};
    }
    return elements;
}

}  // namespace

std::optional<std::vector<std::uint32_t>> withPackedRegistersSplit(const std::vector<std::uint32_t>& words,
                                                                   ShaderStage stage,
                                                                   const BytecodeSignatures& signatures) {
    const std::optional<std::vector<spirv::Instruction>> instructions = spirv::instructionsOf(words);
    if (!instructions) return std::nullopt;
    // The stages whose neighbours split theirs: the registers of a pixel shader's inputs and of
    // the outputs of the stages that feed it, and the per-vertex input arrays of the geometry and
    // hull shaders, which the vertex and domain stages feed. The control points between the hull
    // and domain stages keep their registers on both sides.
    const bool splitsOutputs =
        stage == ShaderStage::Vertex || stage == ShaderStage::Domain || stage == ShaderStage::Geometry;
    const bool arrayedInputs = stage == ShaderStage::Geometry || stage == ShaderStage::Hull;
    const bool splitsInputs = stage == ShaderStage::Pixel || arrayedInputs;
    if (!splitsOutputs && !splitsInputs) return words;

    std::map<std::uint32_t, std::uint32_t> location;
    std::set<std::uint32_t> builtIns;
    std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> vectors;  // id -> (component, count)
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> vectorOf;
    std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> pointers;  // id -> (storage, pointee)
    std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> arrays;    // id -> (element, length)
    std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> constants;  // id -> (type, value)
    std::uint32_t entry = 0;
    for (const spirv::Instruction& i : *instructions) {
        const std::uint32_t* w = words.data() + i.at;
        if (i.opcode == OpDecorate && i.count >= 4 && w[2] == kLocation) location[w[1]] = w[3];
        if (i.opcode == OpDecorate && i.count >= 3 && w[2] == kBuiltIn) builtIns.insert(w[1]);
        if (i.opcode == OpTypeVector && i.count == 4) {
            vectors[w[1]] = {w[2], w[3]};
            vectorOf.insert({{w[2], w[3]}, w[1]});
        }
        if (i.opcode == OpTypePointer && i.count == 4) pointers[w[1]] = {w[2], w[3]};
        if (i.opcode == OpTypeArray && i.count == 4) arrays[w[1]] = {w[2], w[3]};
        if (i.opcode == OpConstant && i.count == 4) constants[w[2]] = {w[1], w[3]};
        if (i.opcode == OpEntryPoint && i.count >= 4) entry = w[2];
    }
    std::uint32_t bound = words[3];
    std::map<std::uint32_t, Packed> packed;  // register variable -> its elements
    std::vector<std::uint32_t> declarations;
    const auto vectorType = [&](std::uint32_t component, std::uint32_t count) {
        if (count == 1) return component;
        const auto found = vectorOf.find({component, count});
        if (found != vectorOf.end()) return found->second;
        const std::uint32_t id = bound++;
        declarations.insert(declarations.end(), {op(4, OpTypeVector), id, component, count});
        vectorOf.insert({{component, count}, id});
        return id;
    };
    std::map<std::uint32_t, std::uint32_t> storageOf;  // register variable -> Input or Output
    for (const spirv::Instruction& i : *instructions) {
        const std::uint32_t* w = words.data() + i.at;
        if (i.opcode != OpVariable || i.count != 4 || builtIns.count(w[2])) continue;
        const std::uint32_t storage = w[3];
        if (!(storage == kInput && splitsInputs) && !(storage == kOutput && splitsOutputs)) continue;
        const auto at = location.find(w[2]);
        const auto pointer = pointers.find(w[1]);
        if (at == location.end() || pointer == pointers.end()) continue;
        std::uint32_t registerType = pointer->second.second;
        const std::uint32_t arrayType = registerType;
        std::uint32_t length = 0, lengthId = 0;
        const bool arrayed = storage == kInput && arrayedInputs;
        if (arrayed) {
            const auto array = arrays.find(registerType);
            if (array == arrays.end()) continue;
            const auto constant = constants.find(array->second.second);
            if (constant == constants.end() || constant->second.second == 0 || constant->second.second > 32) continue;
            registerType = array->second.first;
            lengthId = array->second.second;
            length = constant->second.second;
        }
        const auto vector = vectors.find(registerType);
        if (vector == vectors.end() || vector->second.second != 4) continue;
        std::vector<Element> elements =
            elementsOf(storage == kInput ? signatures.inputs : signatures.outputs, at->second);
        if (elements.empty()) continue;
        Packed p{at->second, vector->second.first, vector->first, bound++, std::move(elements)};
        const std::uint32_t variableType = arrayed ? arrayType : p.vector;
        // Zero to begin with, so no component is read before it is written.
        const std::uint32_t zero = bound++;
        declarations.insert(declarations.end(), {op(3, OpConstantNull), variableType, zero});
        declarations.insert(declarations.end(), {op(4, OpTypePointer), p.privatePointer, kPrivate, variableType});
        declarations.insert(declarations.end(), {op(5, OpVariable), p.privatePointer, w[2], kPrivate, zero});
        if (arrayed) {
            p.length = length;
            p.privateVertexPointer = bound++;
            declarations.insert(declarations.end(), {op(4, OpTypePointer), p.privateVertexPointer, kPrivate, p.vector});
            const std::uint32_t indexType = constants[lengthId].first;
            for (std::uint32_t n = 0; n < length; ++n) {
                p.indices.push_back(bound++);
                declarations.insert(declarations.end(), {op(4, OpConstant), indexType, p.indices.back(), n});
            }
        }
        for (Element& e : p.elements) {
            e.type = vectorType(p.component, e.count);
            e.pointer = bound++;
            e.variable = bound++;
            std::uint32_t elementType = e.type;
            if (arrayed) {
                e.arrayType = bound++;
                e.vertexPointer = bound++;
                declarations.insert(declarations.end(), {op(4, OpTypeArray), e.arrayType, e.type, lengthId});
                declarations.insert(declarations.end(), {op(4, OpTypePointer), e.vertexPointer, storage, e.type});
                elementType = e.arrayType;
            }
            declarations.insert(declarations.end(), {op(4, OpTypePointer), e.pointer, storage, elementType});
            declarations.insert(declarations.end(), {op(4, OpVariable), e.pointer, e.variable, storage});
        }
        storageOf[w[2]] = storage;
        packed[w[2]] = std::move(p);
    }
    if (packed.empty()) return words;

    // Pointers into a register that is now private: the same pointees, in the private class.
    std::map<std::uint32_t, std::uint32_t> privatePointerOf;  // interface pointer type -> private one
    for (const spirv::Instruction& i : *instructions) {
        const std::uint32_t* w = words.data() + i.at;
        if ((i.opcode != OpAccessChain && i.opcode != OpInBoundsAccessChain) || i.count < 4 || !packed.count(w[3])) {
            continue;
        }
        const auto pointer = pointers.find(w[1]);
        if (pointer == pointers.end()) return std::nullopt;
        if (privatePointerOf.count(w[1])) continue;
        privatePointerOf[w[1]] = bound;
        declarations.insert(declarations.end(), {op(4, OpTypePointer), bound++, kPrivate, pointer->second.second});
    }

    // Each element's location and semantic, beside the decorations of the module.
    std::vector<std::uint32_t> decorations;
    for (const auto& [variable, p] : packed) {
        for (const Element& e : p.elements) {
            decorations.insert(decorations.end(),
                               {op(4, OpDecorate), e.variable, kLocation, kSplitLocationBase + 4 * p.location + e.first});
            const std::size_t first = decorations.size();
            decorations.insert(decorations.end(), {0, e.variable, kUserSemantic});
            appendString(decorations, e.semantic);
            decorations[first] = op(std::uint32_t(decorations.size() - first), OpDecorateString);
        }
    }
    // What the entry point does with the registers: fill them when it starts, or copy them out
    // when it returns (a geometry shader: whenever it emits a vertex, which takes the outputs'
    // values of that moment).
    // One register (one vertex's of an array) filled from its elements.
    const auto fillRegister = [&](std::vector<std::uint32_t>& out, const Packed& p, std::uint32_t target,
                                  std::optional<std::uint32_t> index) {
        std::uint32_t value = bound++;
        out.insert(out.end(), {op(4, OpLoad), p.vector, value, target});
        for (const Element& e : p.elements) {
            std::uint32_t source = e.variable;
            if (index) {
                source = bound++;
                out.insert(out.end(), {op(5, OpAccessChain), e.vertexPointer, source, e.variable, *index});
            }
            const std::uint32_t part = bound++;
            const std::uint32_t next = bound++;
            out.insert(out.end(), {op(4, OpLoad), e.type, part, source});
            if (e.count == 1) {
                out.insert(out.end(), {op(6, OpCompositeInsert), p.vector, next, part, value, e.first});
            } else {
                out.insert(out.end(), {op(9, OpVectorShuffle), p.vector, next, value, part});
                for (std::uint32_t c = 0; c < 4; ++c) {
                    out.push_back(c >= e.first && c < e.first + e.count ? 4 + c - e.first : c);
                }
            }
            value = next;
        }
        out.insert(out.end(), {op(3, OpStore), target, value});
    };
    const auto fill = [&](std::vector<std::uint32_t>& out) {
        for (const auto& [variable, p] : packed) {
            if (storageOf[variable] != kInput) continue;
            if (p.length == 0) {
                fillRegister(out, p, variable, std::nullopt);
                continue;
            }
            for (const std::uint32_t index : p.indices) {
                const std::uint32_t vertex = bound++;
                out.insert(out.end(), {op(5, OpAccessChain), p.privateVertexPointer, vertex, variable, index});
                fillRegister(out, p, vertex, index);
            }
        }
    };
    const auto copyOut = [&](std::vector<std::uint32_t>& out) {
        for (const auto& [variable, p] : packed) {
            if (storageOf[variable] != kOutput) continue;
            const std::uint32_t value = bound++;
            out.insert(out.end(), {op(4, OpLoad), p.vector, value, variable});
            for (const Element& e : p.elements) {
                const std::uint32_t part = bound++;
                if (e.count == 1) {
                    out.insert(out.end(), {op(5, OpCompositeExtract), e.type, part, value, e.first});
                } else {
                    out.insert(out.end(), {op(5 + e.count, OpVectorShuffle), e.type, part, value, value});
                    for (std::uint32_t c = 0; c < e.count; ++c) out.push_back(e.first + c);
                }
                out.insert(out.end(), {op(3, OpStore), e.variable, part});
            }
        }
    };

    std::vector<std::uint32_t> out(words.begin(), words.begin() + spirv::kHeaderWords);
    out.reserve(words.size() + declarations.size() + decorations.size() + 64);
    bool declared = false, decorated = false, inEntry = false, filled = false, sawLabel = false;
    const bool fills = std::any_of(storageOf.begin(), storageOf.end(), [](const auto& s) { return s.second == kInput; });
    const bool copiesOut =
        std::any_of(storageOf.begin(), storageOf.end(), [](const auto& s) { return s.second == kOutput; });
    for (const spirv::Instruction& i : *instructions) {
        const std::uint32_t* w = words.data() + i.at;
        if (i.opcode == OpEntryPoint && i.count >= 4) {
            // OpEntryPoint model function name interface...: the elements stand for their register.
            const std::size_t name = stringWords(w + 3, w + i.count);
            if (name == 0) return std::nullopt;
            std::vector<std::uint32_t> entryPoint(w, w + 3 + name);
            for (const std::uint32_t* id = w + 3 + name; id < w + i.count; ++id) {
                const auto p = packed.find(*id);
                if (p == packed.end()) {
                    entryPoint.push_back(*id);
                    continue;
                }
                for (const Element& e : p->second.elements) entryPoint.push_back(e.variable);
            }
            entryPoint[0] = op(std::uint32_t(entryPoint.size()), OpEntryPoint);
            out.insert(out.end(), entryPoint.begin(), entryPoint.end());
            continue;
        }
        // The register variables' decorations go to their elements (interpolation) or away
        // (the location), and the variables are declared anew.
        if (i.opcode == OpDecorate && i.count >= 3 && packed.count(w[1])) {
            if (w[2] != kLocation) {
                for (const Element& e : packed[w[1]].elements) {
                    decorations.insert(decorations.end(), w, w + i.count);
                    decorations[decorations.size() - i.count + 1] = e.variable;
                }
            }
            continue;
        }
        if (i.opcode == OpVariable && i.count == 4 && packed.count(w[2])) continue;
        if (!decorated && !isPreamble(i.opcode)) {
            out.insert(out.end(), decorations.begin(), decorations.end());
            decorated = true;
        }
        if (i.opcode == OpFunction && !declared) {
            out.insert(out.end(), declarations.begin(), declarations.end());
            declared = true;
        }
        if (i.opcode == OpFunction && i.count >= 3) {
            inEntry = w[2] == entry;
            sawLabel = false;
        }
        if (inEntry && fills && sawLabel && !filled && i.opcode != OpVariable) {
            fill(out);
            filled = true;
        }
        if (inEntry && i.opcode == OpLabel) sawLabel = true;
        const bool emits = i.opcode == OpEmitVertex || i.opcode == OpEmitStreamVertex;
        if (copiesOut && (stage == ShaderStage::Geometry ? emits : inEntry && i.opcode == OpReturn)) copyOut(out);
        if (i.opcode == OpFunctionEnd) inEntry = false;
        if ((i.opcode == OpAccessChain || i.opcode == OpInBoundsAccessChain) && i.count >= 4 && packed.count(w[3])) {
            out.insert(out.end(), w, w + i.count);
            out[out.size() - i.count + 1] = privatePointerOf[w[1]];
            continue;
        }
        out.insert(out.end(), w, w + i.count);
    }
    if (!declared || !decorated || (fills && !filled)) return std::nullopt;
    out[3] = bound;
    return out;
}

}  // namespace platform::hlsl
