// Fonts made real through fontconfig (matching) and FreeType (metrics, advances). GDI's rules:
// a positive lfHeight is the cell height (the font's Windows ascent plus descent), a negative one
// the character height (the em square), zero a default; the em square in pixels is the size the
// glyphs are hinted at, and the cell minus the em is the internal leading.
#include "win32/gdi/realized_font.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "common/wide_string.h"
#include "win32/gdi/font_libraries.h"

namespace platform::win32::gdi {
namespace {

const FontLibraries& fonts() { return fontLibraries(); }

// The cell height of a font asked for with height 0: the system font's.
constexpr long defaultCellHeight = 16;
// How many characters' advances (and fallback faces) a realized font keeps.
constexpr size_t advanceCacheLimit = 65536;
// FreeType sizes are 16-bit pixel counts; GDI heights beyond this are clamped to it.
constexpr long largestHeight = 16384;

FT_Library library() {
    static FT_Library made = [] {
        FT_Library instance = nullptr;
        if (!fonts().loaded) return FT_Library{};
        return fonts().FT_Init_FreeType(&instance) == 0 ? instance : nullptr;
    }();
    return made;
}

std::string faceNameOf(const LOGFONTW& logFont) {
    const WCHAR* end = std::find(logFont.lfFaceName, logFont.lfFaceName + LF_FACESIZE, L'\0');
    return utf8FromWide(std::wstring(logFont.lfFaceName, end).c_str());
}

// The generic family fontconfig falls back on: what lfPitchAndFamily names, else sans-serif.
const char* genericFamilyOf(const LOGFONTW& logFont) {
    if ((logFont.lfPitchAndFamily & 0x3) == FIXED_PITCH) return "monospace";
    switch (logFont.lfPitchAndFamily & 0xF0) {
        case FF_ROMAN: return "serif";
        case FF_MODERN: return "monospace";
        case FF_SCRIPT: return "cursive";
        case FF_DECORATIVE: return "fantasy";
        default: return "sans-serif";
    }
}

struct MatchedFile {
    std::string path;
    int index = 0;
    std::string family;
};

// The fontconfig pattern a logical font asks for, substituted as fontconfig's rules say.
FcPattern* patternFor(const LOGFONTW& logFont) {
    FcPattern* pattern = fonts().FcPatternCreate();
    const std::string face = faceNameOf(logFont);
    if (!face.empty()) fonts().FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    fonts().FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(genericFamilyOf(logFont)));
    const int weight = logFont.lfWeight <= 0 ? FW_NORMAL : std::min<LONG>(logFont.lfWeight, 1000);
    fonts().FcPatternAddInteger(pattern, FC_WEIGHT, fonts().FcWeightFromOpenType(weight));
    fonts().FcPatternAddInteger(pattern, FC_SLANT, logFont.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if ((logFont.lfPitchAndFamily & 0x3) == FIXED_PITCH) fonts().FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
    fonts().FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    fonts().FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    fonts().FcDefaultSubstitute(pattern);
    return pattern;
}

bool readMatch(FcPattern* match, MatchedFile& matched) {
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    if (fonts().FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) return false;
    matched.path = reinterpret_cast<const char*>(file);
    if (fonts().FcPatternGetInteger(match, FC_INDEX, 0, &matched.index) != FcResultMatch) matched.index = 0;
    if (fonts().FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
        matched.family = reinterpret_cast<const char*>(family);
    }
    return true;
}

bool matchFile(const LOGFONTW& logFont, MatchedFile& matched) {
    FcPattern* pattern = patternFor(logFont);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fonts().FcFontMatch(nullptr, pattern, &result);
    fonts().FcPatternDestroy(pattern);
    if (match == nullptr) return false;
    const bool found = readMatch(match, matched);
    fonts().FcPatternDestroy(match);
    return found;
}

// The family of the installed face nearest to the logical font that has the character, in
// fontconfig's order of preference; empty when none has it.
std::string familyWithCharacter(const LOGFONTW& logFont, wchar_t character) {
    FcPattern* pattern = patternFor(logFont);
    FcResult result = FcResultNoMatch;
    FcFontSet* candidates = fonts().FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    fonts().FcPatternDestroy(pattern);
    std::string family;
    for (int index = 0; candidates != nullptr && index < candidates->nfont && family.empty(); ++index) {
        FcCharSet* characters = nullptr;
        FcChar8* name = nullptr;
        if (fonts().FcPatternGetCharSet(candidates->fonts[index], FC_CHARSET, 0, &characters) == FcResultMatch &&
            fonts().FcCharSetHasChar(characters, FcChar32(character)) &&
            fonts().FcPatternGetString(candidates->fonts[index], FC_FAMILY, 0, &name) == FcResultMatch) {
            family = reinterpret_cast<const char*>(name);
        }
    }
    if (candidates != nullptr) fonts().FcFontSetDestroy(candidates);
    return family;
}

// The face's vertical design metrics in font units: Windows' ascent and descent from the OS/2
// table where the face has one, else the horizontal header's.
struct DesignMetrics {
    long ascent = 0;
    long descent = 0;
    long lineGap = 0;
    long averageWidth = 0;
    int weight = FW_NORMAL;
    WCHAR firstChar = 0x20;
    WCHAR lastChar = 0xFFFC;
    WCHAR defaultChar = 0;
    WCHAR breakChar = 0x20;
    BYTE family = FF_DONTCARE;
};

DesignMetrics designMetricsOf(FT_Face face) {
    DesignMetrics design;
    const auto* os2 = static_cast<const TT_OS2*>(fonts().FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* horizontal = static_cast<const TT_HoriHeader*>(fonts().FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    const long headerAscent = horizontal != nullptr ? horizontal->Ascender : face->ascender;
    const long headerDescent = horizontal != nullptr ? -horizontal->Descender : -face->descender;
    const long headerGap = horizontal != nullptr ? horizontal->Line_Gap : face->height - headerAscent - headerDescent;
    if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        design.ascent = os2->usWinAscent;
        design.descent = os2->usWinDescent;
        design.averageWidth = os2->xAvgCharWidth;
        design.weight = os2->usWeightClass;
        design.firstChar = os2->usFirstCharIndex;
        design.lastChar = os2->usLastCharIndex;
        if (os2->version >= 2) {
            design.defaultChar = os2->usDefaultChar;
            design.breakChar = os2->usBreakChar;
        }
        // Panose's serif style: 11 to 13 are the sans-serif styles.
        if (FT_IS_FIXED_WIDTH(face)) {
            design.family = FF_MODERN;
        } else if (os2->panose[1] >= 11 && os2->panose[1] <= 13) {
            design.family = FF_SWISS;
        } else if (os2->panose[1] >= 2) {
            design.family = FF_ROMAN;
        }
    } else {
        design.ascent = headerAscent;
        design.descent = headerDescent;
        design.weight = (face->style_flags & FT_STYLE_FLAG_BOLD) ? FW_BOLD : FW_NORMAL;
    }
    // Windows' external leading: the line gap less what the Windows metrics already add to the
    // header's ascent and descent.
    design.lineGap = std::max(0L, headerGap - ((design.ascent + design.descent) - (headerAscent + headerDescent)));
    return design;
}

long rounded(double value) { return std::lround(value); }

}  // namespace

std::recursive_mutex& engineLock() {
    static std::recursive_mutex lock;
    return lock;
}

int glyphLoadFlags() { return FT_LOAD_DEFAULT; }

RealizedFont::~RealizedFont() {
    std::lock_guard<std::recursive_mutex> guard(engineLock());
    if (shaper_ != nullptr) fonts().hb_font_destroy(shaper_);
    if (face_ != nullptr) fonts().FT_Done_Face(face_);
}

bool RealizedFont::open(const LOGFONTW& logFont) {
    logFont_ = logFont;
    MatchedFile matched;
    if (library() == nullptr || !matchFile(logFont, matched)) return false;
    if (fonts().FT_New_Face(library(), matched.path.c_str(), matched.index, &face_) != 0) {
        face_ = nullptr;
        return false;
    }
    if (!FT_IS_SCALABLE(face_) || face_->units_per_EM == 0) return false;
    const DesignMetrics design = designMetricsOf(face_);
    const double em = face_->units_per_EM;
    // A face whose vertical metrics add up to nothing is sized by its em square.
    const long cell = design.ascent + design.descent > 0 ? design.ascent + design.descent : face_->units_per_EM;
    const long height = std::min(std::labs(logFont.lfHeight), largestHeight);
    double scale = 0;
    if (logFont.lfHeight > 0) {
        scale = double(height) / cell;
    } else if (logFont.lfHeight < 0) {
        scale = double(height) / em;
    } else {
        scale = double(defaultCellHeight) / cell;
    }
    const long pixelsPerEm = std::max(1L, rounded(em * scale));
    // A width asks for that average character width; the glyphs are stretched to it.
    double horizontalScale = scale;
    const long width = std::min(std::labs(logFont.lfWidth), largestHeight);
    if (width != 0 && design.averageWidth > 0) horizontalScale = double(width) / design.averageWidth;
    const long horizontalPixelsPerEm = std::max(1L, rounded(em * horizontalScale));
    if (fonts().FT_Set_Pixel_Sizes(face_, FT_UInt(horizontalPixelsPerEm), FT_UInt(pixelsPerEm)) != 0) return false;

    TEXTMETRICW& m = metrics_;
    m.tmHeight = rounded(cell * scale);
    m.tmAscent = rounded(design.ascent * scale);
    m.tmDescent = m.tmHeight - m.tmAscent;
    m.tmInternalLeading = std::max(0L, m.tmHeight - pixelsPerEm);
    m.tmExternalLeading = rounded(design.lineGap * scale);
    m.tmMaxCharWidth = rounded((face_->bbox.xMax - face_->bbox.xMin) * horizontalScale);
    m.tmWeight = design.weight;
    m.tmOverhang = 0;
    m.tmDigitizedAspectX = 96;
    m.tmDigitizedAspectY = 96;
    m.tmFirstChar = design.firstChar;
    m.tmLastChar = design.lastChar;
    m.tmDefaultChar = design.defaultChar;
    m.tmBreakChar = design.breakChar;
    m.tmItalic = logFont.lfItalic ? 0xFF : 0;
    m.tmUnderlined = logFont.lfUnderline ? 0xFF : 0;
    m.tmStruckOut = logFont.lfStrikeOut ? 0xFF : 0;
    // TMPF_FIXED_PITCH set means variable pitch; every face served here is an outline font.
    m.tmPitchAndFamily = BYTE(TMPF_VECTOR | TMPF_TRUETYPE | (FT_IS_FIXED_WIDTH(face_) ? 0 : TMPF_FIXED_PITCH) |
                              design.family);
    m.tmCharSet = logFont.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : logFont.lfCharSet;
    faceName_ = wideFromUtf8(matched.family.c_str());

    shaper_ = fonts().hb_ft_font_create_referenced(face_);
    fonts().hb_ft_font_set_load_flags(shaper_, glyphLoadFlags());
    m.tmAveCharWidth = design.averageWidth > 0 ? rounded(design.averageWidth * horizontalScale) : advance(L'x');
    return true;
}

int RealizedFont::advance(wchar_t character) {
    const auto known = advances_.find(character);
    if (known != advances_.end()) return known->second;
    int pixels = 0;
    if (fonts().FT_Load_Char(face_, FT_ULong(character), glyphLoadFlags()) == 0) {
        pixels = int((face_->glyph->advance.x + 32) >> 6);
    }
    // The cache holds at most a plane's worth of characters, whatever a program measures.
    if (advances_.size() < advanceCacheLimit) advances_.emplace(character, pixels);
    return pixels;
}

bool RealizedFont::hasCharacter(wchar_t character) const {
    return fonts().FT_Get_Char_Index(face_, FT_ULong(character)) != 0;
}

RealizedFont* RealizedFont::fallbackFor(wchar_t character) {
    const auto known = fallbackOf_.find(character);
    if (known != fallbackOf_.end()) return known->second;
    RealizedFont* fallback = nullptr;
    const std::wstring family = wideFromUtf8(familyWithCharacter(logFont_, character).c_str());
    if (!family.empty() && family != faceName_ && family.size() < LF_FACESIZE) {
        auto existing = std::find_if(fallbacks_.begin(), fallbacks_.end(),
                                     [&](const auto& font) { return font->faceName() == family; });
        if (existing == fallbacks_.end()) {
            LOGFONTW description = logFont_;
            std::fill(std::begin(description.lfFaceName), std::end(description.lfFaceName), L'\0');
            std::copy(family.begin(), family.end(), description.lfFaceName);
            // A realization of its own, not the shared one: a fallback never falls back itself,
            // so fonts cannot come to hold each other.
            std::shared_ptr<RealizedFont> realized(new RealizedFont);
            if (realized->open(description)) existing = fallbacks_.insert(fallbacks_.end(), realized);
        }
        if (existing != fallbacks_.end() && (*existing)->hasCharacter(character)) fallback = existing->get();
    }
    if (fallbackOf_.size() < advanceCacheLimit) fallbackOf_.emplace(character, fallback);
    return fallback;
}

std::shared_ptr<RealizedFont> RealizedFont::of(const LOGFONTW& logFont) {
    // Realizations are shared while any font object of the same description holds one.
    using Key = std::tuple<LONG, LONG, LONG, BYTE, BYTE, BYTE, BYTE, BYTE, std::wstring>;
    static std::map<Key, std::weak_ptr<RealizedFont>> realized;
    const WCHAR* end = std::find(logFont.lfFaceName, logFont.lfFaceName + LF_FACESIZE, L'\0');
    Key key{logFont.lfHeight,    logFont.lfWidth,     logFont.lfWeight,         logFont.lfItalic,
            logFont.lfUnderline, logFont.lfStrikeOut, logFont.lfPitchAndFamily, logFont.lfCharSet,
            std::wstring(logFont.lfFaceName, end)};

    std::lock_guard<std::recursive_mutex> guard(engineLock());
    for (auto entry = realized.begin(); entry != realized.end();) {
        entry = entry->second.expired() ? realized.erase(entry) : std::next(entry);
    }
    if (auto shared = realized[key].lock()) return shared;
    std::shared_ptr<RealizedFont> made(new RealizedFont);
    if (!made->open(logFont)) {
        realized.erase(key);
        return nullptr;
    }
    realized[key] = made;
    return made;
}

}  // namespace platform::win32::gdi
