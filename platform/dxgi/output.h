// A DXGI output: one display SDL reports, with its desktop rectangle and its display modes. Its
// parent is the adapter that enumerated it.
#pragma once

#include <dxgi.h>

#include <vector>

#include "dxgi/object.h"

namespace platform::d3d11 {

class Output final : public DxgiObject<IDXGIOutput> {
public:
    Output(IDXGIAdapter* adapter, int displayIndex)
        : adapter(ComRef<IDXGIAdapter>::share(adapter)), displayIndex(displayIndex) {}

    HRESULT STDMETHODCALLTYPE GetParent(REFIID riid, void** ppParent) override;
    HRESULT STDMETHODCALLTYPE GetDesc(DXGI_OUTPUT_DESC* pDesc) override;
    // The two-call protocol: a null pDesc asks for the count; a count smaller than the list
    // fills that many and answers DXGI_ERROR_MORE_DATA.
    HRESULT STDMETHODCALLTYPE GetDisplayModeList(DXGI_FORMAT EnumFormat, UINT Flags, UINT* pNumModes,
                                                 DXGI_MODE_DESC* pDesc) override;
    HRESULT STDMETHODCALLTYPE FindClosestMatchingMode(const DXGI_MODE_DESC* pModeToMatch,
                                                      DXGI_MODE_DESC* pClosestMatch,
                                                      IUnknown* pConcernedDevice) override;
    HRESULT STDMETHODCALLTYPE WaitForVBlank() override;
    HRESULT STDMETHODCALLTYPE TakeOwnership(IUnknown* pDevice, BOOL Exclusive) override;
    void STDMETHODCALLTYPE ReleaseOwnership() override;
    HRESULT STDMETHODCALLTYPE GetFrameStatistics(DXGI_FRAME_STATISTICS* pStats) override;

private:
    // The display's modes in the format, ascending by width, height and refresh rate, without
    // repeats; empty for a format the display cannot scan out.
    std::vector<DXGI_MODE_DESC> modes(DXGI_FORMAT format) const;

    ComRef<IDXGIAdapter> adapter;
    const int displayIndex;
};

}  // namespace platform::d3d11
