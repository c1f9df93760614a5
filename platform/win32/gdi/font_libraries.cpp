// Opens the font libraries by their sonames, once, and looks up every function the layer calls.
#include "win32/gdi/font_libraries.h"

#include <dlfcn.h>

namespace platform::win32::gdi {
namespace {

template <typename Function>
bool lookUp(void* library, Function& function, const char* name) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

FontLibraries load() {
    FontLibraries libraries;
    void* freetype = dlopen("libfreetype.so.6", RTLD_NOW | RTLD_LOCAL);
    void* fontconfig = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
    void* harfbuzz = dlopen("libharfbuzz.so.0", RTLD_NOW | RTLD_LOCAL);
    if (freetype == nullptr || fontconfig == nullptr || harfbuzz == nullptr) return libraries;
    bool found = true;
#define TESSERA_LOOK_UP_IN(library, name) found = lookUp(library, libraries.name, #name) && found;
#define TESSERA_LOOK_UP_FREETYPE(name) TESSERA_LOOK_UP_IN(freetype, name)
#define TESSERA_LOOK_UP_FONTCONFIG(name) TESSERA_LOOK_UP_IN(fontconfig, name)
#define TESSERA_LOOK_UP_HARFBUZZ(name) TESSERA_LOOK_UP_IN(harfbuzz, name)
    TESSERA_FREETYPE_FUNCTIONS(TESSERA_LOOK_UP_FREETYPE)
    TESSERA_FONTCONFIG_FUNCTIONS(TESSERA_LOOK_UP_FONTCONFIG)
    TESSERA_HARFBUZZ_FUNCTIONS(TESSERA_LOOK_UP_HARFBUZZ)
#undef TESSERA_LOOK_UP_HARFBUZZ
#undef TESSERA_LOOK_UP_FONTCONFIG
#undef TESSERA_LOOK_UP_FREETYPE
#undef TESSERA_LOOK_UP_IN
    libraries.loaded = found;
    return libraries;
}

}  // namespace

const FontLibraries& fontLibraries() {
    static const FontLibraries libraries = load();
    return libraries;
}

}  // namespace platform::win32::gdi
