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

Utf8Encoding encodeUtf8(std::wstring_view text) {
    Utf8Encoding encoding;
    encoding.text.reserve(text.size());
    for (const wchar_t c : text) {
        const auto point = static_cast<char32_t>(c);
        if (point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) encoding.valid = false;
        appendUtf8(encoding.text, point);
    }
    return encoding;
}

Utf8Decoding decodeUtf8(std::string_view bytes) {
    Utf8Decoding decoding;
    decoding.text.reserve(bytes.size());
    std::size_t index = 0;
    while (index < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[index]);
        const int continuation = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2
                                                : (lead & 0xF8) == 0xF0 ? 3 : -1;
        ++index;
        if (continuation < 0) {
            decoding.text += static_cast<wchar_t>(replacementCharacter);
            decoding.valid = false;
            continue;
        }
        char32_t point = continuation == 0 ? lead : lead & (0x3F >> continuation);
        int taken = 0;
        while (taken < continuation && index < bytes.size() &&
               (static_cast<unsigned char>(bytes[index]) & 0xC0) == 0x80) {
            point = (point << 6) | (static_cast<unsigned char>(bytes[index]) & 0x3F);
            ++index;
            ++taken;
        }
        static constexpr char32_t smallestOf[] = {0, 0x80, 0x800, 0x10000};
        const bool valid = taken == continuation && point >= smallestOf[continuation] && point <= 0x10FFFF &&
                           !(point >= 0xD800 && point <= 0xDFFF);
        if (!valid) decoding.valid = false;
        decoding.text += static_cast<wchar_t>(valid ? point : replacementCharacter);
    }
    return decoding;
}

bool isAlphabetic(wchar_t c) {
    const locale_t locale = unicodeLocale();
    return locale ? ::iswalpha_l(static_cast<wint_t>(c), locale) != 0 : std::iswalpha(static_cast<wint_t>(c)) != 0;
}

std::string utf8FromWide(const wchar_t* text) { return text ? encodeUtf8(text).text : std::string(); }

std::wstring wideFromUtf8(const char* text) { return text ? decodeUtf8(text).text : std::wstring(); }

}  // namespace platform
