// Uniscribe's script string calls: ScriptStringAnalyse lays a line out in the device context's
// selected font (or, for a null DC, the screen's system font), and the other calls read that
// layout: caret positions, hit testing, logical widths, the size and the break attributes.
// Analyses live in a table under handle values never handed out twice, so a freed, stale or
// foreign handle is refused with E_INVALIDARG.
#include <usp10.h>

#include <memory>
#include <mutex>
#include <unordered_map>

#include "win32/gdi/device_context.h"
#include "win32/gdi/fonts.h"
#include "win32/uniscribe/string_layout.h"

namespace platform::win32::uniscribe {
namespace {

struct Analysis {
    StringLayout layout;
    int length = 0;
    int outputCharacters = 0;
    SIZE size{};
    bool breaks = false;
    bool rightToLeftParagraph = false;  // SSA_RTL: the line begins at its right end
};

std::mutex& analysesLock() {
    static std::mutex lock;
    return lock;
}

std::unordered_map<SCRIPT_STRING_ANALYSIS, std::unique_ptr<Analysis>>& analyses() {
    static std::unordered_map<SCRIPT_STRING_ANALYSIS, std::unique_ptr<Analysis>> live;
    return live;
}

SCRIPT_STRING_ANALYSIS nextHandle() {
    static ULONG_PTR next = 0x10000;
    next += 4;
    return reinterpret_cast<SCRIPT_STRING_ANALYSIS>(next);
}

Analysis* find(SCRIPT_STRING_ANALYSIS handle) {
    std::lock_guard<std::mutex> guard(analysesLock());
    const auto found = analyses().find(handle);
    return found != analyses().end() ? found->second.get() : nullptr;
}

// The DC's selected font; for a null DC the system font a new screen DC starts with.
std::shared_ptr<gdi::RealizedFont> fontFor(HDC dc) {
    if (dc != nullptr) return gdi::selectedFontOf(dc);
    auto* systemFont = gdi::findObjectAs<gdi::Font>(GetStockObject(SYSTEM_FONT), OBJ_FONT);
    return systemFont != nullptr ? gdi::realizationOf(*systemFont) : nullptr;
}

// Unicode text (iCharset -1) is taken as it is; ANSI text maps byte for byte through Latin-1,
// so character positions stay byte positions.
std::wstring textOf(const void* string, int length, int charset) {
    if (charset == -1) return std::wstring(static_cast<const wchar_t*>(string), size_t(length));
    const auto* bytes = static_cast<const unsigned char*>(string);
    return std::wstring(bytes, bytes + length);
}

}  // namespace
}  // namespace platform::win32::uniscribe

using namespace platform::win32;
using namespace platform::win32::uniscribe;

// SSA_FIT's justification is not applied: the line keeps its natural widths.
HRESULT WINAPI ScriptStringAnalyse(HDC hdc, const void* pString, int cString, int cGlyphs, int iCharset,
                                   DWORD dwFlags, int iReqWidth, SCRIPT_CONTROL*, SCRIPT_STATE*, const int* piDx,
                                   SCRIPT_TABDEF* pTabdef, const BYTE*, SCRIPT_STRING_ANALYSIS* pssa) {
    if (pssa == nullptr) return E_INVALIDARG;
    *pssa = nullptr;
    if (pString == nullptr || cString <= 0 || cGlyphs < 0) return E_INVALIDARG;
    const std::shared_ptr<gdi::RealizedFont> font = fontFor(hdc);
    if (font == nullptr) return hdc != nullptr ? E_INVALIDARG : E_FAIL;

    auto analysis = std::make_unique<Analysis>();
    analysis->length = cString;
    analysis->breaks = (dwFlags & SSA_BREAK) != 0;
    analysis->rightToLeftParagraph = (dwFlags & SSA_RTL) != 0;
    {
        std::lock_guard<std::recursive_mutex> guard(gdi::engineLock());
        analysis->layout = layOut(*font, textOf(pString, cString, iCharset), LayoutRequest{dwFlags, piDx, pTabdef});
        analysis->size.cy = font->metrics().tmHeight;
    }
    // The glyph buffer the caller sized must hold the shaped line.
    if (analysis->layout.glyphCount > cGlyphs) return E_OUTOFMEMORY;

    // SSA_CLIP keeps the caret units, in logical order, that end within the requested width.
    analysis->outputCharacters = cString;
    analysis->size.cx = analysis->layout.width;
    if ((dwFlags & SSA_CLIP) && iReqWidth >= 0) {
        long long kept = 0;
        for (const CaretUnit& unit : analysis->layout.units) {
            if (kept + unit.width > iReqWidth) {
                analysis->outputCharacters = unit.start;
                analysis->size.cx = LONG(kept);
                break;
            }
            kept += unit.width;
        }
    }
    std::lock_guard<std::mutex> guard(analysesLock());
    const SCRIPT_STRING_ANALYSIS handle = nextHandle();
    analyses().emplace(handle, std::move(analysis));
    *pssa = handle;
    return S_OK;
}

HRESULT WINAPI ScriptStringFree(SCRIPT_STRING_ANALYSIS* pssa) {
    if (pssa == nullptr || *pssa == nullptr) return E_INVALIDARG;
    std::lock_guard<std::mutex> guard(analysesLock());
    if (analyses().erase(*pssa) == 0) return E_INVALIDARG;
    *pssa = nullptr;
    return S_OK;
}

// The leading or trailing edge of the caret unit that holds the character.
HRESULT WINAPI ScriptStringCPtoX(SCRIPT_STRING_ANALYSIS ssa, int icp, BOOL fTrailing, int* pX) {
    Analysis* analysis = find(ssa);
    if (analysis == nullptr || pX == nullptr || icp < 0 || icp >= analysis->length) return E_INVALIDARG;
    const StringLayout& layout = analysis->layout;
    const CaretUnit& unit = layout.units[size_t(layout.unitOfCharacter[size_t(icp)])];
    *pX = fTrailing ? unit.trailingEdge() : unit.leadingEdge();
    return S_OK;
}

// The character under x, and whether x is in its leading half (0) or trailing half (the number
// of characters to the next caret stop). Before the line's beginning (its left end, or its right
// end in a right-to-left paragraph): -1 and 1; past its end: the length and 0.
HRESULT WINAPI ScriptStringXtoCP(SCRIPT_STRING_ANALYSIS ssa, int iX, int* piCh, int* piTrailing) {
    Analysis* analysis = find(ssa);
    if (analysis == nullptr || piCh == nullptr || piTrailing == nullptr) return E_INVALIDARG;
    const StringLayout& layout = analysis->layout;
    const bool beforeBeginning = analysis->rightToLeftParagraph ? iX >= layout.width : iX < 0;
    const bool pastEnd = analysis->rightToLeftParagraph ? iX < 0 : iX >= layout.width;
    if (beforeBeginning || pastEnd) {
        *piCh = beforeBeginning ? -1 : analysis->length;
        *piTrailing = beforeBeginning ? 1 : 0;
        return S_OK;
    }
    for (const CaretUnit& unit : layout.units) {
        if (iX >= unit.left && iX < unit.left + unit.width) {
            const long long fromLeft = 2LL * (iX - unit.left);
            const bool trailingHalf = unit.rightToLeft ? fromLeft < unit.width : fromLeft >= unit.width;
            *piCh = unit.start;
            *piTrailing = trailingHalf ? unit.count : 0;
            return S_OK;
        }
    }
    *piCh = analysis->length;
    *piTrailing = 0;
    return S_OK;
}

// Each character's share of its caret unit's width.
HRESULT WINAPI ScriptStringGetLogicalWidths(SCRIPT_STRING_ANALYSIS ssa, int* piDx) {
    Analysis* analysis = find(ssa);
    if (analysis == nullptr || piDx == nullptr) return E_INVALIDARG;
    for (const CaretUnit& unit : analysis->layout.units) {
        for (int offset = 0; offset < unit.count; ++offset) {
            piDx[unit.start + offset] =
                int((long long)unit.width * (offset + 1) / unit.count - (long long)unit.width * offset / unit.count);
        }
    }
    return S_OK;
}

const SIZE* WINAPI ScriptString_pSize(SCRIPT_STRING_ANALYSIS ssa) {
    Analysis* analysis = find(ssa);
    return analysis != nullptr ? &analysis->size : nullptr;
}

const int* WINAPI ScriptString_pcOutChars(SCRIPT_STRING_ANALYSIS ssa) {
    Analysis* analysis = find(ssa);
    return analysis != nullptr ? &analysis->outputCharacters : nullptr;
}

// The break attributes, which only an analysis made with SSA_BREAK has.
const SCRIPT_LOGATTR* WINAPI ScriptString_pLogAttr(SCRIPT_STRING_ANALYSIS ssa) {
    Analysis* analysis = find(ssa);
    if (analysis == nullptr || !analysis->breaks) return nullptr;
    return analysis->layout.attributes.data();
}
