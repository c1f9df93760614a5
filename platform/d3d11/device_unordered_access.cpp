// ID3D11Device::CreateUnorderedAccessView. Not offered yet: every description is refused.
#include "d3d11/debug_layer.h"
#include "d3d11/device.h"

namespace platform::d3d11 {

HRESULT STDMETHODCALLTYPE Device::CreateUnorderedAccessView(ID3D11Resource* pResource,
                                                            const D3D11_UNORDERED_ACCESS_VIEW_DESC*,
                                                            ID3D11UnorderedAccessView** ppUAView) {
    if (ppUAView) *ppUAView = nullptr;
    if (!pResource)
        return debugLayer().fail(E_INVALIDARG, "ID3D11Device::CreateUnorderedAccessView: pResource is null");
    return debugLayer().fail(E_NOTIMPL, "ID3D11Device::CreateUnorderedAccessView: unordered access is not offered");
}

}  // namespace platform::d3d11
