// Bidirectional runs through ICU's ubidi, opened with dlopen on the first line that holds a
// right-to-left character, so programs that never show such text do not load ICU. ICU takes
// UTF-16; wide text here holds one code point per element, so positions are mapped back.
#include "win32/uniscribe/bidirectional_runs.h"

#include <dlfcn.h>
#include <unicode/ubidi.h>
#include <unicode/uvernum.h>

#include <mutex>

#include "win32/gdi/font_libraries.h"

namespace platform::win32::uniscribe {
namespace {

#define ICU_STRING(name) #name
#define ICU_SYMBOL(name) ICU_STRING(name)
#define ICU_LIBRARY(major) "libicuuc.so." ICU_STRING(major)

struct Ubidi {
    decltype(&ubidi_open) open = nullptr;
    decltype(&ubidi_close) close = nullptr;
    decltype(&ubidi_setPara) setPara = nullptr;
    decltype(&ubidi_countRuns) countRuns = nullptr;
    decltype(&ubidi_getVisualRun) getVisualRun = nullptr;
    bool loaded = false;
};

const Ubidi& ubidi() {
    static Ubidi functions;
    static std::once_flag once;
    std::call_once(once, [] {
        void* library = dlopen(ICU_LIBRARY(U_ICU_VERSION_MAJOR_NUM), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) return;
        functions.open = reinterpret_cast<decltype(&ubidi_open)>(dlsym(library, ICU_SYMBOL(ubidi_open)));
        functions.close = reinterpret_cast<decltype(&ubidi_close)>(dlsym(library, ICU_SYMBOL(ubidi_close)));
        functions.setPara = reinterpret_cast<decltype(&ubidi_setPara)>(dlsym(library, ICU_SYMBOL(ubidi_setPara)));
        functions.countRuns =
            reinterpret_cast<decltype(&ubidi_countRuns)>(dlsym(library, ICU_SYMBOL(ubidi_countRuns)));
        functions.getVisualRun =
            reinterpret_cast<decltype(&ubidi_getVisualRun)>(dlsym(library, ICU_SYMBOL(ubidi_getVisualRun)));
        functions.loaded = functions.open && functions.close && functions.setPara && functions.countRuns &&
                           functions.getVisualRun;
    });
    return functions;
}

const gdi::FontLibraries& fonts() { return gdi::fontLibraries(); }

bool hasRightToLeft(const std::wstring& text) {
    hb_unicode_funcs_t* unicode = fonts().hb_unicode_funcs_get_default();
    for (wchar_t c : text) {
        const hb_script_t script = fonts().hb_unicode_script(unicode, hb_codepoint_t(c));
        if (fonts().hb_script_get_horizontal_direction(script) == HB_DIRECTION_RTL) return true;
    }
    return false;
}

}  // namespace

std::vector<BidirectionalRun> visualRuns(const std::wstring& text, bool rightToLeftParagraph) {
    const int length = int(text.size());
    const std::vector<BidirectionalRun> logical{{0, length, false}};
    if (!rightToLeftParagraph && !hasRightToLeft(text)) return logical;
    const Ubidi& icu = ubidi();
    if (!icu.loaded) return logical;

    // UTF-16 for ICU, with each unit's character.
    std::u16string units;
    std::vector<int> characterOf;
    for (int index = 0; index < length; ++index) {
        const auto c = static_cast<char32_t>(text[size_t(index)]);
        if (c >= 0x10000 && c <= 0x10FFFF) {
            units.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
            characterOf.insert(characterOf.end(), {index, index});
        } else {
            units.push_back(c <= 0xFFFF && !(c >= 0xD800 && c <= 0xDFFF) ? char16_t(c) : char16_t(0xFFFD));
            characterOf.push_back(index);
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    UBiDi* bidi = icu.open();
    if (bidi == nullptr) return logical;
    icu.setPara(bidi, reinterpret_cast<const UChar*>(units.data()), int32_t(units.size()),
                rightToLeftParagraph ? 1 : 0, nullptr, &status);
    const int32_t count = U_SUCCESS(status) ? icu.countRuns(bidi, &status) : 0;
    std::vector<BidirectionalRun> runs;
    for (int32_t run = 0; U_SUCCESS(status) && run < count; ++run) {
        int32_t start = 0;
        int32_t unitCount = 0;
        const UBiDiDirection direction = icu.getVisualRun(bidi, run, &start, &unitCount);
        if (unitCount <= 0) continue;
        const int first = characterOf[size_t(start)];
        const int last = characterOf[size_t(start + unitCount - 1)];
        runs.push_back(BidirectionalRun{first, last - first + 1, direction == UBIDI_RTL});
    }
    icu.close(bidi);
    return U_SUCCESS(status) && !runs.empty() ? runs : logical;
}

}  // namespace platform::win32::uniscribe
