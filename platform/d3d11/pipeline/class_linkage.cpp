#include "d3d11/pipeline/class_linkage.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "d3d11/device/device.h"

namespace platform::d3d11 {
namespace {

// The Get*Name calls: with a null buffer they report the length the name needs (terminator
// included); otherwise they copy as much as fits, always terminated.
void copyName(const std::string& name, LPSTR buffer, SIZE_T* length) {
    if (!length) return;
    const SIZE_T needed = name.size() + 1;
    if (!buffer) {
        *length = needed;
        return;
    }
    if (*length == 0) return;
    const SIZE_T copied = std::min<SIZE_T>(name.size(), *length - 1);
    std::memcpy(buffer, name.data(), copied);
    buffer[copied] = '\0';
    *length = copied + 1;
}

}  // namespace

HRESULT ClassLinkage::create(Device& device, ID3D11ClassLinkage** linkage) {
    if (!linkage) return device.debugLayer().fail(E_INVALIDARG, msg::CreateClassLinkageNullOut);
    *linkage = nullptr;
    try {
        *linkage = new ClassLinkage(device);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ClassLinkage::GetClassInstance(LPCSTR pClassInstanceName, UINT InstanceIndex,
                                                         ID3D11ClassInstance** ppInstance) {
    if (ppInstance) *ppInstance = nullptr;
    // Only instances that a shader created with this linkage declares can be found.
    return device().debugLayer().fail(E_INVALIDARG, msg::GetClassInstanceUnknown,
                                      pClassInstanceName ? pClassInstanceName : "(null)", InstanceIndex);
}

HRESULT STDMETHODCALLTYPE ClassLinkage::CreateClassInstance(LPCSTR pClassTypeName, UINT ConstantBufferOffset,
                                                            UINT ConstantVectorOffset, UINT TextureOffset,
                                                            UINT SamplerOffset, ID3D11ClassInstance** ppInstance) {
    if (ppInstance) *ppInstance = nullptr;
    if (!pClassTypeName || !ppInstance) {
        return device().debugLayer().fail(E_INVALIDARG, msg::CreateClassInstanceNullArgument,
                                          pClassTypeName ? "ppInstance" : "pClassTypeName");
    }
    D3D11_CLASS_INSTANCE_DESC desc{};
    desc.ConstantBuffer = ConstantBufferOffset;
    desc.BaseConstantBufferOffset = ConstantVectorOffset;
    desc.BaseTexture = TextureOffset;
    desc.BaseSampler = SamplerOffset;
    desc.Created = TRUE;
    try {
        *ppInstance = new ClassInstance(device(), *this, pClassTypeName, desc);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

ClassInstance::ClassInstance(DeviceServices& device, ClassLinkage& owner, std::string typeName,
                             const D3D11_CLASS_INSTANCE_DESC& desc)
    : DeviceChild(device), linkage(ComRef<ClassLinkage>::share(&owner)), typeName(std::move(typeName)), desc(desc) {}

void STDMETHODCALLTYPE ClassInstance::GetClassLinkage(ID3D11ClassLinkage** ppLinkage) {
    if (!ppLinkage) return;
    linkage->AddRef();
    *ppLinkage = linkage.get();
}

void STDMETHODCALLTYPE ClassInstance::GetDesc(D3D11_CLASS_INSTANCE_DESC* pDesc) {
    if (pDesc) *pDesc = desc;
}

// A created instance has a type but no instance name: that belongs to instances a shader declares.
void STDMETHODCALLTYPE ClassInstance::GetInstanceName(LPSTR pInstanceName, SIZE_T* pBufferLength) {
    copyName(std::string(), pInstanceName, pBufferLength);
}

void STDMETHODCALLTYPE ClassInstance::GetTypeName(LPSTR pTypeName, SIZE_T* pBufferLength) {
    copyName(typeName, pTypeName, pBufferLength);
}

HRESULT STDMETHODCALLTYPE Device::CreateClassLinkage(ID3D11ClassLinkage** ppLinkage) {
    return ClassLinkage::create(*this, ppLinkage);
}

}  // namespace platform::d3d11
