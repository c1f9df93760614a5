#include "dxgi/output.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <tuple>

#include "dxgi/present_pacer.h"
#include "win32/user/display.h"

namespace platform::d3d11 {
namespace {

bool isDisplayFormat(DXGI_FORMAT format) {
    switch (format) {
    case DXGI_FORMAT_R8G8B8A8_UNORM:
    case DXGI_FORMAT_R8G8B8A8_UNORM_SRGB:
    case DXGI_FORMAT_B8G8R8A8_UNORM:
    case DXGI_FORMAT_B8G8R8A8_UNORM_SRGB:
    case DXGI_FORMAT_R10G10B10A2_UNORM:
    case DXGI_FORMAT_R16G16B16A16_FLOAT:
        return true;
    default:
        return false;
    }
}

auto modeOrder(const DXGI_MODE_DESC& mode) {
    return std::make_tuple(mode.Width, mode.Height, mode.RefreshRate.Numerator);
}

std::uint64_t distance(UINT a, UINT b) { return a > b ? a - b : b - a; }

}  // namespace

HRESULT STDMETHODCALLTYPE Output::GetParent(REFIID riid, void** ppParent) {
    if (!ppParent) return DXGI_ERROR_INVALID_CALL;
    return adapter->QueryInterface(riid, ppParent);
}

HRESULT STDMETHODCALLTYPE Output::GetDesc(DXGI_OUTPUT_DESC* pDesc) {
    if (!pDesc) return E_INVALIDARG;
    *pDesc = DXGI_OUTPUT_DESC{};
    char name[32];
    std::snprintf(name, sizeof name, "\\\\.\\DISPLAY%d", displayIndex + 1);
    for (size_t i = 0; name[i] != '\0' && i + 1 < std::size(pDesc->DeviceName); ++i) pDesc->DeviceName[i] = name[i];
    SDL_Rect bounds{0, 0, 0, 0};
    SDL_GetDisplayBounds(displayIndex, &bounds);
    pDesc->DesktopCoordinates = RECT{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
    pDesc->AttachedToDesktop = TRUE;
    pDesc->Rotation = DXGI_MODE_ROTATION_IDENTITY;
    pDesc->Monitor = platform::win32::monitorOfDisplay(displayIndex);
    return S_OK;
}

std::vector<DXGI_MODE_DESC> Output::modes(DXGI_FORMAT format) const {
    std::vector<DXGI_MODE_DESC> list;
    if (!isDisplayFormat(format)) return list;
    // The desktop's own mode is always one of them, even where SDL lists no others (its
    // offscreen driver lists a single empty mode).
    const int count = SDL_GetNumDisplayModes(displayIndex);
    for (int index = -1; index < count; ++index) {
        SDL_DisplayMode sdlMode;
        const int status = index < 0 ? SDL_GetDesktopDisplayMode(displayIndex, &sdlMode)
                                     : SDL_GetDisplayMode(displayIndex, index, &sdlMode);
        if (status != 0 || sdlMode.w <= 0 || sdlMode.h <= 0) continue;
        DXGI_MODE_DESC mode{};
        mode.Width = UINT(sdlMode.w);
        mode.Height = UINT(sdlMode.h);
        // A display that does not tell its rate (a virtual one) is taken to refresh at 60 Hz.
        mode.RefreshRate = DXGI_RATIONAL{sdlMode.refresh_rate > 0 ? UINT(sdlMode.refresh_rate) : 60u, 1};
        mode.Format = format;
        mode.ScanlineOrdering = DXGI_MODE_SCANLINE_ORDER_PROGRESSIVE;
        mode.Scaling = DXGI_MODE_SCALING_UNSPECIFIED;
        list.push_back(mode);
    }
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return modeOrder(a) < modeOrder(b); });
    list.erase(std::unique(list.begin(), list.end(),
                           [](const auto& a, const auto& b) { return modeOrder(a) == modeOrder(b); }),
               list.end());
    return list;
}

HRESULT STDMETHODCALLTYPE Output::GetDisplayModeList(DXGI_FORMAT EnumFormat, UINT, UINT* pNumModes,
                                                     DXGI_MODE_DESC* pDesc) {
    if (!pNumModes) return DXGI_ERROR_INVALID_CALL;
    const std::vector<DXGI_MODE_DESC> list = modes(EnumFormat);
    if (!pDesc) {
        *pNumModes = UINT(list.size());
        return S_OK;
    }
    const size_t written = std::min<size_t>(*pNumModes, list.size());
    std::copy_n(list.begin(), written, pDesc);
    *pNumModes = UINT(written);
    return written < list.size() ? DXGI_ERROR_MORE_DATA : S_OK;
}

HRESULT STDMETHODCALLTYPE Output::FindClosestMatchingMode(const DXGI_MODE_DESC* pModeToMatch,
                                                          DXGI_MODE_DESC* pClosestMatch, IUnknown* pConcernedDevice) {
    if (!pModeToMatch || !pClosestMatch) return DXGI_ERROR_INVALID_CALL;
    const DXGI_MODE_DESC& wanted = *pModeToMatch;
    // Width and height come together or not at all; a refresh rate needs its denominator.
    if ((wanted.Width == 0) != (wanted.Height == 0)) return DXGI_ERROR_INVALID_CALL;
    if (wanted.RefreshRate.Numerator != 0 && wanted.RefreshRate.Denominator == 0) return DXGI_ERROR_INVALID_CALL;
    DXGI_FORMAT format = wanted.Format;
    if (format == DXGI_FORMAT_UNKNOWN) {
        if (!pConcernedDevice) return DXGI_ERROR_INVALID_CALL;
        format = DXGI_FORMAT_R8G8B8A8_UNORM;
    }
    const std::vector<DXGI_MODE_DESC> list = modes(format);
    if (list.empty()) return DXGI_ERROR_NOT_FOUND;

    UINT width = wanted.Width;
    UINT height = wanted.Height;
    if (width == 0) {
        // An unspecified size takes the desktop's.
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(displayIndex, &desktop) == 0) {
            width = UINT(std::max(desktop.w, 0));
            height = UINT(std::max(desktop.h, 0));
        }
    }
    const UINT wantedHz = wanted.RefreshRate.Denominator ? wanted.RefreshRate.Numerator / wanted.RefreshRate.Denominator
                                                          : 0;
    const auto cost = [&](const DXGI_MODE_DESC& mode) {
        const std::uint64_t size = distance(mode.Width, width) + distance(mode.Height, height);
        const std::uint64_t rate = wantedHz ? distance(mode.RefreshRate.Numerator, wantedHz) : 0;
        return std::make_pair(size, rate);
    };
    *pClosestMatch = *std::min_element(list.begin(), list.end(),
                                       [&](const auto& a, const auto& b) { return cost(a) < cost(b); });
    if (wanted.ScanlineOrdering != DXGI_MODE_SCANLINE_ORDER_UNSPECIFIED) {
        pClosestMatch->ScanlineOrdering = wanted.ScanlineOrdering;
    }
    if (wanted.Scaling != DXGI_MODE_SCALING_UNSPECIFIED) pClosestMatch->Scaling = wanted.Scaling;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Output::WaitForVBlank() {
    // No vertical blank is observable through SDL: wait for the next one on the clock that the
    // swap chains' presents keep to.
    SDL_DisplayMode mode;
    const PresentPacer pacer(SDL_GetCurrentDisplayMode(displayIndex, &mode) == 0 ? double(mode.refresh_rate) : 0.0);
    const double now = PresentPacer::now();
    const double next = pacer.nextVBlank(now);
    PresentPacer::sleepUntil(next > now ? next : next + pacer.period());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Output::TakeOwnership(IUnknown* pDevice, BOOL) {
    // Exclusive ownership has no meaning beside a desktop compositor; the output stays shared.
    return pDevice ? S_OK : DXGI_ERROR_INVALID_CALL;
}

void STDMETHODCALLTYPE Output::ReleaseOwnership() {}

HRESULT STDMETHODCALLTYPE Output::GetFrameStatistics(DXGI_FRAME_STATISTICS* pStats) {
    if (pStats) *pStats = DXGI_FRAME_STATISTICS{};
    // Statistics belong to an output a full-screen swap chain owns, and none owns this one.
    return DXGI_ERROR_INVALID_CALL;
}

}  // namespace platform::d3d11
