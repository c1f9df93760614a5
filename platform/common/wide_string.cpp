#include "wide_string.h"

#include <locale.h>

#include <cwctype>

namespace platform {

namespace {
constexpr char32_t replacementCharacter = 0xFFFD;

// The "C" locale maps case only within ASCII; C.UTF-8 maps all of Unicode.
locale_t unicodeLocale() {
    static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return locale;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = replacementCharacter;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
}  // namespace

wchar_t upperCase(wchar_t c) {
    const locale_t locale = unicodeLocale();
    return static_cast<wchar_t>(locale ? ::towupper_l(static_cast<wint_t>(c), locale)
                                       : std::towupper(static_cast<wint_t>(c)));
}

wchar_t lowerCase(wchar_t c) {
    const locale_t locale = unicodeLocale();
    return static_cast<wchar_t>(locale ? ::towlower_l(static_cast<wint_t>(c), locale)
                                       : std::towlower(static_cast<wint_t>(c)));
}

std::string utf8FromWide(const wchar_t* text) {
    std::string out;
    if (!text) return out;
    for (; *text; ++text) appendUtf8(out, static_cast<char32_t>(*text));
    return out;
}

std::wstring wideFromUtf8(const char* text) {
    std::wstring out;
    if (!text) return out;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    while (*bytes) {
        const unsigned char lead = *bytes;
        int continuation = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        if (continuation < 0) {
            out += static_cast<wchar_t>(replacementCharacter);
            ++bytes;
            continue;
        }
        char32_t c = continuation == 0 ? lead : lead & (0x3F >> continuation);
        ++bytes;
        bool valid = true;
        for (int i = 0; i < continuation; ++i) {
            if ((*bytes & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (*bytes & 0x3F);
            ++bytes;
        }
        out += static_cast<wchar_t>(valid ? c : replacementCharacter);
    }
    return out;
}

}  // namespace platform
