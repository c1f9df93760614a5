// ID3D11ClassLinkage and the class instances it creates. Dynamic linkage binds instances to the
// interfaces a shader declares; the HLSL compiler produces shaders without interfaces, so a
// linkage holds the instances the application creates and finds none declared by a shader.
#pragma once

#include <d3d11.h>

#include <string>

#include "common/com_object.h"
#include "d3d11/device/device_child.h"

namespace platform::d3d11 {

class ClassLinkage final : public DeviceChild<ID3D11ClassLinkage> {
public:
    static HRESULT create(Device& device, ID3D11ClassLinkage** linkage);

    HRESULT STDMETHODCALLTYPE GetClassInstance(LPCSTR pClassInstanceName, UINT InstanceIndex,
                                               ID3D11ClassInstance** ppInstance) override;
    HRESULT STDMETHODCALLTYPE CreateClassInstance(LPCSTR pClassTypeName, UINT ConstantBufferOffset,
                                                  UINT ConstantVectorOffset, UINT TextureOffset, UINT SamplerOffset,
                                                  ID3D11ClassInstance** ppInstance) override;

private:
    explicit ClassLinkage(DeviceServices& device) : DeviceChild(device) {}
};

class ClassInstance final : public DeviceChild<ID3D11ClassInstance> {
public:
    ClassInstance(DeviceServices& device, ClassLinkage& linkage, std::string typeName, const D3D11_CLASS_INSTANCE_DESC& desc);

    void STDMETHODCALLTYPE GetClassLinkage(ID3D11ClassLinkage** ppLinkage) override;
    void STDMETHODCALLTYPE GetDesc(D3D11_CLASS_INSTANCE_DESC* pDesc) override;
    void STDMETHODCALLTYPE GetInstanceName(LPSTR pInstanceName, SIZE_T* pBufferLength) override;
    void STDMETHODCALLTYPE GetTypeName(LPSTR pTypeName, SIZE_T* pBufferLength) override;

private:
    ComRef<ClassLinkage> linkage;
    std::string typeName;
    D3D11_CLASS_INSTANCE_DESC desc;
};

}  // namespace platform::d3d11
