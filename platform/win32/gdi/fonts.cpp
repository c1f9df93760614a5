// Logical fonts: CreateFont and CreateFontIndirect, the stock fonts and GetObject's LOGFONT.
#include "win32/gdi/fonts.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/wide_string.h"

namespace platform::win32::gdi {
namespace {

LOGFONTW describe(LONG height, LONG weight, BYTE pitchAndFamily, const wchar_t* face) {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = ANSI_CHARSET;
    font.lfPitchAndFamily = pitchAndFamily;
    std::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

// The face names and sizes of Windows' stock fonts at 96 dots per inch; fontconfig maps the
// names onto what is installed.
LOGFONTW stockDescription(int index) {
    switch (index) {
        case OEM_FIXED_FONT: return describe(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, L"Terminal");
        case ANSI_FIXED_FONT: return describe(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, L"Courier");
        case ANSI_VAR_FONT: return describe(13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, L"MS Sans Serif");
        case SYSTEM_FIXED_FONT: return describe(15, FW_NORMAL, FIXED_PITCH | FF_MODERN, L"Fixedsys");
        case DEFAULT_GUI_FONT: return describe(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, L"MS Shell Dlg");
        default: return describe(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, L"System");  // SYSTEM_FONT, DEVICE_DEFAULT_FONT
    }
}

LOGFONTW wideLogFont(const LOGFONTA& narrow) {
    LOGFONTW wide{};
    std::memcpy(&wide, &narrow, offsetof(LOGFONTA, lfFaceName));
    std::string face(narrow.lfFaceName, std::find(narrow.lfFaceName, narrow.lfFaceName + LF_FACESIZE, '\0'));
    const std::wstring converted = wideFromUtf8(face.c_str());
    std::wcsncpy(wide.lfFaceName, converted.c_str(), LF_FACESIZE - 1);
    return wide;
}

LOGFONTA narrowLogFont(const LOGFONTW& wide) {
    LOGFONTA narrow{};
    std::memcpy(&narrow, &wide, offsetof(LOGFONTW, lfFaceName));
    std::wstring face(wide.lfFaceName, std::find(wide.lfFaceName, wide.lfFaceName + LF_FACESIZE, L'\0'));
    const std::string converted = utf8FromWide(face.c_str());
    std::strncpy(narrow.lfFaceName, converted.c_str(), LF_FACESIZE - 1);
    return narrow;
}

int copyOut(const void* source, int sourceSize, int size, LPVOID buffer) {
    if (buffer == nullptr) return sourceSize;
    if (size <= 0) return 0;
    const int copied = std::min(size, sourceSize);
    std::memcpy(buffer, source, size_t(copied));
    return copied;
}

}  // namespace

std::shared_ptr<RealizedFont> realizationOf(Font& font) {
    std::lock_guard<std::recursive_mutex> guard(engineLock());
    if (font.realized == nullptr) font.realized = RealizedFont::of(font.logFont);
    return font.realized;
}

Font* stockFont(int index) { return new Font(stockDescription(index)); }

}  // namespace platform::win32::gdi

using namespace platform::win32::gdi;

HFONT WINAPI CreateFontIndirectW(const LOGFONTW* font) {
    if (font == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    LOGFONTW description = *font;
    description.lfFaceName[LF_FACESIZE - 1] = L'\0';
    return static_cast<HFONT>(registerObject(new Font(description)));
}

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* font) {
    if (font == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const LOGFONTW wide = wideLogFont(*font);
    return CreateFontIndirectW(&wide);
}

HFONT WINAPI CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                         DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR faceName) {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    font.lfItalic = BYTE(italic);
    font.lfUnderline = BYTE(underline);
    font.lfStrikeOut = BYTE(strikeOut);
    font.lfCharSet = BYTE(charSet);
    font.lfOutPrecision = BYTE(outPrecision);
    font.lfClipPrecision = BYTE(clipPrecision);
    font.lfQuality = BYTE(quality);
    font.lfPitchAndFamily = BYTE(pitchAndFamily);
    if (faceName != nullptr) std::wcsncpy(font.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                         DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
    const std::wstring face = faceName != nullptr ? platform::wideFromUtf8(faceName) : std::wstring();
    return CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                       outPrecision, clipPrecision, quality, pitchAndFamily, face.c_str());
}

// GetObject answers the LOGFONT of a font; for other objects the layer keeps no description.
int WINAPI GetObjectW(HGDIOBJ object, int size, LPVOID buffer) {
    std::lock_guard<std::recursive_mutex> guard(gdiLock());
    auto* font = findObjectAs<Font>(object, OBJ_FONT);
    if (font == nullptr) return 0;
    return copyOut(&font->logFont, sizeof(LOGFONTW), size, buffer);
}

int WINAPI GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
    std::lock_guard<std::recursive_mutex> guard(gdiLock());
    auto* font = findObjectAs<Font>(object, OBJ_FONT);
    if (font == nullptr) return 0;
    const LOGFONTA narrow = narrowLogFont(font->logFont);
    return copyOut(&narrow, sizeof(LOGFONTA), size, buffer);
}
