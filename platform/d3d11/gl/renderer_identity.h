// What the one DXGI adapter reports about itself: the GL implementation's renderer string, the
// PCI vendor behind it, and whether it rasterizes in software.
#pragma once

#include <windows.h>

#include <string>

namespace platform::d3d11 {

struct RendererIdentity {
    std::wstring description;
    UINT vendorId = 0;
    bool software = false;
};

// Read from the current GL context, or from a short-lived hidden one when none is current; read
// once per process. Without a display the description names only the API.
const RendererIdentity& rendererIdentity();

// The PCI vendor identifier for a GL_VENDOR / GL_RENDERER pair, 0 when it names none known.
UINT pciVendorOf(const std::string& vendor, const std::string& renderer);

}  // namespace platform::d3d11
