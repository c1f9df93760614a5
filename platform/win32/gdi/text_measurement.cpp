// Text measurement in the font selected into a device context: GetTextMetrics,
// GetTextExtentPoint32 and GetTextExtentExPoint, GetCharWidth32 and GetTextFace. Extents are the
// sums of the characters' hinted advances, without kerning, as GDI measures.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "common/wide_string.h"
#include "win32/gdi/device_context.h"

using namespace platform::win32::gdi;

namespace {

// The selected font of a DC, or null with the last error set for a handle that is no DC.
std::shared_ptr<RealizedFont> fontOrError(HDC dc) {
    std::shared_ptr<RealizedFont> font = selectedFontOf(dc);
    if (font == nullptr) SetLastError(ERROR_INVALID_HANDLE);
    return font;
}

BOOL invalidParameter() {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

// Narrow text is UTF-8; measured as the wide text it converts to.
std::wstring wideOf(LPCSTR text, int length) {
    return platform::decodeUtf8(std::string_view(text, size_t(length))).text;
}

// Copies a face name (at most size characters with the terminator) and answers the characters
// copied, terminator included; without a buffer, the length the name needs.
template <typename Character>
int copyFaceName(const std::basic_string<Character>& name, int size, Character* faceName) {
    if (faceName == nullptr) return int(name.size()) + 1;
    if (size <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const size_t copied = std::min(name.size(), size_t(size) - 1);
    std::copy_n(name.data(), copied, faceName);
    faceName[copied] = Character(0);
    return int(copied) + 1;
}

}  // namespace

BOOL WINAPI GetTextMetricsW(HDC dc, LPTEXTMETRICW metrics) {
    if (metrics == nullptr) return invalidParameter();
    const auto font = fontOrError(dc);
    if (font == nullptr) return FALSE;
    *metrics = font->metrics();
    return TRUE;
}

BOOL WINAPI GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics) {
    TEXTMETRICW wide{};
    if (metrics == nullptr) return invalidParameter();
    if (!GetTextMetricsW(dc, &wide)) return FALSE;
    std::memcpy(metrics, &wide, offsetof(TEXTMETRICW, tmFirstChar));
    // The narrow form names characters of the ANSI range.
    auto narrowed = [](WCHAR c) { return BYTE(std::min<WCHAR>(c, 0xFF)); };
    metrics->tmFirstChar = narrowed(wide.tmFirstChar);
    metrics->tmLastChar = narrowed(wide.tmLastChar);
    metrics->tmDefaultChar = narrowed(wide.tmDefaultChar);
    metrics->tmBreakChar = narrowed(wide.tmBreakChar);
    metrics->tmItalic = wide.tmItalic;
    metrics->tmUnderlined = wide.tmUnderlined;
    metrics->tmStruckOut = wide.tmStruckOut;
    metrics->tmPitchAndFamily = wide.tmPitchAndFamily;
    metrics->tmCharSet = wide.tmCharSet;
    return TRUE;
}

BOOL WINAPI GetTextExtentExPointW(HDC dc, LPCWSTR text, int length, int maxExtent, LPINT fit, LPINT extents,
                                  LPSIZE size) {
    if (length < 0 || size == nullptr || (text == nullptr && length > 0)) return invalidParameter();
    const auto font = fontOrError(dc);
    if (font == nullptr) return FALSE;
    std::lock_guard<std::recursive_mutex> guard(engineLock());
    long long width = 0;
    int fitting = 0;
    for (int index = 0; index < length; ++index) {
        width += font->advance(text[index]);
        if (width <= maxExtent) fitting = index + 1;
        if (extents != nullptr) extents[index] = int(std::min<long long>(width, INT32_MAX));
    }
    if (fit != nullptr) *fit = fitting;
    size->cx = LONG(std::min<long long>(width, INT32_MAX));
    size->cy = font->metrics().tmHeight;
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint32W(HDC dc, LPCWSTR text, int length, LPSIZE size) {
    return GetTextExtentExPointW(dc, text, length, 0, nullptr, nullptr, size);
}

BOOL WINAPI GetTextExtentPointW(HDC dc, LPCWSTR text, int length, LPSIZE size) {
    return GetTextExtentPoint32W(dc, text, length, size);
}

BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, LPSIZE size) {
    if (length < 0 || (text == nullptr && length > 0)) return invalidParameter();
    const std::wstring wide = length > 0 ? wideOf(text, length) : std::wstring();
    return GetTextExtentPoint32W(dc, wide.c_str(), int(wide.size()), size);
}

BOOL WINAPI GetCharWidth32W(HDC dc, UINT first, UINT last, LPINT widths) {
    if (first > last || widths == nullptr) return invalidParameter();
    const auto font = fontOrError(dc);
    if (font == nullptr) return FALSE;
    std::lock_guard<std::recursive_mutex> guard(engineLock());
    for (UINT character = first;; ++character) {
        widths[character - first] = font->advance(wchar_t(character));
        if (character == last) break;
    }
    return TRUE;
}

BOOL WINAPI GetCharWidthW(HDC dc, UINT first, UINT last, LPINT widths) {
    return GetCharWidth32W(dc, first, last, widths);
}

// The narrow form's characters are bytes of the ANSI range.
BOOL WINAPI GetCharWidth32A(HDC dc, UINT first, UINT last, LPINT widths) {
    if (first > last || last > 0xFF) return invalidParameter();
    return GetCharWidth32W(dc, first, last, widths);
}

// The selected font's face name.
int WINAPI GetTextFaceW(HDC dc, int size, LPWSTR faceName) {
    const auto font = fontOrError(dc);
    return font != nullptr ? copyFaceName(font->faceName(), size, faceName) : 0;
}

int WINAPI GetTextFaceA(HDC dc, int size, LPSTR faceName) {
    const auto font = fontOrError(dc);
    return font != nullptr ? copyFaceName(platform::utf8FromWide(font->faceName().c_str()), size, faceName) : 0;
}
