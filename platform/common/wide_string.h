// Conversions at the API boundary: Windows passes UTF-16 text in wchar_t, which is 32 bits
// wide here and holds one code point per element; SDL, GL and the C library take UTF-8.
#pragma once

#include <string>

namespace platform {

std::string utf8FromWide(const wchar_t* text);
std::wstring wideFromUtf8(const char* text);

// The upper- and lower-case forms of a character by Unicode's simple case mapping, whatever the
// program's locale: Windows compares file names and CompareString's case-blind orders this way.
wchar_t upperCase(wchar_t c);
wchar_t lowerCase(wchar_t c);

}  // namespace platform
