// A logical font made real: the face fontconfig matches for a LOGFONTW, opened with FreeType at
// the pixel size GDI's height rules give, with its metrics in pixels as GetTextMetrics reports
// them and the advance of every character, hinted as the glyphs are drawn.
#pragma once

#include <windows.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;
struct hb_font_t;

namespace platform::win32::gdi {

class RealizedFont {
public:
    // The realization of a logical font, shared by every font object of the same description;
    // null only when no font at all is installed.
    static std::shared_ptr<RealizedFont> of(const LOGFONTW& logFont);
    ~RealizedFont();
    RealizedFont(const RealizedFont&) = delete;
    RealizedFont& operator=(const RealizedFont&) = delete;

    const TEXTMETRICW& metrics() const { return metrics_; }
    // The family name of the face that was matched, as GetTextFace answers it.
    const std::wstring& faceName() const { return faceName_; }
    // The advance width in pixels of a character; a character the face lacks advances as its
    // missing-glyph shape does.
    int advance(wchar_t character);
    bool hasCharacter(wchar_t character) const;
    // The font of the same description in the nearest installed family that has a character
    // this face lacks, or null; what Uniscribe's SSA_FALLBACK measures such characters in.
    RealizedFont* fallbackFor(wchar_t character);

    // The face and its HarfBuzz font, for shaping; used under engineLock().
    FT_FaceRec_* face() const { return face_; }
    hb_font_t* shaper() const { return shaper_; }

private:
    RealizedFont() = default;
    bool open(const LOGFONTW& logFont);

    FT_FaceRec_* face_ = nullptr;
    hb_font_t* shaper_ = nullptr;
    TEXTMETRICW metrics_{};
    std::wstring faceName_;
    LOGFONTW logFont_{};
    std::unordered_map<wchar_t, int> advances_;
    std::vector<std::shared_ptr<RealizedFont>> fallbacks_;
    std::unordered_map<wchar_t, RealizedFont*> fallbackOf_;
};

// FreeType's library and faces are not thread-safe: every use of a realized font holds this.
std::recursive_mutex& engineLock();

// The load flags every measurement uses: hinted outlines at the font's pixel size, as GDI draws.
int glyphLoadFlags();

}  // namespace platform::win32::gdi
