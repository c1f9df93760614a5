// DejaVu Sans read directly with FreeType, for the numbers GDI's rules give at a pixel size.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <string>

namespace gdi_test {

inline const char* dejaVuSansPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

class FontReference {
public:
    explicit FontReference(const char* path) {
        FT_Init_FreeType(&library_);
        FT_New_Face(library_, path, 0, &face_);
    }
    ~FontReference() {
        if (face_ != nullptr) FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    FontReference(const FontReference&) = delete;
    FontReference& operator=(const FontReference&) = delete;

    bool opened() const { return face_ != nullptr; }
    long unitsPerEm() const { return face_->units_per_EM; }
    const TT_OS2& os2() const { return *static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2)); }

    // The hinted advance of a character at a size of so many pixels per em, in whole pixels.
    int advance(wchar_t character, int pixelsPerEm) {
        FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixelsPerEm));
        FT_Load_Char(face_, FT_ULong(character), FT_LOAD_DEFAULT);
        return int((face_->glyph->advance.x + 32) >> 6);
    }
    int width(const std::wstring& text, int pixelsPerEm) {
        int sum = 0;
        for (wchar_t character : text) sum += advance(character, pixelsPerEm);
        return sum;
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

}  // namespace gdi_test
