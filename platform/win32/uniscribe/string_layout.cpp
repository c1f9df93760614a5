// Shaping and caret units for the script string calls. The line is split into bidirectional
// runs, each shaped in its direction and placed in visual order; a right-to-left run's caret
// units run from its right end, and their leading edges are their right edges. Kerning and
// ligatures stay off, as Uniscribe lays out simple scripts, so a Latin line measures what
// GetTextExtentPoint32 measures. Control characters are zero-width unless
// SSA_DZWG asks for their shapes; with SSA_TAB a tab advances to the next tab stop, and with
// SSA_FALLBACK characters the font lacks are measured in the nearest installed face that has them.
#include "win32/uniscribe/string_layout.h"

#include <algorithm>

#include "win32/gdi/font_libraries.h"
#include "win32/uniscribe/bidirectional_runs.h"

namespace platform::win32::uniscribe {
namespace {

const gdi::FontLibraries& fonts() { return gdi::fontLibraries(); }

bool isControl(wchar_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

bool isWhiteSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// A character that attaches to the one before it: a caret never separates them.
bool attachesToPrevious(wchar_t c) {
    switch (fonts().hb_unicode_general_category(fonts().hb_unicode_funcs_get_default(), hb_codepoint_t(c))) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return true;
        default: return c == 0x200D;  // zero width joiner
    }
}

// The x of the first tab stop after x. Stops count from the tab origin, in device units after
// scaling by iScale / 4 when iScale is set; past the caller's stops they continue at the last
// stop's spacing (a single stop is the spacing). Without stops: every eight average characters.
int nextTabStop(int x, const SCRIPT_TABDEF* tabs, int averageWidth) {
    long long spacing = std::max(1, 8 * averageWidth);
    long long origin = 0;
    long long last = 0;
    if (tabs != nullptr && tabs->cTabStops > 0 && tabs->pTabStops != nullptr) {
        auto device = [&](long long value) {
            return std::clamp<long long>(tabs->iScale > 0 ? value * tabs->iScale / 4 : value, -(1 << 24), 1 << 24);
        };
        origin = device(tabs->iTabOrigin);
        const long long position = x + origin;
        if (tabs->cTabStops == 1) {
            spacing = std::max<long long>(1, device(tabs->pTabStops[0]));
        } else {
            long long previous = 0;
            for (int index = 0; index < std::min(tabs->cTabStops, 1024); ++index) {
                const long long stop = device(tabs->pTabStops[index]);
                if (stop > position) return int(stop - origin);
                if (stop > previous) spacing = stop - previous;
                previous = std::max(previous, stop);
            }
            last = previous;
        }
        return int(last + ((position - last) / spacing + 1) * spacing - origin);
    }
    return int((x / spacing + 1) * spacing);
}

// Shapes one run of the line in its direction and adds each glyph's advance, in whole pixels as
// the glyphs are placed, to its cluster's first character. With fallback, a character the face
// lacks (its missing-glyph shape) advances as it does in the nearest face that has it.
void addShapedWidths(gdi::RealizedFont& font, const std::wstring& text, const BidirectionalRun& run, bool fallBack,
                     std::vector<int>& widths, int& glyphCount) {
    hb_buffer_t* buffer = fonts().hb_buffer_create();
    static_assert(sizeof(wchar_t) == sizeof(uint32_t), "wide text holds one code point per element");
    fonts().hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), int(text.size()),
                        unsigned(run.start), run.length);
    fonts().hb_buffer_guess_segment_properties(buffer);
    fonts().hb_buffer_set_direction(buffer, run.rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    fonts().hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
    static const hb_feature_t features[] = {
        {HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    };
    fonts().hb_shape(font.shaper(), buffer, features, sizeof(features) / sizeof(features[0]));
    unsigned int count = 0;
    const hb_glyph_info_t* glyphs = fonts().hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = fonts().hb_buffer_get_glyph_positions(buffer, &count);
    const unsigned int last = unsigned(run.start + run.length - 1);
    for (unsigned int index = 0; index < count; ++index) {
        const unsigned int character = std::clamp<unsigned int>(glyphs[index].cluster, unsigned(run.start), last);
        gdi::RealizedFont* fallback = nullptr;
        if (fallBack && glyphs[index].codepoint == 0 && !isControl(text[character])) {
            fallback = font.fallbackFor(text[character]);
        }
        widths[character] += fallback != nullptr ? fallback->advance(text[character])
                                                 : (positions[index].x_advance + 32) >> 6;
    }
    glyphCount += int(count);
    fonts().hb_buffer_destroy(buffer);
}

}  // namespace

StringLayout layOut(gdi::RealizedFont& font, const std::wstring& text, const LayoutRequest& request) {
    StringLayout layout;
    const int length = int(text.size());
    std::wstring shaped = text;
    if (request.flags & SSA_PASSWORD) std::fill(shaped.begin(), shaped.end(), L'*');
    const std::vector<BidirectionalRun> runs = visualRuns(shaped, (request.flags & SSA_RTL) != 0);
    std::vector<int> widths(size_t(length), 0);
    std::vector<const BidirectionalRun*> runOf(size_t(length), nullptr);
    for (const BidirectionalRun& run : runs) {
        addShapedWidths(font, shaped, run, (request.flags & SSA_FALLBACK) != 0, widths, layout.glyphCount);
        for (int index = run.start; index < run.start + run.length; ++index) runOf[size_t(index)] = &run;
    }

    // Characters into caret units, in logical order: a unit starts at every character that does
    // not attach to the one before it, and at every run's start.
    layout.unitOfCharacter.resize(size_t(length));
    int logicalX = 0;
    for (int index = 0; index < length; ++index) {
        const wchar_t c = shaped[size_t(index)];
        if (index == 0 || !attachesToPrevious(c) || runOf[size_t(index)] != runOf[size_t(index) - 1]) {
            layout.units.push_back(CaretUnit{index, 0, 0, 0, runOf[size_t(index)]->rightToLeft});
        }
        CaretUnit& unit = layout.units.back();
        unit.count += 1;
        layout.unitOfCharacter[size_t(index)] = int(layout.units.size()) - 1;
        int advance = request.characterWidths != nullptr ? request.characterWidths[index] : widths[size_t(index)];
        if (isControl(c) && !(request.flags & SSA_DZWG)) advance = 0;
        if (c == L'\t' && (request.flags & SSA_TAB)) {
            advance = std::max(0, nextTabStop(logicalX, request.tabs, font.metrics().tmAveCharWidth) - logicalX);
        }
        unit.width += advance;
        logicalX += advance;
    }

    // Positions in visual order: runs from left to right, a right-to-left run's units from its
    // right end.
    int x = 0;
    for (const BidirectionalRun& run : runs) {
        const int first = layout.unitOfCharacter[size_t(run.start)];
        const int last = layout.unitOfCharacter[size_t(run.start + run.length - 1)];
        for (int step = 0; step <= last - first; ++step) {
            CaretUnit& unit = layout.units[size_t(run.rightToLeft ? last - step : first + step)];
            unit.left = x;
            x += unit.width;
        }
    }
    layout.width = x;

    // Break attributes: caret stops at units, word stops where a word begins after white space,
    // soft breaks before every word but the first.
    layout.attributes.resize(size_t(length));
    for (int index = 0; index < length; ++index) {
        SCRIPT_LOGATTR& attribute = layout.attributes[size_t(index)];
        const wchar_t c = text[size_t(index)];
        const bool white = isWhiteSpace(c);
        const bool afterWhite = index > 0 && isWhiteSpace(text[size_t(index) - 1]);
        attribute.fCharStop = layout.units[size_t(layout.unitOfCharacter[size_t(index)])].start == index;
        attribute.fWhiteSpace = white;
        attribute.fWordStop = attribute.fCharStop && !white && (index == 0 || afterWhite);
        attribute.fSoftBreak = attribute.fCharStop && !white && afterWhite;
    }
    return layout;
}

}  // namespace platform::win32::uniscribe
