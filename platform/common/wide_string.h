// Conversions at the API boundary: Windows passes UTF-16 text in wchar_t, which is 32 bits
// wide here and holds one code point per element; SDL, GL and the C library take UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string utf8FromWide(const wchar_t* text);
std::wstring wideFromUtf8(const char* text);

// The conversions on counted text, telling whether it was valid: UTF-8 without overlong forms,
// surrogates or code points past U+10FFFF, and wide text of code points that UTF-8 can hold.
// Whatever is invalid becomes U+FFFD.
struct Utf8Decoding {
    std::wstring text;
    bool valid = true;
};
Utf8Decoding decodeUtf8(std::string_view bytes);
struct Utf8Encoding {
    std::string text;
    bool valid = true;
};
Utf8Encoding encodeUtf8(std::wstring_view text);

// The upper- and lower-case forms of a character by Unicode's simple case mapping, whatever the
// program's locale: Windows compares file names and CompareString's case-blind orders this way.
wchar_t upperCase(wchar_t c);
wchar_t lowerCase(wchar_t c);
// Whether a character is a letter of any script.
bool isAlphabetic(wchar_t c);

}  // namespace platform
