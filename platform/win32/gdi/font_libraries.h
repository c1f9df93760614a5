// FreeType, fontconfig and HarfBuzz, opened with dlopen when a program first measures text, so
// programs that never do load none of them (nor the libraries they bring). Their headers give the
// types and names; every call goes through the table.
#pragma once

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb.h>

namespace platform::win32::gdi {

#define TESSERA_FREETYPE_FUNCTIONS(X) \
    X(FT_Init_FreeType)               \
    X(FT_New_Face)                    \
    X(FT_Done_Face)                   \
    X(FT_Set_Pixel_Sizes)             \
    X(FT_Load_Char)                   \
    X(FT_Get_Sfnt_Table)              \
    X(FT_Get_Char_Index)

#define TESSERA_FONTCONFIG_FUNCTIONS(X) \
    X(FcPatternCreate)                  \
    X(FcPatternAddString)               \
    X(FcPatternAddInteger)              \
    X(FcPatternAddBool)                 \
    X(FcConfigSubstitute)               \
    X(FcDefaultSubstitute)              \
    X(FcFontMatch)                      \
    X(FcFontSort)                       \
    X(FcFontSetDestroy)                 \
    X(FcPatternDestroy)                 \
    X(FcPatternGetString)               \
    X(FcPatternGetInteger)              \
    X(FcPatternGetCharSet)              \
    X(FcCharSetHasChar)                 \
    X(FcWeightFromOpenType)

#define TESSERA_HARFBUZZ_FUNCTIONS(X)      \
    X(hb_ft_font_create_referenced)        \
    X(hb_ft_font_set_load_flags)           \
    X(hb_font_destroy)                     \
    X(hb_buffer_create)                    \
    X(hb_buffer_destroy)                   \
    X(hb_buffer_add_utf32)                 \
    X(hb_buffer_guess_segment_properties)  \
    X(hb_buffer_set_direction)             \
    X(hb_buffer_set_cluster_level)         \
    X(hb_buffer_get_glyph_infos)           \
    X(hb_buffer_get_glyph_positions)       \
    X(hb_shape)                            \
    X(hb_unicode_funcs_get_default)        \
    X(hb_unicode_general_category)         \
    X(hb_unicode_script)                   \
    X(hb_script_get_horizontal_direction)

struct FontLibraries {
#define TESSERA_FONT_FUNCTION_POINTER(name) decltype(&::name) name = nullptr;
    TESSERA_FREETYPE_FUNCTIONS(TESSERA_FONT_FUNCTION_POINTER)
    TESSERA_FONTCONFIG_FUNCTIONS(TESSERA_FONT_FUNCTION_POINTER)
    TESSERA_HARFBUZZ_FUNCTIONS(TESSERA_FONT_FUNCTION_POINTER)
#undef TESSERA_FONT_FUNCTION_POINTER
    // Every library opened and every function found.
    bool loaded = false;
};

// The libraries, opened on the first call; without them no font realizes.
const FontLibraries& fontLibraries();

}  // namespace platform::win32::gdi
