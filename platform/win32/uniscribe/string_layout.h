// The layout of one line of plain text in a realized font, as Uniscribe's script string calls
// report it: the text is shaped with HarfBuzz into clusters, and each cluster is split into
// caret units, the stretches of characters a caret cannot be placed inside (a base character
// with its combining marks). Caret positions, hit testing and logical widths all read the units.
#pragma once

#include <usp10.h>

#include <string>
#include <vector>

#include "win32/gdi/realized_font.h"

namespace platform::win32::uniscribe {

struct CaretUnit {
    int start;  // first character
    int count;  // characters in the unit
    int left;   // x of the left edge, in pixels from the left end of the line
    int width;
    bool rightToLeft;  // in a right-to-left run, whose leading edges are the right ones

    int leadingEdge() const { return rightToLeft ? left + width : left; }
    int trailingEdge() const { return rightToLeft ? left : left + width; }
};

struct StringLayout {
    std::vector<CaretUnit> units;          // in logical order
    std::vector<int> unitOfCharacter;      // index into units for every character
    std::vector<SCRIPT_LOGATTR> attributes;
    int width = 0;
    int glyphCount = 0;
};

struct LayoutRequest {
    DWORD flags = 0;                       // SSA_TAB, SSA_DZWG, SSA_PASSWORD and SSA_FALLBACK shape it
    const int* characterWidths = nullptr;  // piDx: the caller's advance for every character
    const SCRIPT_TABDEF* tabs = nullptr;
};

// Lays out text (one code point per element) in a font; called under gdi::engineLock().
StringLayout layOut(gdi::RealizedFont& font, const std::wstring& text, const LayoutRequest& request);

}  // namespace platform::win32::uniscribe
