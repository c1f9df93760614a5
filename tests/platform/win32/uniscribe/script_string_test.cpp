// Script string analysis in DejaVu Sans: caret positions are the advances GDI measures for the
// same font, hit testing inverts them, clusters keep marks with their base, and the flags and
// invalid arguments answer as documented.
#include <usp10.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A memory DC with DejaVu Sans at 16 pixels per em selected.
class ScriptString : public ::testing::Test {
protected:
    void SetUp() override {
        dc = CreateCompatibleDC(nullptr);
        font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"DejaVu Sans");
        previous = SelectObject(dc, font);
    }
    void TearDown() override {
        SelectObject(dc, previous);
        DeleteObject(font);
        DeleteDC(dc);
    }

    // Analyses text as DXUT's edit box does: the terminating null included, a glyph buffer of
    // one and a half times the length plus 16.
    SCRIPT_STRING_ANALYSIS analyse(const std::wstring& text, DWORD flags = SSA_BREAK | SSA_GLYPHS | SSA_FALLBACK,
                                   HDC context = nullptr, int width = 0, const int* widths = nullptr,
                                   SCRIPT_TABDEF* tabs = nullptr) {
        SCRIPT_CONTROL control{};
        SCRIPT_STATE state{};
        SCRIPT_STRING_ANALYSIS analysis = nullptr;
        const int length = int(text.size()) + 1;
        EXPECT_EQ(ScriptStringAnalyse(context != nullptr ? context : dc, text.c_str(), length, length * 3 / 2 + 16,
                                      -1, flags, width, &control, &state, widths, tabs, nullptr, &analysis),
                  S_OK);
        return analysis;
    }

    int extent(const std::wstring& text) {
        SIZE size{};
        EXPECT_TRUE(GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size));
        return size.cx;
    }

    static int caretX(SCRIPT_STRING_ANALYSIS analysis, int position, BOOL trailing) {
        int x = -1;
        EXPECT_EQ(ScriptStringCPtoX(analysis, position, trailing, &x), S_OK);
        return x;
    }

    HDC dc = nullptr;
    HFONT font = nullptr;
    HGDIOBJ previous = nullptr;
};

TEST_F(ScriptString, CaretPositionsAreTheFontsAdvances) {
    for (const std::wstring text : {L"Caret test", L"WAVE to iiii", L"x"}) {
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        SCRIPT_STRING_ANALYSIS analysis = analyse(text);
        for (int position = 0; position < int(text.size()); ++position) {
            EXPECT_EQ(caretX(analysis, position, FALSE), extent(text.substr(0, size_t(position))));
            EXPECT_EQ(caretX(analysis, position, TRUE), extent(text.substr(0, size_t(position) + 1)));
        }
        // The analysed terminator has no width.
        EXPECT_EQ(caretX(analysis, int(text.size()), FALSE), extent(text));
        EXPECT_EQ(caretX(analysis, int(text.size()), TRUE), extent(text));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        ASSERT_NE(ScriptString_pSize(analysis), nullptr);
        EXPECT_EQ(ScriptString_pSize(analysis)->cx, extent(text));
        EXPECT_EQ(ScriptString_pSize(analysis)->cy, metrics.tmHeight);
        ASSERT_NE(ScriptString_pcOutChars(analysis), nullptr);
        EXPECT_EQ(*ScriptString_pcOutChars(analysis), int(text.size()) + 1);
        EXPECT_EQ(ScriptStringFree(&analysis), S_OK);
        EXPECT_EQ(analysis, nullptr);
    }
}

TEST_F(ScriptString, HitTestingInvertsCaretPositions) {
    const std::wstring text = L"Round trip";
    SCRIPT_STRING_ANALYSIS analysis = analyse(text);
    for (int position = 0; position < int(text.size()); ++position) {
        SCOPED_TRACE(position);
        const int leading = caretX(analysis, position, FALSE);
        const int trailing = caretX(analysis, position, TRUE);
        int character = -2, edge = -2;
        ASSERT_EQ(ScriptStringXtoCP(analysis, leading, &character, &edge), S_OK);
        EXPECT_EQ(character, position);
        EXPECT_EQ(edge, 0);
        ASSERT_EQ(ScriptStringXtoCP(analysis, trailing - 1, &character, &edge), S_OK);
        EXPECT_EQ(character, position);
        EXPECT_EQ(edge, 1);
        EXPECT_EQ(character + edge, position + 1);  // the caret goes after the character
    }
    // Before the line: the trailing edge of the character before it; after it: the leading edge
    // of the character after the analysed length.
    int character = 0, edge = 0;
    ASSERT_EQ(ScriptStringXtoCP(analysis, -5, &character, &edge), S_OK);
    EXPECT_EQ(character, -1);
    EXPECT_EQ(edge, 1);
    ASSERT_EQ(ScriptStringXtoCP(analysis, extent(text) + 3, &character, &edge), S_OK);
    EXPECT_EQ(character, int(text.size()) + 1);
    EXPECT_EQ(edge, 0);
    ScriptStringFree(&analysis);
}

TEST_F(ScriptString, RightToLeftRunsAreMirrored) {
    // Hebrew alef, bet, gimel between two Latin words: the Hebrew run shows right to left.
    const std::wstring text = L"ab \u05D0\u05D1\u05D2 cd";
    SCRIPT_STRING_ANALYSIS analysis = analyse(text);
    const int runLeft = extent(L"ab ");
    const int runWidth = extent(L"\u05D0\u05D1\u05D2");
    const int alef = extent(L"\u05D0");
    const int gimel = extent(L"\u05D2");
    for (int position = 0; position < 3; ++position) {
        EXPECT_EQ(caretX(analysis, position, FALSE), extent(text.substr(0, size_t(position))));
    }
    // The run's first character is at its right end; leading edges are right edges.
    EXPECT_EQ(caretX(analysis, 3, FALSE), runLeft + runWidth);
    EXPECT_EQ(caretX(analysis, 3, TRUE), runLeft + runWidth - alef);
    EXPECT_EQ(caretX(analysis, 5, FALSE), runLeft + gimel);
    EXPECT_EQ(caretX(analysis, 5, TRUE), runLeft);
    EXPECT_EQ(caretX(analysis, 6, FALSE), runLeft + runWidth);
    EXPECT_EQ(caretX(analysis, 8, TRUE), ScriptString_pSize(analysis)->cx);
    int character = -2, edge = -2;
    ASSERT_EQ(ScriptStringXtoCP(analysis, runLeft + runWidth - 1, &character, &edge), S_OK);
    EXPECT_EQ(character, 3);
    EXPECT_EQ(edge, 0);  // the right half of alef is its leading half
    ASSERT_EQ(ScriptStringXtoCP(analysis, runLeft, &character, &edge), S_OK);
    EXPECT_EQ(character, 5);
    EXPECT_EQ(edge, 1);  // the left half of gimel is its trailing half
    ScriptStringFree(&analysis);
}

TEST_F(ScriptString, RightToLeftParagraphsBeginAtTheRight) {
    const std::wstring text = L"\u05D0\u05D1";
    SCRIPT_STRING_ANALYSIS analysis = analyse(text, SSA_GLYPHS | SSA_BREAK | SSA_RTL);
    const int width = ScriptString_pSize(analysis)->cx;
    EXPECT_EQ(width, extent(text));
    EXPECT_EQ(caretX(analysis, 0, FALSE), width);
    EXPECT_EQ(caretX(analysis, 1, TRUE), width - extent(text));
    int character = 0, edge = 0;
    ASSERT_EQ(ScriptStringXtoCP(analysis, width + 5, &character, &edge), S_OK);
    EXPECT_EQ(character, -1);
    EXPECT_EQ(edge, 1);
    ASSERT_EQ(ScriptStringXtoCP(analysis, -3, &character, &edge), S_OK);
    EXPECT_EQ(character, int(text.size()) + 1);
    EXPECT_EQ(edge, 0);
    ScriptStringFree(&analysis);
}

TEST_F(ScriptString, CombiningMarksStayWithTheirBase) {
    const std::wstring text = L"e\u0301x";  // e, combining acute, x
    SCRIPT_STRING_ANALYSIS analysis = analyse(text);
    EXPECT_EQ(caretX(analysis, 1, FALSE), 0);
    EXPECT_EQ(caretX(analysis, 0, TRUE), caretX(analysis, 1, TRUE));
    EXPECT_EQ(caretX(analysis, 2, FALSE), caretX(analysis, 0, TRUE));
    int character = -2, edge = -2;
    ASSERT_EQ(ScriptStringXtoCP(analysis, caretX(analysis, 0, TRUE) - 1, &character, &edge), S_OK);
    EXPECT_EQ(character, 0);
    EXPECT_EQ(edge, 2);  // the next caret stop is two characters on
    const SCRIPT_LOGATTR* attributes = ScriptString_pLogAttr(analysis);
    ASSERT_NE(attributes, nullptr);
    EXPECT_TRUE(attributes[0].fCharStop);
    EXPECT_FALSE(attributes[1].fCharStop);
    EXPECT_TRUE(attributes[2].fCharStop);
    int widths[4] = {};
    ASSERT_EQ(ScriptStringGetLogicalWidths(analysis, widths), S_OK);
    EXPECT_EQ(widths[0] + widths[1], caretX(analysis, 0, TRUE));
    ScriptStringFree(&analysis);
}

TEST_F(ScriptString, BreakAttributesMarkWordsAndWhiteSpace) {
    const std::wstring text = L"hello  world";
    SCRIPT_STRING_ANALYSIS analysis = analyse(text);
    const SCRIPT_LOGATTR* attributes = ScriptString_pLogAttr(analysis);
    ASSERT_NE(attributes, nullptr);
    for (int position = 0; position < int(text.size()); ++position) {
        SCOPED_TRACE(position);
        EXPECT_EQ(bool(attributes[position].fWordStop), position == 0 || position == 7);
        EXPECT_EQ(bool(attributes[position].fSoftBreak), position == 7);
        EXPECT_EQ(bool(attributes[position].fWhiteSpace), position == 5 || position == 6);
        EXPECT_TRUE(attributes[position].fCharStop);
    }
    ScriptStringFree(&analysis);
    // Without SSA_BREAK there are no break attributes.
    analysis = analyse(text, SSA_GLYPHS);
    EXPECT_EQ(ScriptString_pLogAttr(analysis), nullptr);
    ScriptStringFree(&analysis);
}

TEST_F(ScriptString, FlagsChangeTheLayout) {
    const std::wstring text = L"pass\tword";
    SCRIPT_STRING_ANALYSIS analysis = analyse(text, SSA_GLYPHS | SSA_PASSWORD);
    // Every analysed character shows as the password character, the terminator included.
    EXPECT_EQ(ScriptString_pSize(analysis)->cx, int(text.size() + 1) * extent(L"*"));
    ScriptStringFree(&analysis);

    // Without SSA_TAB a tab is a zero-width control character; with it, it reaches a tab stop:
    // by default every eight average character widths, else the caller's stops.
    analysis = analyse(text, SSA_GLYPHS);
    EXPECT_EQ(caretX(analysis, 5, FALSE), extent(L"pass"));
    ScriptStringFree(&analysis);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    analysis = analyse(text, SSA_GLYPHS | SSA_TAB);
    EXPECT_EQ(caretX(analysis, 5, FALSE), 8 * metrics.tmAveCharWidth);
    ScriptStringFree(&analysis);
    int stops[] = {50, 70};
    SCRIPT_TABDEF tabs{2, 0, stops, 0};
    analysis = analyse(text, SSA_GLYPHS | SSA_TAB, nullptr, 0, nullptr, &tabs);
    EXPECT_EQ(caretX(analysis, 5, FALSE), 50);
    ScriptStringFree(&analysis);
    const std::wstring tabs2 = L"\t\t\tx";
    analysis = analyse(tabs2, SSA_GLYPHS | SSA_TAB, nullptr, 0, nullptr, &tabs);
    EXPECT_EQ(caretX(analysis, 1, FALSE), 50);
    EXPECT_EQ(caretX(analysis, 2, FALSE), 70);
    EXPECT_EQ(caretX(analysis, 3, FALSE), 90);  // past the stops, at the last spacing
    ScriptStringFree(&analysis);

    // Stops that lie behind the caret never move it back.
    int farStops[] = {-5, -3};
    SCRIPT_TABDEF hostile{2, 0, farStops, -1000000};
    analysis = analyse(tabs2, SSA_GLYPHS | SSA_TAB, nullptr, 0, nullptr, &hostile);
    for (int position = 0; position < int(tabs2.size()); ++position) {
        EXPECT_LE(caretX(analysis, position, FALSE), caretX(analysis, position, TRUE)) << position;
    }
    ScriptStringFree(&analysis);

    // SSA_CLIP keeps what fits in the requested width.
    const std::wstring clipped = L"clip here";
    analysis = analyse(clipped, SSA_GLYPHS | SSA_CLIP, nullptr, extent(L"clip") + 1);
    EXPECT_EQ(*ScriptString_pcOutChars(analysis), 4);
    EXPECT_EQ(ScriptString_pSize(analysis)->cx, extent(L"clip"));
    ScriptStringFree(&analysis);

    // The caller's advances replace the font's.
    const int widths[] = {10, 20, 30, 0};
    analysis = analyse(L"abc", SSA_GLYPHS, nullptr, 0, widths);
    EXPECT_EQ(caretX(analysis, 1, FALSE), 10);
    EXPECT_EQ(caretX(analysis, 2, FALSE), 30);
    EXPECT_EQ(caretX(analysis, 2, TRUE), 60);
    ScriptStringFree(&analysis);
}

TEST_F(ScriptString, FallbackMeasuresMissingCharactersInAFaceThatHasThem) {
    // Mathematical bold A: in DejaVu Serif and DejaVu Math TeX Gyre, not in DejaVu Sans.
    const std::wstring text = L"A\U0001D400B";
    auto widthIn = [](const wchar_t* face, const std::wstring& characters) {
        HDC other = CreateCompatibleDC(nullptr);
        HFONT font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
        HGDIOBJ previous = SelectObject(other, font);
        SIZE size{};
        GetTextExtentPoint32W(other, characters.c_str(), int(characters.size()), &size);
        SelectObject(other, previous);
        DeleteObject(font);
        DeleteDC(other);
        return int(size.cx);
    };
    const std::wstring missing = text.substr(1, 1);
    const int missingGlyph = extent(missing);
    SCRIPT_STRING_ANALYSIS plain = analyse(text, SSA_GLYPHS);
    EXPECT_EQ(caretX(plain, 1, TRUE) - caretX(plain, 1, FALSE), missingGlyph);
    SCRIPT_STRING_ANALYSIS fallen = analyse(text, SSA_GLYPHS | SSA_FALLBACK);
    const int fallbackWidth = caretX(fallen, 1, TRUE) - caretX(fallen, 1, FALSE);
    EXPECT_NE(fallbackWidth, missingGlyph);
    EXPECT_TRUE(fallbackWidth == widthIn(L"DejaVu Serif", missing) ||
                fallbackWidth == widthIn(L"DejaVu Math TeX Gyre", missing))
        << fallbackWidth;
    // The characters the face has keep its advances.
    EXPECT_EQ(caretX(fallen, 0, TRUE), extent(L"A"));
    EXPECT_EQ(caretX(fallen, 2, TRUE) - caretX(fallen, 2, FALSE), extent(L"B"));
    ScriptStringFree(&plain);
    ScriptStringFree(&fallen);
}

TEST_F(ScriptString, NullDeviceContextMeasuresInTheSystemFont) {
    const std::wstring text = L"system font";
    HDC screen = GetDC(nullptr);
    SCRIPT_STRING_ANALYSIS inScreen = analyse(text, SSA_GLYPHS, screen);
    SCRIPT_CONTROL control{};
    SCRIPT_STATE state{};
    SCRIPT_STRING_ANALYSIS withoutDc = nullptr;
    ASSERT_EQ(ScriptStringAnalyse(nullptr, text.c_str(), int(text.size()), 64, -1, SSA_GLYPHS, 0, &control, &state,
                                  nullptr, nullptr, nullptr, &withoutDc),
              S_OK);
    SIZE size{};
    GetTextExtentPoint32W(screen, text.c_str(), int(text.size()), &size);
    EXPECT_EQ(ScriptString_pSize(withoutDc)->cx, size.cx);
    EXPECT_EQ(ScriptString_pSize(inScreen)->cx, size.cx);
    ScriptStringFree(&inScreen);
    ScriptStringFree(&withoutDc);
    ReleaseDC(nullptr, screen);
}

TEST_F(ScriptString, InvalidArgumentsAreRefused) {
    const std::wstring text = L"abc";
    SCRIPT_STRING_ANALYSIS analysis = reinterpret_cast<SCRIPT_STRING_ANALYSIS>(1);
    EXPECT_EQ(ScriptStringAnalyse(dc, text.c_str(), 0, 16, -1, SSA_GLYPHS, 0, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, &analysis),
              E_INVALIDARG);
    EXPECT_EQ(analysis, nullptr);
    EXPECT_EQ(ScriptStringAnalyse(dc, nullptr, 3, 16, -1, SSA_GLYPHS, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  &analysis),
              E_INVALIDARG);
    EXPECT_EQ(ScriptStringAnalyse(dc, text.c_str(), 3, 16, -1, SSA_GLYPHS, 0, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr),
              E_INVALIDARG);
    EXPECT_EQ(ScriptStringAnalyse(reinterpret_cast<HDC>(font), text.c_str(), 3, 16, -1, SSA_GLYPHS, 0, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, &analysis),
              E_INVALIDARG);
    // A glyph buffer too small for the line.
    EXPECT_EQ(ScriptStringAnalyse(dc, text.c_str(), 3, 2, -1, SSA_GLYPHS, 0, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, &analysis),
              E_OUTOFMEMORY);
    EXPECT_EQ(analysis, nullptr);

    analysis = analyse(text);  // four characters with the terminator
    int x = 0, character = 0, edge = 0;
    for (int position : {-1, 4, 1000}) {
        EXPECT_EQ(ScriptStringCPtoX(analysis, position, FALSE, &x), E_INVALIDARG) << position;
    }
    EXPECT_EQ(ScriptStringCPtoX(analysis, 0, FALSE, nullptr), E_INVALIDARG);
    EXPECT_EQ(ScriptStringXtoCP(analysis, 0, nullptr, &edge), E_INVALIDARG);
    EXPECT_EQ(ScriptStringXtoCP(analysis, 0, &character, nullptr), E_INVALIDARG);
    SCRIPT_STRING_ANALYSIS freed = analysis;
    ASSERT_EQ(ScriptStringFree(&analysis), S_OK);
    // A freed analysis is no analysis.
    EXPECT_EQ(ScriptStringCPtoX(freed, 0, FALSE, &x), E_INVALIDARG);
    EXPECT_EQ(ScriptStringXtoCP(freed, 0, &character, &edge), E_INVALIDARG);
    EXPECT_EQ(ScriptString_pSize(freed), nullptr);
    EXPECT_EQ(ScriptString_pcOutChars(freed), nullptr);
    EXPECT_EQ(ScriptString_pLogAttr(freed), nullptr);
    EXPECT_EQ(ScriptStringFree(&freed), E_INVALIDARG);
    SCRIPT_STRING_ANALYSIS next = analyse(text);
    EXPECT_NE(next, freed);  // a new analysis never takes a freed one's handle
    EXPECT_EQ(ScriptStringCPtoX(freed, 0, FALSE, &x), E_INVALIDARG);
    ScriptStringFree(&next);
    EXPECT_EQ(ScriptStringFree(nullptr), E_INVALIDARG);
    EXPECT_EQ(ScriptStringFree(&analysis), E_INVALIDARG);  // already null
}

TEST(DigitSubstitution, AppliesEachPolicy) {
    const struct {
        DWORD substitute;
        bool contextDigits;
        bool substituted;
        WORD language;
    } cases[] = {{SCRIPT_DIGITSUBSTITUTE_CONTEXT, true, true, LANG_ARABIC},
                 {SCRIPT_DIGITSUBSTITUTE_NONE, false, false, LANG_ARABIC},
                 {SCRIPT_DIGITSUBSTITUTE_NATIONAL, false, true, LANG_ARABIC},
                 {SCRIPT_DIGITSUBSTITUTE_TRADITIONAL, false, true, LANG_ENGLISH}};
    for (const auto& policy : cases) {
        SCOPED_TRACE(policy.substitute);
        SCRIPT_DIGITSUBSTITUTE digits{};
        digits.NationalDigitLanguage = LANG_ARABIC;
        digits.TraditionalDigitLanguage = LANG_ENGLISH;
        digits.DigitSubstitute = policy.substitute;
        SCRIPT_CONTROL control{};
        SCRIPT_STATE state{};
        ASSERT_EQ(ScriptApplyDigitSubstitution(&digits, &control, &state), S_OK);
        EXPECT_EQ(bool(control.fContextDigits), policy.contextDigits);
        EXPECT_EQ(bool(state.fDigitSubstitute), policy.substituted);
        EXPECT_EQ(control.uDefaultLanguage, policy.language);
    }
    SCRIPT_DIGITSUBSTITUTE unknown{};
    unknown.DigitSubstitute = 4;
    SCRIPT_CONTROL control{};
    SCRIPT_STATE state{};
    EXPECT_EQ(ScriptApplyDigitSubstitution(&unknown, &control, &state), E_INVALIDARG);
    EXPECT_EQ(ScriptApplyDigitSubstitution(nullptr, nullptr, &state), E_INVALIDARG);
}

TEST(DigitSubstitution, TheUsersLocaleWritesEuropeanDigits) {
    SCRIPT_DIGITSUBSTITUTE digits{};
    ASSERT_EQ(ScriptRecordDigitSubstitution(LOCALE_USER_DEFAULT, &digits), S_OK);
    EXPECT_EQ(digits.DigitSubstitute, DWORD(SCRIPT_DIGITSUBSTITUTE_NONE));
    EXPECT_EQ(digits.NationalDigitLanguage, PRIMARYLANGID(GetUserDefaultLangID()));
    EXPECT_EQ(ScriptRecordDigitSubstitution(LOCALE_USER_DEFAULT, nullptr), E_INVALIDARG);
    // A null policy applies the user's.
    SCRIPT_CONTROL control{};
    SCRIPT_STATE state{};
    state.fDigitSubstitute = 1;
    ASSERT_EQ(ScriptApplyDigitSubstitution(nullptr, &control, &state), S_OK);
    EXPECT_EQ(state.fDigitSubstitute, 0);
    EXPECT_EQ(control.uDefaultLanguage, PRIMARYLANGID(GetUserDefaultLangID()));
}

}  // namespace
