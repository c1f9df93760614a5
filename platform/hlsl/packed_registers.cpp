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
    OpTypePointer = 32,
    OpConstantNull = 46,
    OpFunction = 54,
    OpFunctionEnd = 56,
    OpVariable = 59,
    OpLoad = 61,
    OpStore = 62,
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
};

struct Packed {
    std::uint32_t location = 0;
    std::uint32_t component = 0;  // scalar type of the register's vector
    std::uint32_t vector = 0;     // its vec4 type
    std::uint32_t privatePointer = 0;
    std::vector<Element> elements;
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
    const bool splitsOutputs =
        stage == ShaderStage::Vertex || stage == ShaderStage::Domain || stage == ShaderStage::Geometry;
    if (!splitsOutputs && stage != ShaderStage::Pixel) return words;
    const std::uint32_t storage = splitsOutputs ? kOutput : kInput;
    const std::vector<SignatureParameter>& signature = splitsOutputs ? signatures.outputs : signatures.inputs;

    std::map<std::uint32_t, std::uint32_t> location;
    std::set<std::uint32_t> builtIns;
    std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> vectors;  // id -> (component, count)
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> vectorOf;
    std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> pointers;  // id -> (storage, pointee)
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
    for (const spirv::Instruction& i : *instructions) {
        const std::uint32_t* w = words.data() + i.at;
        if (i.opcode != OpVariable || i.count != 4 || w[3] != storage || builtIns.count(w[2])) continue;
        const auto at = location.find(w[2]);
        const auto pointer = pointers.find(w[1]);
        if (at == location.end() || pointer == pointers.end()) continue;
        const auto vector = vectors.find(pointer->second.second);
        if (vector == vectors.end() || vector->second.second != 4) continue;
        std::vector<Element> elements = elementsOf(signature, at->second);
        if (elements.empty()) continue;
        Packed p{at->second, vector->second.first, vector->first, bound++, std::move(elements)};
        // Zero to begin with, so no component is read before it is written.
        const std::uint32_t zero = bound++;
        declarations.insert(declarations.end(), {op(3, OpConstantNull), p.vector, zero});
        declarations.insert(declarations.end(), {op(4, OpTypePointer), p.privatePointer, kPrivate, p.vector});
        declarations.insert(declarations.end(), {op(5, OpVariable), p.privatePointer, w[2], kPrivate, zero});
        for (Element& e : p.elements) {
            e.type = vectorType(p.component, e.count);
            e.pointer = bound++;
            e.variable = bound++;
            declarations.insert(declarations.end(), {op(4, OpTypePointer), e.pointer, storage, e.type});
            declarations.insert(declarations.end(), {op(4, OpVariable), e.pointer, e.variable, storage});
        }
        packed[w[2]] = std::move(p);
    }
    if (packed.empty()) return words;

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
    const auto fill = [&](std::vector<std::uint32_t>& out) {
        for (const auto& [variable, p] : packed) {
            std::uint32_t value = bound++;
            out.insert(out.end(), {op(4, OpLoad), p.vector, value, variable});
            for (const Element& e : p.elements) {
                const std::uint32_t part = bound++;
                const std::uint32_t next = bound++;
                out.insert(out.end(), {op(4, OpLoad), e.type, part, e.variable});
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
            out.insert(out.end(), {op(3, OpStore), variable, value});
        }
    };
    const auto copyOut = [&](std::vector<std::uint32_t>& out) {
        for (const auto& [variable, p] : packed) {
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
        if (inEntry && storage == kInput && sawLabel && !filled && i.opcode != OpVariable) {
            fill(out);
            filled = true;
        }
        if (inEntry && i.opcode == OpLabel) sawLabel = true;
        const bool emits = i.opcode == OpEmitVertex || i.opcode == OpEmitStreamVertex;
        if (stage == ShaderStage::Geometry ? emits : inEntry && storage == kOutput && i.opcode == OpReturn) {
            copyOut(out);
        }
        if (i.opcode == OpFunctionEnd) inEntry = false;
        out.insert(out.end(), w, w + i.count);
    }
    if (!declared || !decorated || (storage == kInput && !filled)) return std::nullopt;
    out[3] = bound;
    return out;
}

}  // namespace platform::hlsl
