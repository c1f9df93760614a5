// Fonts as GDI realizes them, checked against DejaVu Sans read directly with FreeType: the height
// rules (a positive height is the cell, a negative one the em square), the metrics in pixels,
// and extents and character widths as sums of hinted advances.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "font_reference.h"

namespace {

// A memory DC with a font of the given description selected; restores and deletes both.
class SelectedFont {
public:
    SelectedFont(int height, int weight = FW_NORMAL, bool italic = false, const wchar_t* face = L"DejaVu Sans")
        : dc_(CreateCompatibleDC(nullptr)),
          font_(CreateFontW(height, 0, 0, 0, weight, italic, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face)),
          previous_(SelectObject(dc_, font_)) {}
    ~SelectedFont() {
        SelectObject(dc_, previous_);
        DeleteObject(font_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    HFONT font() const { return font_; }
    TEXTMETRICW metrics() const {
        TEXTMETRICW metrics{};
        EXPECT_TRUE(GetTextMetricsW(dc_, &metrics));
        return metrics;
    }

private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ previous_;
};

std::wstring faceOf(HDC dc) {
    wchar_t name[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, name);
    return name;
}

class DejaVuSans : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(reference.opened()) << gdi_test::dejaVuSansPath(); }
    gdi_test::FontReference reference{gdi_test::dejaVuSansPath()};
};

TEST_F(DejaVuSans, MetricsFollowTheHeightRules) {
    const long em = reference.unitsPerEm();
    const long winAscent = reference.os2().usWinAscent;
    const long winDescent = reference.os2().usWinDescent;
    for (int height : {-8, -11, -13, -20, -32, -100, 9, 14, 16, 24, 40}) {
        SCOPED_TRACE(height);
        SelectedFont selected(height);
        ASSERT_EQ(faceOf(selected.dc()), L"DejaVu Sans");
        const TEXTMETRICW metrics = selected.metrics();
        const double scale = height < 0 ? double(-height) / em : double(height) / (winAscent + winDescent);
        const long pixelsPerEm = std::lround(em * scale);
        if (height > 0) {
            EXPECT_EQ(metrics.tmHeight, height);
        } else {
            EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, -height);
        }
        EXPECT_EQ(metrics.tmHeight, std::lround((winAscent + winDescent) * scale));
        EXPECT_EQ(metrics.tmAscent, std::lround(winAscent * scale));
        EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, metrics.tmHeight);
        EXPECT_EQ(metrics.tmInternalLeading, metrics.tmHeight - pixelsPerEm);
        EXPECT_EQ(metrics.tmAveCharWidth, std::lround(reference.os2().xAvgCharWidth * scale));
        EXPECT_EQ(metrics.tmWeight, FW_NORMAL);
        EXPECT_EQ(metrics.tmItalic, 0);
        EXPECT_EQ(metrics.tmCharSet, ANSI_CHARSET);
        // A variable-pitch outline font: TMPF_FIXED_PITCH set means variable pitch.
        EXPECT_EQ(metrics.tmPitchAndFamily & (TMPF_FIXED_PITCH | TMPF_VECTOR | TMPF_TRUETYPE),
                  TMPF_FIXED_PITCH | TMPF_VECTOR | TMPF_TRUETYPE);
        EXPECT_EQ(metrics.tmPitchAndFamily & 0xF0, FF_SWISS);
    }
}

TEST_F(DejaVuSans, ExtentsAndWidthsAreSumsOfHintedAdvances) {
    const std::wstring samples[] = {L"Hello, World", L"iiiWWW", L"The quick brown fox jumps over the lazy dog",
                                    L"0123456789", L"\u00c5ngstr\u00f6m \u0416"};
    for (int pixelsPerEm : {11, 14, 20, 33}) {
        SCOPED_TRACE(pixelsPerEm);
        SelectedFont selected(-pixelsPerEm);
        const LONG cellHeight = selected.metrics().tmHeight;
        for (const std::wstring& text : samples) {
            SIZE size{};
            ASSERT_TRUE(GetTextExtentPoint32W(selected.dc(), text.c_str(), int(text.size()), &size));
            EXPECT_EQ(size.cx, reference.width(text, pixelsPerEm));
            EXPECT_EQ(size.cy, cellHeight);
        }
        std::vector<INT> widths('~' - ' ' + 1);
        ASSERT_TRUE(GetCharWidth32W(selected.dc(), ' ', '~', widths.data()));
        for (wchar_t character = ' '; character <= '~'; ++character) {
            EXPECT_EQ(widths[character - ' '], reference.advance(character, pixelsPerEm)) << char(character);
        }
    }
}

TEST_F(DejaVuSans, ExtentExPointCountsWhatFits) {
    SelectedFont selected(-16);
    const std::wstring text = L"measure me";
    std::vector<INT> extents(text.size());
    SIZE whole{};
    INT fit = -1;
    ASSERT_TRUE(GetTextExtentExPointW(selected.dc(), text.c_str(), int(text.size()), 1 << 20, &fit, extents.data(),
                                      &whole));
    EXPECT_EQ(fit, int(text.size()));
    EXPECT_EQ(extents.back(), whole.cx);
    for (size_t index = 0; index < text.size(); ++index) {
        EXPECT_EQ(extents[index], reference.width(text.substr(0, index + 1), 16));
    }
    // With room for the first four characters only.
    SIZE size{};
    ASSERT_TRUE(GetTextExtentExPointW(selected.dc(), text.c_str(), int(text.size()), extents[3], &fit, nullptr, &size));
    EXPECT_EQ(fit, 4);
    EXPECT_EQ(size.cx, whole.cx);
}

TEST_F(DejaVuSans, WeightAndSlantPickTheMatchingFaces) {
    SelectedFont regular(-20);
    SelectedFont bold(-20, FW_BOLD);
    SelectedFont italic(-20, FW_NORMAL, true);
    EXPECT_EQ(bold.metrics().tmWeight, FW_BOLD);
    EXPECT_NE(italic.metrics().tmItalic, 0);
    EXPECT_EQ(faceOf(bold.dc()), L"DejaVu Sans");
    SIZE regularSize{}, boldSize{};
    const std::wstring text = L"Bold is wider";
    GetTextExtentPoint32W(regular.dc(), text.c_str(), int(text.size()), &regularSize);
    GetTextExtentPoint32W(bold.dc(), text.c_str(), int(text.size()), &boldSize);
    EXPECT_GT(boldSize.cx, regularSize.cx);
    gdi_test::FontReference boldReference("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    ASSERT_TRUE(boldReference.opened());
    EXPECT_EQ(boldSize.cx, boldReference.width(text, 20));
}

TEST(GdiText, NarrowFormsMeasureTheirUtf8Text) {
    SelectedFont selected(-18);
    SIZE wide{}, narrow{};
    ASSERT_TRUE(GetTextExtentPoint32W(selected.dc(), L"na\u00efve", 5, &wide));
    ASSERT_TRUE(GetTextExtentPoint32A(selected.dc(), "na\xc3\xafve", 6, &narrow));
    EXPECT_EQ(narrow.cx, wide.cx);
    TEXTMETRICA metricsA{};
    ASSERT_TRUE(GetTextMetricsA(selected.dc(), &metricsA));
    EXPECT_EQ(metricsA.tmHeight, selected.metrics().tmHeight);
    char face[LF_FACESIZE] = {};
    EXPECT_EQ(GetTextFaceA(selected.dc(), LF_FACESIZE, face), int(sizeof("DejaVu Sans")));
    EXPECT_STREQ(face, "DejaVu Sans");
}

TEST(GdiText, ExtremeSizesStayMeasurable) {
    const struct {
        int height;
        int width;
    } sizes[] = {{INT32_MIN, 0}, {INT32_MAX, 0}, {-1, 0}, {1, 0}, {-12, INT32_MIN}, {-12, INT32_MAX}, {-12, 1}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.height);
        SCOPED_TRACE(size.width);
        HDC dc = CreateCompatibleDC(nullptr);
        HFONT font = CreateFontW(size.height, size.width, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                                 L"DejaVu Sans");
        SelectObject(dc, font);
        TEXTMETRICW metrics{};
        ASSERT_TRUE(GetTextMetricsW(dc, &metrics));
        EXPECT_GT(metrics.tmHeight, 0);
        EXPECT_GE(metrics.tmAscent, 0);
        EXPECT_GE(metrics.tmDescent, 0);
        SIZE extent{};
        ASSERT_TRUE(GetTextExtentPoint32W(dc, L"Wide", 4, &extent));
        EXPECT_GE(extent.cx, 0);
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
        DeleteDC(dc);
    }
}

TEST(GdiText, EmptyTextHasTheCellHeight) {
    SelectedFont selected(-12);
    SIZE size{-1, -1};
    ASSERT_TRUE(GetTextExtentPoint32W(selected.dc(), L"", 0, &size));
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, selected.metrics().tmHeight);
    ASSERT_TRUE(GetTextExtentPoint32W(selected.dc(), nullptr, 0, &size));
}

TEST(GdiText, InvalidArgumentsFail) {
    SelectedFont selected(-12);
    SIZE size{};
    INT widths[2] = {};
    TEXTMETRICW metrics{};
    const HDC notADc = reinterpret_cast<HDC>(selected.font());
    EXPECT_FALSE(GetTextExtentPoint32W(selected.dc(), L"abc", -1, &size));
    EXPECT_FALSE(GetTextExtentPoint32W(selected.dc(), L"abc", 3, nullptr));
    EXPECT_FALSE(GetTextExtentPoint32W(selected.dc(), nullptr, 3, &size));
    EXPECT_FALSE(GetTextExtentPoint32W(notADc, L"abc", 3, &size));
    EXPECT_FALSE(GetTextExtentPoint32W(nullptr, L"abc", 3, &size));
    EXPECT_FALSE(GetTextMetricsW(notADc, &metrics));
    EXPECT_FALSE(GetTextMetricsW(selected.dc(), nullptr));
    EXPECT_FALSE(GetCharWidth32W(selected.dc(), 'b', 'a', widths));
    EXPECT_FALSE(GetCharWidth32W(selected.dc(), 'a', 'b', nullptr));
    EXPECT_FALSE(GetCharWidth32W(notADc, 'a', 'b', widths));
    EXPECT_EQ(GetTextFaceW(notADc, 4, nullptr), 0);
}

}  // namespace
