#include "headless_device.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

const HeadlessDevice& headlessDevice() {
    static const HeadlessDevice* const created = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Fuzzed programs are linked by the thousand: none of them belongs in the user's cache.
        setenv("D3D11_GL_SHADER_CACHE", "0", 1);
        auto* headless = new HeadlessDevice;
        const D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_11_0;
        if (FAILED(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, &level, 1, D3D11_SDK_VERSION,
                                     &headless->device, nullptr, &headless->context))) {
            std::fprintf(stderr, "no headless Direct3D device\n");
            std::abort();
        }
        return headless;
    }();
    return *created;
}

}  // namespace fuzz
