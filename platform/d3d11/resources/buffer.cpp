#include "d3d11/resources/buffer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "d3d11/gl/borrowed_gl_context.h"
#include "d3d11/resources/byte_ranges.h"
#include "d3d11/device/device.h"
#include "d3d11/resources/resource_usage.h"

namespace platform::d3d11 {
namespace {

constexpr UINT kKnownBindings = D3D11_BIND_VERTEX_BUFFER | D3D11_BIND_INDEX_BUFFER | D3D11_BIND_CONSTANT_BUFFER |
                                D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_STREAM_OUTPUT | D3D11_BIND_RENDER_TARGET |
                                D3D11_BIND_UNORDERED_ACCESS;
constexpr UINT kMaxConstantBufferBytes = D3D11_REQ_CONSTANT_BUFFER_ELEMENT_COUNT * 16;

constexpr const char* kCreateBuffer = "ID3D11Device::CreateBuffer";

// Argument buffers up to this size keep a CPU copy of what the CPU wrote into them.
constexpr UINT kMaxTrackedArgumentBytes = 4096;

bool tracksCpuWrites(const D3D11_BUFFER_DESC& desc) {
    return (desc.MiscFlags & D3D11_RESOURCE_MISC_DRAWINDIRECT_ARGS) && desc.Usage != D3D11_USAGE_STAGING &&
           (desc.BindFlags & (D3D11_BIND_UNORDERED_ACCESS | D3D11_BIND_STREAM_OUTPUT)) == 0 &&
           desc.ByteWidth <= kMaxTrackedArgumentBytes;
}
constexpr const char* kMap = "ID3D11DeviceContext::Map";

HRESULT validate(DebugLayer& debug, const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData) {
    if (!desc) return debug.fail(E_INVALIDARG, msg::CreateBufferNullDesc, kCreateBuffer);
    if (desc->ByteWidth == 0) return debug.fail(E_INVALIDARG, msg::CreateBufferZeroWidth, kCreateBuffer);
    if (desc->ByteWidth > kMaxResourceBytes) {
        return debug.fail(E_INVALIDARG, msg::CreateBufferTooLarge, kCreateBuffer, desc->ByteWidth,
                          static_cast<unsigned long long>(kMaxResourceBytes));
    }
    if ((desc->BindFlags & ~kKnownBindings) != 0) {
        return debug.fail(E_INVALIDARG, msg::CreateBufferUnknownBindFlags, kCreateBuffer, desc->BindFlags);
    }
    if (initialData && !initialData->pSysMem) {
        return debug.fail(E_INVALIDARG, msg::CreateBufferNullInitialMemory, kCreateBuffer);
    }
    if (desc->BindFlags & D3D11_BIND_CONSTANT_BUFFER) {
        // A constant buffer is bound as nothing else, in whole float4 registers.
        if (desc->BindFlags != D3D11_BIND_CONSTANT_BUFFER) {
            return debug.fail(E_INVALIDARG, msg::CreateBufferConstantBindingCombined, kCreateBuffer);
        }
        if (desc->ByteWidth % 16 != 0 || desc->ByteWidth > kMaxConstantBufferBytes) {
            return debug.fail(E_INVALIDARG, msg::CreateBufferConstantWidth, kCreateBuffer, desc->ByteWidth,
                              kMaxConstantBufferBytes);
        }
    }
    if ((desc->MiscFlags & D3D11_RESOURCE_MISC_BUFFER_STRUCTURED) &&
        (desc->StructureByteStride == 0 || desc->ByteWidth % desc->StructureByteStride != 0)) {
        return debug.fail(E_INVALIDARG, msg::CreateBufferStructureStride, kCreateBuffer, desc->StructureByteStride,
                          desc->ByteWidth);
    }
    return validateUsage(debug, kCreateBuffer, desc->Usage, desc->CPUAccessFlags, desc->BindFlags,
                         initialData != nullptr);
}

}  // namespace

HRESULT Buffer::create(Device& device, const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
                       ID3D11Buffer** buffer) {
    if (buffer) *buffer = nullptr;
    const HRESULT valid = validate(device.debugLayer(), desc, initialData);
    if (FAILED(valid)) return valid;
    if (!buffer) return S_FALSE;
    Buffer* created = new (std::nothrow) Buffer(device, *desc, initialData ? initialData->pSysMem : nullptr);
    if (!created) return device.debugLayer().fail(E_OUTOFMEMORY, msg::CreateBufferOutOfMemory, kCreateBuffer);
    *buffer = created;
    return S_OK;
}

Buffer::Buffer(DeviceServices& device, const D3D11_BUFFER_DESC& desc, const void* initialData)
    : Resource(device, desc) {
    const auto* bytes = static_cast<const unsigned char*>(initialData);
    if (tracksCpuWrites(desc)) {
        cpuWritten.assign(desc.ByteWidth, 0);
        if (bytes) std::memcpy(cpuWritten.data(), bytes, desc.ByteWidth);
        // A DEFAULT buffer made without data holds what GL gives it, which only GL knows.
        cpuWrittenValid = bytes != nullptr || desc.Usage == D3D11_USAGE_DYNAMIC;
    }
    switch (desc.Usage) {
    case D3D11_USAGE_STAGING:
        cpuCopy.assign(desc.ByteWidth, 0);
        if (bytes) std::memcpy(cpuCopy.data(), bytes, desc.ByteWidth);
        return;
    case D3D11_USAGE_DYNAMIC:
        cpuCopy.assign(desc.ByteWidth, 0);
        if (bytes) std::memcpy(cpuCopy.data(), bytes, desc.ByteWidth);
        glCreateBuffers(1, &buffer);
        if (desc.BindFlags == D3D11_BIND_CONSTANT_BUFFER) {
            glNamedBufferStorage(buffer, desc.ByteWidth, cpuCopy.data(), GL_DYNAMIC_STORAGE_BIT);
            return;
        }
        glNamedBufferData(buffer, desc.ByteWidth, cpuCopy.data(), GL_STREAM_DRAW);
        return;
    case D3D11_USAGE_IMMUTABLE:
        glCreateBuffers(1, &buffer);
        glNamedBufferStorage(buffer, desc.ByteWidth, bytes, 0);
        return;
    case D3D11_USAGE_DEFAULT:
        glCreateBuffers(1, &buffer);
        glNamedBufferStorage(buffer, desc.ByteWidth, bytes, GL_DYNAMIC_STORAGE_BIT);
        return;
    }
}

Buffer::~Buffer() {
    if (buffer) glDeleteBuffers(1, &buffer);
}

HRESULT Buffer::map(D3D11_MAP mapType, D3D11_MAPPED_SUBRESOURCE* mapped) {
    if (this->mapped) return device().debugLayer().fail(E_INVALIDARG, msg::MapBufferAlreadyMapped, kMap);
    if (!mapTypeAllowed(description.Usage, description.CPUAccessFlags, mapType)) {
        return device().debugLayer().fail(E_INVALIDARG, msg::MapTypeNotAllowed, kMap, int(mapType),
                                          int(description.Usage), description.CPUAccessFlags);
    }
    this->mapped = true;
    mappedAs = mapType;
    if (mapped) *mapped = D3D11_MAPPED_SUBRESOURCE{cpuCopy.data(), description.ByteWidth, description.ByteWidth};
    return S_OK;
}

void Buffer::unmap() {
    if (!mapped) {
        return device().debugLayer().report(msg::UnmapBufferNotMapped);
    }
    mapped = false;
    if (description.Usage != D3D11_USAGE_DYNAMIC) return;
    if (!cpuWritten.empty()) {
        cpuWritten = cpuCopy;
        cpuWrittenValid = true;
    }
    if (mappedAs == D3D11_MAP_WRITE_DISCARD && description.BindFlags != D3D11_BIND_CONSTANT_BUFFER) {
        // Fresh storage: the GL buffer behind earlier draws is released only when they finish.
        glNamedBufferData(buffer, description.ByteWidth, cpuCopy.data(), GL_STREAM_DRAW);
    } else {
        glNamedBufferSubData(buffer, 0, description.ByteWidth, cpuCopy.data());
    }
}

void Buffer::update(const D3D11_BOX* box, const void* data) {
    constexpr const char* kUpdate = "ID3D11DeviceContext::UpdateSubresource";
    DebugLayer& debug = device().debugLayer();
    if (!data) return debug.report(msg::UpdateSubresourceNullSource, kUpdate);
    // UpdateSubresource is for DEFAULT resources; the runtime drops it for other usages.
    if (description.Usage != D3D11_USAGE_DEFAULT) {
        return debug.report(msg::UpdateBufferNotDefaultUsage, kUpdate, int(description.Usage));
    }
    UINT begin = 0;
    UINT end = description.ByteWidth;
    if (box) {
        if (box->left >= box->right) return;  // an empty box updates nothing
        if (box->right > description.ByteWidth) {
            return debug.report(msg::UpdateBufferBoxPastEnd, kUpdate, box->right, description.ByteWidth);
        }
        begin = box->left;
        end = box->right;
    }
    glNamedBufferSubData(buffer, begin, end - begin, data);
    if (!cpuWritten.empty()) std::memcpy(cpuWritten.data() + begin, data, end - begin);
}

bool Buffer::copyFrom(Buffer& source, UINT sourceOffset, UINT offset, UINT size) {
    if (!rangeWithin(sourceOffset, size, source.description.ByteWidth) ||
        !rangeWithin(offset, size, description.ByteWidth)) {
        return false;
    }
    if (!cpuWritten.empty()) {
        if (source.glName() == 0) {
            std::memcpy(cpuWritten.data() + offset, source.cpuCopy.data() + sourceOffset, size);
        } else if (source.cpuWrittenValid && cpuWrittenValid) {
            std::memmove(cpuWritten.data() + offset, source.cpuWritten.data() + sourceOffset, size);
        } else {
            cpuWrittenValid = false;
        }
    }
    if (glName() && source.glName()) {
        glCopyNamedBufferSubData(source.glName(), glName(), sourceOffset, offset, size);
    } else if (glName()) {
        glNamedBufferSubData(glName(), offset, size, source.cpuCopy.data() + sourceOffset);
        if (description.Usage == D3D11_USAGE_DYNAMIC) {
            std::memcpy(cpuCopy.data() + offset, source.cpuCopy.data() + sourceOffset, size);
        }
    } else if (source.glName()) {
        glGetNamedBufferSubData(source.glName(), sourceOffset, size, cpuCopy.data() + offset);
    } else {
        std::memmove(cpuCopy.data() + offset, source.cpuCopy.data() + sourceOffset, size);
    }
    return true;
}

bool Buffer::readCpuWrittenBytes(UINT offset, UINT size, void* bytes) const {
    if (!cpuWrittenValid || !rangeWithin(offset, size, description.ByteWidth)) return false;
    std::memcpy(bytes, cpuWritten.data() + offset, size);
    return true;
}

void Buffer::copyFromGl(GLuint source, GLintptr sourceOffset, UINT offset, UINT size) {
    cpuWrittenValid = false;
    if (glName()) {
        glCopyNamedBufferSubData(source, glName(), sourceOffset, offset, size);
    } else {
        glGetNamedBufferSubData(source, sourceOffset, size, cpuCopy.data() + offset);
    }
}

HRESULT STDMETHODCALLTYPE Device::CreateBuffer(const D3D11_BUFFER_DESC* pDesc, const D3D11_SUBRESOURCE_DATA* pInitialData,
                                               ID3D11Buffer** ppBuffer) {
    DEVICE_GL_WORK(*this);
    return Buffer::create(*this, pDesc, pInitialData, ppBuffer);
}

}  // namespace platform::d3d11
