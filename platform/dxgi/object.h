// Base of the DXGI objects the layer hands out (factory, adapter, output, swap chain): reference
// counting, QueryInterface over the listed interfaces, and the private data IDXGIObject stores.
#pragma once

#include <dxgi.h>

#include "common/com_object.h"
#include "common/private_data.h"

namespace platform::d3d11 {

template <typename Primary, typename... AlsoAnswersTo>
class DxgiObject : public ComObject<Primary, AlsoAnswersTo..., IDXGIObject> {
public:
    HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID Name, UINT DataSize, const void* pData) override {
        return privateData.set(Name, DataSize, pData);
    }
    HRESULT STDMETHODCALLTYPE SetPrivateDataInterface(REFGUID Name, const IUnknown* pUnknown) override {
        return privateData.setInterface(Name, pUnknown);
    }
    HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID Name, UINT* pDataSize, void* pData) override {
        if (!pDataSize) return DXGI_ERROR_INVALID_CALL;
        return privateData.get(Name, pDataSize, pData);
    }

private:
    PrivateDataStore privateData;
};

}  // namespace platform::d3d11
