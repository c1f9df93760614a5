#include "hlsl/rdef_part.h"

#include <tuple>

#include "hlsl/part_reader.h"

namespace platform::hlsl {
namespace {

constexpr std::uint32_t kHeaderSize = 28;
constexpr std::uint32_t kRd11Magic = dxbc::fourCc("RD11");
constexpr std::uint32_t kRd11HeaderSize = 60;
constexpr std::uint32_t kBufferRecordSize = 24;
constexpr std::uint32_t kBindingRecordSize = 32;
constexpr std::uint32_t kBindingRecordSize51 = 40;  // Shader Model 5.1 adds the space and an ID
constexpr std::uint32_t kVariableRecordSize4 = 24;
constexpr std::uint32_t kVariableRecordSize5 = 40;
constexpr std::uint32_t kTypeRecordSize4 = 16;
constexpr std::uint32_t kTypeRecordSize5 = 36;
constexpr std::uint32_t kMemberRecordSize = 12;
constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;
// More than any shader declares; they bound what a hostile part can make the reader build.
constexpr std::uint32_t kMaxRecords = 4096;
constexpr std::uint32_t kMaxTypeDepth = 32;
constexpr std::uint32_t kMaxTypeNodes = 65536;
constexpr std::uint32_t kMaxDefaultValue = 65536;

// The program types of the version field, by D3D11_SHADER_VERSION_TYPE.
constexpr std::uint16_t kProgramTypes[] = {0xFFFF - 1, 0xFFFF, 0x4753, 0x4853, 0x4453, 0x4353};

std::uint32_t rdefTarget(std::uint32_t version) {
    const std::uint32_t type = version >> 16;
    const std::uint32_t major = (version >> 4) & 0xF, minor = version & 0xF;
    return std::uint32_t(type < 6 ? kProgramTypes[type] : 0) << 16 | major << 8 | minor;
}

std::optional<std::uint32_t> versionOf(std::uint32_t target) {
    for (std::uint32_t type = 0; type < 6; ++type) {
        if (kProgramTypes[type] == target >> 16) {
            return type << 16 | ((target >> 8) & 0xF) << 4 | (target & 0xF);
        }
    }
    return std::nullopt;
}

class Writer {
public:
    explicit Writer(bool shaderModel5) : shaderModel5(shaderModel5) {}

    std::vector<std::uint8_t> write(const ResourceDefinitions& d) {
        out.u32(std::uint32_t(d.buffers.size()));
        out.u32(0);  // buffer records, patched below
        out.u32(std::uint32_t(d.bindings.size()));
        out.u32(0);  // binding records
        out.u32(rdefTarget(d.version));
        out.u32(d.flags);
        out.u32(0);  // creator
        if (shaderModel5) {
            for (const std::uint32_t field : {kRd11Magic, kRd11HeaderSize, kBufferRecordSize, kVariableRecordSize5,
                                              kVariableRecordSize5, kTypeRecordSize5, kMemberRecordSize, 0u}) {
                out.u32(field);
            }
        }
        out.patchU32(12, std::uint32_t(out.size()));
        std::vector<std::size_t> bindingNames;
        for (const BindingDescription& b : d.bindings) {
            bindingNames.push_back(out.size());
            for (const std::uint32_t field : {0u, b.type, b.returnType, b.dimension, b.numSamples, b.bindPoint,
                                              b.bindCount, b.flags}) {
                out.u32(field);
            }
        }
        out.patchU32(4, std::uint32_t(out.size()));
        std::vector<std::size_t> bufferRecords;
        for (const BufferDescription& buffer : d.buffers) {
            bufferRecords.push_back(out.size());
            for (const std::uint32_t field : {0u, std::uint32_t(buffer.variables.size()), 0u, buffer.size, buffer.flags,
                                              buffer.type}) {
                out.u32(field);
            }
        }
        for (std::size_t i = 0; i < d.buffers.size(); ++i) writeVariables(d.buffers[i], bufferRecords[i]);
        for (std::size_t i = 0; i < d.bindings.size(); ++i) out.patchU32(bindingNames[i], out.string(d.bindings[i].name));
        for (std::size_t i = 0; i < d.buffers.size(); ++i) out.patchU32(bufferRecords[i], out.string(d.buffers[i].name));
        out.patchU32(24, out.string(d.creator));
        out.align();
        return out.take();
    }

private:
    void writeVariables(const BufferDescription& buffer, std::size_t record) {
        out.align();
        out.patchU32(record + 8, std::uint32_t(out.size()));
        std::vector<std::size_t> variables;
        for (const VariableDescription& v : buffer.variables) {
            variables.push_back(out.size());
            for (const std::uint32_t field : {0u, v.offset, v.size, v.flags, 0u, 0u}) out.u32(field);
            if (shaderModel5) {
                for (const std::uint32_t field : {kNoSlot, 0u, kNoSlot, 0u}) out.u32(field);
            }
        }
        for (std::size_t i = 0; i < buffer.variables.size(); ++i) {
            const VariableDescription& v = buffer.variables[i];
            out.patchU32(variables[i], out.string(v.name));
            out.align();
            out.patchU32(variables[i] + 16, writeType(v.type));
            if (!v.defaultValue.empty()) {
                out.patchU32(variables[i] + 20, std::uint32_t(out.size()));
                out.bytes(v.defaultValue.data(), v.defaultValue.size());
                out.align();
            }
        }
    }

    // Returns the type record's offset.
    std::uint32_t writeType(const TypeDescription& t) {
        out.align();
        const std::uint32_t at = std::uint32_t(out.size());
        for (const std::uint16_t field : {t.variableClass, t.variableType, t.rows, t.columns, t.elements,
                                          std::uint16_t(t.members.size())}) {
            out.u16(field);
        }
        out.u32(0);  // members
        if (shaderModel5) {
            for (int i = 0; i < 4; ++i) out.u32(0);
            out.u32(0);  // name
        }
        if (!t.members.empty()) {
            const std::uint32_t members = std::uint32_t(out.size());
            out.patchU32(at + 12, members);
            for (std::size_t i = 0; i < t.members.size(); ++i) {
                for (int field = 0; field < 3; ++field) out.u32(0);
            }
            for (std::size_t i = 0; i < t.members.size(); ++i) {
                const MemberDescription& m = t.members[i];
                const std::size_t record = members + i * kMemberRecordSize;
                out.patchU32(record, out.string(m.name));
                out.patchU32(record + 4, writeType(m.type.at(0)));
                out.patchU32(record + 8, m.offset);
            }
        }
        if (shaderModel5) out.patchU32(at + 32, out.string(t.name));
        return at;
    }

    bool shaderModel5;
    PartWriter out;
};

class Reader {
public:
    explicit Reader(const dxbc::Part& part) : in(part) {}

    std::optional<ResourceDefinitions> read() {
        ResourceDefinitions d;
        const std::uint32_t bufferCount = in.u32(0), bufferOffset = in.u32(4);
        const std::uint32_t bindingCount = in.u32(8), bindingOffset = in.u32(12);
        const std::optional<std::uint32_t> version = versionOf(in.u32(16));
        d.flags = in.u32(20);
        d.creator = in.string(in.u32(24));
        if (!in.ok() || !version || bufferCount > kMaxRecords || bindingCount > kMaxRecords) return std::nullopt;
        d.version = *version;
        const std::uint32_t major = (d.version >> 4) & 0xF, minor = d.version & 0xF;
        shaderModel5 = major >= 5;
        if (shaderModel5 && in.u32(28) != kRd11Magic) return std::nullopt;
        const std::uint32_t bindingSize = major == 5 && minor >= 1 ? kBindingRecordSize51 : kBindingRecordSize;
        if (!in.holds(bindingOffset, std::uint64_t(bindingCount) * bindingSize) ||
            !in.holds(bufferOffset, std::uint64_t(bufferCount) * kBufferRecordSize)) {
            return std::nullopt;
        }
        d.bindings.resize(bindingCount);
        for (std::uint32_t i = 0; i < bindingCount; ++i) {
            const std::uint64_t at = bindingOffset + std::uint64_t(i) * bindingSize;
            BindingDescription& b = d.bindings[i];
            b.name = in.string(in.u32(at));
            b.type = in.u32(at + 4);
            b.returnType = in.u32(at + 8);
            b.dimension = in.u32(at + 12);
            b.numSamples = in.u32(at + 16);
            b.bindPoint = in.u32(at + 20);
            b.bindCount = in.u32(at + 24);
            b.flags = in.u32(at + 28);
        }
        d.buffers.resize(bufferCount);
        for (std::uint32_t i = 0; i < bufferCount && in.ok(); ++i) {
            const std::uint64_t at = bufferOffset + std::uint64_t(i) * kBufferRecordSize;
            BufferDescription& buffer = d.buffers[i];
            buffer.name = in.string(in.u32(at));
            const std::uint32_t variableCount = in.u32(at + 4), variableOffset = in.u32(at + 8);
            buffer.size = in.u32(at + 12);
            buffer.flags = in.u32(at + 16);
            buffer.type = in.u32(at + 20);
            if (!readVariables(variableCount, variableOffset, buffer)) return std::nullopt;
        }
        if (!in.ok()) return std::nullopt;
        return d;
    }

private:
    bool readVariables(std::uint32_t count, std::uint32_t offset, BufferDescription& buffer) {
        const std::uint32_t recordSize = shaderModel5 ? kVariableRecordSize5 : kVariableRecordSize4;
        if (count > kMaxRecords || !in.holds(offset, std::uint64_t(count) * recordSize)) return false;
        buffer.variables.resize(count);
        for (std::uint32_t i = 0; i < count && in.ok(); ++i) {
            const std::uint64_t at = offset + std::uint64_t(i) * recordSize;
            VariableDescription& v = buffer.variables[i];
            v.name = in.string(in.u32(at));
            v.offset = in.u32(at + 4);
            v.size = in.u32(at + 8);
            v.flags = in.u32(at + 12);
            if (!readType(in.u32(at + 16), 0, v.type)) return false;
            const std::uint32_t defaultValue = in.u32(at + 20);
            if (defaultValue != 0) {
                if (v.size > kMaxDefaultValue || !in.holds(defaultValue, v.size)) return false;
                v.defaultValue.assign(in.bytes(defaultValue), in.bytes(defaultValue) + v.size);
            }
        }
        return in.ok();
    }

    bool readType(std::uint32_t offset, std::uint32_t depth, TypeDescription& t) {
        if (depth > kMaxTypeDepth || ++typeNodes > kMaxTypeNodes) return false;
        t.variableClass = in.u16(offset);
        t.variableType = in.u16(offset + 2);
        t.rows = in.u16(offset + 4);
        t.columns = in.u16(offset + 6);
        t.elements = in.u16(offset + 8);
        const std::uint16_t memberCount = in.u16(offset + 10);
        const std::uint32_t members = in.u32(offset + 12);
        if (shaderModel5) {
            const std::uint32_t name = in.u32(offset + 32);
            if (name != 0) t.name = in.string(name);
        }
        if (!in.ok() || (memberCount > 0 && !in.holds(members, std::uint64_t(memberCount) * kMemberRecordSize))) {
            return false;
        }
        t.members.resize(memberCount);
        for (std::uint32_t i = 0; i < memberCount && in.ok(); ++i) {
            const std::uint64_t at = members + std::uint64_t(i) * kMemberRecordSize;
            MemberDescription& m = t.members[i];
            m.name = in.string(in.u32(at));
            m.offset = in.u32(at + 8);
            m.type.resize(1);
            if (!readType(in.u32(at + 4), depth + 1, m.type[0])) return false;
        }
        return in.ok();
    }

    PartReader in;
    bool shaderModel5 = false;
    std::uint32_t typeNodes = 0;
};

}  // namespace

bool MemberDescription::operator==(const MemberDescription& o) const {
    return std::tie(name, offset, type) == std::tie(o.name, o.offset, o.type);
}

bool TypeDescription::operator==(const TypeDescription& o) const {
    return std::tie(variableClass, variableType, rows, columns, elements, name, members) ==
           std::tie(o.variableClass, o.variableType, o.rows, o.columns, o.elements, o.name, o.members);
}

bool VariableDescription::operator==(const VariableDescription& o) const {
    return std::tie(name, offset, size, flags, type, defaultValue) ==
           std::tie(o.name, o.offset, o.size, o.flags, o.type, o.defaultValue);
}

bool BufferDescription::operator==(const BufferDescription& o) const {
    return std::tie(name, type, size, flags, variables) == std::tie(o.name, o.type, o.size, o.flags, o.variables);
}

bool BindingDescription::operator==(const BindingDescription& o) const {
    return std::tie(name, type, returnType, dimension, numSamples, bindPoint, bindCount, flags) ==
           std::tie(o.name, o.type, o.returnType, o.dimension, o.numSamples, o.bindPoint, o.bindCount, o.flags);
}

bool ResourceDefinitions::operator==(const ResourceDefinitions& o) const {
    return std::tie(version, flags, creator, buffers, bindings) ==
           std::tie(o.version, o.flags, o.creator, o.buffers, o.bindings);
}

std::vector<std::uint8_t> writeRdefPart(const ResourceDefinitions& definitions) {
    return Writer(((definitions.version >> 4) & 0xF) >= 5).write(definitions);
}

std::optional<ResourceDefinitions> readRdefPart(const dxbc::Part& part) {
    if (part.fourCc != dxbc::fourCc("RDEF")) return std::nullopt;
    return Reader(part).read();
}

}  // namespace platform::hlsl
