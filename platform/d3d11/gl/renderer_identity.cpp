#include "d3d11/gl/renderer_identity.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "common/wide_string.h"
#include "d3d11/gl/gl_context.h"
#include "win32/user/window_registry.h"

namespace platform::d3d11 {
namespace {

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string glString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

RendererIdentity identityOfCurrentContext() {
    RendererIdentity identity;
    const std::string vendor = glString(GL_VENDOR);
    const std::string renderer = glString(GL_RENDERER);
    identity.description = wideFromUtf8(renderer.c_str());
    identity.vendorId = pciVendorOf(vendor, renderer);
    const std::string name = lowerCase(renderer);
    identity.software = name.find("llvmpipe") != std::string::npos ||
                        name.find("softpipe") != std::string::npos || name.find("swrast") != std::string::npos;
    return identity;
}

RendererIdentity readIdentity() {
    if (SDL_GL_GetCurrentContext()) return identityOfCurrentContext();
    if (platform::win32::initialiseVideo()) {
        if (const std::unique_ptr<GlContext> probe = GlContext::create(nullptr, false)) {
            return identityOfCurrentContext();
        }
    }
    RendererIdentity unknown;
    unknown.description = L"OpenGL 4.5";
    return unknown;
}

}  // namespace

UINT pciVendorOf(const std::string& vendor, const std::string& renderer) {
    const std::string names = lowerCase(vendor + " " + renderer);
    const auto mentions = [&](const char* word) { return names.find(word) != std::string::npos; };
    if (mentions("nvidia")) return 0x10DE;
    if (mentions("amd") || mentions("ati technologies") || mentions("radeon")) return 0x1002;
    if (mentions("intel")) return 0x8086;
    return 0;
}

const RendererIdentity& rendererIdentity() {
    static const RendererIdentity identity = readIdentity();
    return identity;
}

}  // namespace platform::d3d11
