// MultiByteToWideChar and WideCharToMultiByte. The ANSI, OEM and thread code pages are UTF-8, as
// all narrow text of the layer is; US-ASCII (20127) and ISO 8859-1 (28591) are served too. None
// of them is a double-byte code page, so none has lead bytes.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>

#include <windows.h>

#include "common/wide_string.h"
#include "win32/text/system_errors.h"

namespace platform::win32 {
namespace {

constexpr UINT kUsAscii = 20127;
constexpr UINT kLatin1 = 28591;

bool isUtf8(UINT codePage) {
    return codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_THREAD_ACP || codePage == CP_UTF8;
}

bool served(UINT codePage) { return isUtf8(codePage) || codePage == kUsAscii || codePage == kLatin1; }

// Programs that name the ANSI, OEM or thread code page were written for a single- or double-byte
// page and pass its flags and default character. Here those pages are UTF-8, which has no
// precomposed or best-fit forms and a form for every character, so the flags change nothing and
// no default character is ever used; only a program that names CP_UTF8 itself is held to UTF-8's
// rules.
bool namesUtf8(UINT codePage) { return codePage == CP_UTF8; }

// The text a count names: -1 for up to and including the null.
template <typename Character>
std::basic_string_view<Character> textOf(const Character* text, int count) {
    if (count < 0) return std::basic_string_view<Character>(text, std::char_traits<Character>::length(text) + 1);
    return std::basic_string_view<Character>(text, static_cast<std::size_t>(count));
}

// Writes converted text as the conversions do: its length when only asked for it, else the count
// written, or 0 with ERROR_INSUFFICIENT_BUFFER.
template <typename Character>
int deliver(const std::basic_string<Character>& converted, Character* out, int capacity) {
    if (converted.size() > static_cast<std::size_t>(INT_MAX)) return failWith(ERROR_ARITHMETIC_OVERFLOW, 0);
    const int length = static_cast<int>(converted.size());
    if (capacity == 0) return length;
    if (length > capacity) return failWith(ERROR_INSUFFICIENT_BUFFER, 0);
    std::copy(converted.begin(), converted.end(), out);
    return length;
}

}  // namespace
}  // namespace platform::win32

using namespace platform::win32;

int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByteText, int multiByteCount, LPWSTR wideText,
                               int wideCharCount) {
    if (!served(codePage)) return failWith(ERROR_INVALID_PARAMETER, 0);
    if (!multiByteText || multiByteCount == 0 || multiByteCount < -1 || wideCharCount < 0 ||
        (wideCharCount > 0 && !wideText) || (wideText && static_cast<const void*>(wideText) == multiByteText)) {
        return failWith(ERROR_INVALID_PARAMETER, 0);
    }
    // UTF-8 takes no flag but MB_ERR_INVALID_CHARS.
    const DWORD allowed = namesUtf8(codePage) ? MB_ERR_INVALID_CHARS
                                              : MB_PRECOMPOSED | MB_COMPOSITE | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS;
    if (flags & ~allowed) return failWith(ERROR_INVALID_FLAGS, 0);
    const std::string_view bytes = textOf(multiByteText, multiByteCount);
    std::wstring converted;
    bool valid = true;
    if (isUtf8(codePage)) {
        platform::Utf8Decoding decoding = platform::decodeUtf8(bytes);
        converted = std::move(decoding.text);
        valid = decoding.valid;
    } else {
        for (const char byte : bytes) {
            const auto value = static_cast<unsigned char>(byte);
            const bool mapped = codePage == kLatin1 || value < 0x80;
            valid = valid && mapped;
            converted += mapped ? static_cast<wchar_t>(value) : L'\xFFFD';
        }
    }
    if (!valid && (flags & MB_ERR_INVALID_CHARS)) return failWith(ERROR_NO_UNICODE_TRANSLATION, 0);
    return deliver(converted, wideText, wideCharCount);
}

int WINAPI WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wideText, int wideCharCount, LPSTR multiByteText,
                               int multiByteCount, LPCSTR defaultChar, LPBOOL usedDefaultChar) {
    if (usedDefaultChar) *usedDefaultChar = FALSE;
    if (!served(codePage)) return failWith(ERROR_INVALID_PARAMETER, 0);
    if (!wideText || wideCharCount == 0 || wideCharCount < -1 || multiByteCount < 0 ||
        (multiByteCount > 0 && !multiByteText)) {
        return failWith(ERROR_INVALID_PARAMETER, 0);
    }
    const std::wstring_view text = textOf(wideText, wideCharCount);
    std::string converted;
    if (isUtf8(codePage)) {
        // UTF-8 has no default character: each character has a form, or is invalid.
        if (namesUtf8(codePage)) {
            if (defaultChar || usedDefaultChar) return failWith(ERROR_INVALID_PARAMETER, 0);
            if (flags & ~DWORD{WC_ERR_INVALID_CHARS}) return failWith(ERROR_INVALID_FLAGS, 0);
        } else if (flags & ~DWORD{WC_COMPOSITECHECK | WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR |
                                  WC_ERR_INVALID_CHARS | WC_NO_BEST_FIT_CHARS}) {
            return failWith(ERROR_INVALID_FLAGS, 0);
        }
        platform::Utf8Encoding encoding = platform::encodeUtf8(text);
        if (!encoding.valid && (flags & WC_ERR_INVALID_CHARS)) return failWith(ERROR_NO_UNICODE_TRANSLATION, 0);
        converted = std::move(encoding.text);
    } else {
        const char fallback = defaultChar ? *defaultChar : '?';
        const wchar_t largest = codePage == kLatin1 ? 0xFF : 0x7F;
        for (const wchar_t c : text) {
            const bool mapped = c >= 0 && c <= largest;
            if (!mapped && usedDefaultChar) *usedDefaultChar = TRUE;
            converted += mapped ? static_cast<char>(c) : fallback;
        }
    }
    return deliver(converted, multiByteText, multiByteCount);
}

BOOL WINAPI IsDBCSLeadByteEx(UINT codePage, BYTE) {
    if (!served(codePage)) return failWith(ERROR_INVALID_PARAMETER, FALSE);
    return FALSE;
}

BOOL WINAPI IsDBCSLeadByte(BYTE testChar) { return IsDBCSLeadByteEx(CP_ACP, testChar); }

UINT WINAPI GetACP() { return CP_UTF8; }

UINT WINAPI GetOEMCP() { return CP_UTF8; }
