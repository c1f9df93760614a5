// Device contexts and the objects selected into them: what GetDC and CreateCompatibleDC hand
// out, SelectObject's answers, the lifetime rules of DeleteObject, DeleteDC and ReleaseDC, and
// the fonts' descriptions.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(DeviceContexts, StartWithTheStockObjectsSelected) {
    for (HDC dc : {GetDC(nullptr), CreateCompatibleDC(nullptr)}) {
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
        EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
        EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
        EXPECT_EQ(GetBkMode(dc), OPAQUE);
        TEXTMETRICW metrics{};
        EXPECT_TRUE(GetTextMetricsW(dc, &metrics));
        EXPECT_EQ(metrics.tmHeight, 16);  // the system font's cell
        if (GetObjectType(dc) == OBJ_DC) {
            EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
        } else {
            EXPECT_EQ(GetObjectType(dc), DWORD(OBJ_MEMDC));
            EXPECT_TRUE(DeleteDC(dc));
        }
    }
}

TEST(DeviceContexts, EachEndsOnlyTheWayItWasMade) {
    HDC window = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(window);
    ASSERT_NE(memory, nullptr);
    EXPECT_FALSE(DeleteDC(window));
    EXPECT_EQ(ReleaseDC(nullptr, memory), 0);
    EXPECT_FALSE(DeleteObject(memory));
    EXPECT_EQ(ReleaseDC(nullptr, window), 1);
    EXPECT_TRUE(DeleteDC(memory));
    // Ended handles are refused from then on.
    EXPECT_EQ(ReleaseDC(nullptr, window), 0);
    EXPECT_FALSE(DeleteDC(memory));
    EXPECT_EQ(GetObjectType(memory), 0u);
    EXPECT_EQ(CreateCompatibleDC(memory), nullptr);
    // A new DC never takes an ended one's handle.
    HDC next = CreateCompatibleDC(nullptr);
    EXPECT_NE(next, memory);
    EXPECT_NE(next, window);
    EXPECT_FALSE(DeleteDC(memory));
    EXPECT_TRUE(DeleteDC(next));
}

TEST(DeviceContexts, SelectObjectAnswersWhatItReplaces) {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT first = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"DejaVu Sans");
    HFONT second = CreateFontW(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"DejaVu Sans");
    EXPECT_EQ(SelectObject(dc, first), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(dc, second), first);
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), second);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 24);
    // A selected font cannot be deleted; once replaced it can.
    EXPECT_FALSE(DeleteObject(second));
    EXPECT_EQ(SelectObject(dc, first), second);
    EXPECT_TRUE(DeleteObject(second));
    EXPECT_FALSE(DeleteObject(second));
    // Handles that are no selectable object, and handles that are no DC.
    EXPECT_EQ(SelectObject(dc, second), nullptr);
    EXPECT_EQ(SelectObject(dc, dc), nullptr);
    EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(first), GetStockObject(BLACK_PEN)), nullptr);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    EXPECT_TRUE(DeleteObject(first));
    EXPECT_TRUE(DeleteDC(dc));
}

TEST(DeviceContexts, ColoursAndModesAnswerTheirPreviousValues) {
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(GetRValue(GetTextColor(dc)), 1);
    EXPECT_EQ(GetGValue(GetTextColor(dc)), 2);
    EXPECT_EQ(GetBValue(GetTextColor(dc)), 3);
    EXPECT_EQ(SetBkColor(dc, RGB(9, 8, 7)), RGB(255, 255, 255));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc, 7), 0);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    DeleteDC(dc);
    EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
    EXPECT_EQ(GetBkMode(dc), 0);
}

TEST(GdiObjects, StockObjectsHaveTheirTypesAndOutliveDeletion) {
    const struct {
        int index;
        DWORD type;
    } cases[] = {{WHITE_BRUSH, OBJ_BRUSH}, {NULL_BRUSH, OBJ_BRUSH},     {BLACK_PEN, OBJ_PEN},
                 {NULL_PEN, OBJ_PEN},      {OEM_FIXED_FONT, OBJ_FONT},   {SYSTEM_FONT, OBJ_FONT},
                 {DEFAULT_GUI_FONT, OBJ_FONT}, {DEFAULT_PALETTE, OBJ_PAL}, {DC_BRUSH, OBJ_BRUSH},
                 {DC_PEN, OBJ_PEN}};
    for (const auto& stock : cases) {
        SCOPED_TRACE(stock.index);
        HGDIOBJ object = GetStockObject(stock.index);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(GetObjectType(object), stock.type);
        EXPECT_TRUE(DeleteObject(object));
        EXPECT_EQ(GetStockObject(stock.index), object);
    }
    EXPECT_EQ(GetStockObject(9), nullptr);
    EXPECT_EQ(GetStockObject(DC_PEN + 1), nullptr);
    EXPECT_EQ(GetStockObject(-1), nullptr);
}

TEST(GdiObjects, FontsKeepTheirDescription) {
    LOGFONTW description{};
    description.lfHeight = -17;
    description.lfWeight = FW_SEMIBOLD;
    description.lfItalic = TRUE;
    description.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    std::wcscpy(description.lfFaceName, L"Some Face");
    HFONT font = CreateFontIndirectW(&description);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(GetObjectType(font), DWORD(OBJ_FONT));
    EXPECT_EQ(GetObjectW(font, 0, nullptr), int(sizeof(LOGFONTW)));
    LOGFONTW answered{};
    EXPECT_EQ(GetObjectW(font, sizeof(answered), &answered), int(sizeof(LOGFONTW)));
    EXPECT_EQ(std::memcmp(&answered, &description, sizeof(LOGFONTW)), 0);
    LOGFONTA narrow{};
    EXPECT_EQ(GetObjectA(font, sizeof(narrow), &narrow), int(sizeof(LOGFONTA)));
    EXPECT_STREQ(narrow.lfFaceName, "Some Face");
    EXPECT_EQ(narrow.lfHeight, -17);
    // An unknown face still realizes: fontconfig substitutes the nearest installed one.
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, font);
    TEXTMETRICW metrics{};
    EXPECT_TRUE(GetTextMetricsW(dc, &metrics));
    EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 17);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteDC(dc);
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_EQ(GetObjectW(font, sizeof(answered), &answered), 0);
    EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
    EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
}

TEST(GdiObjects, NarrowFontsConvertTheirFaceNames) {
    LOGFONTA narrow{};
    narrow.lfHeight = 20;
    narrow.lfWeight = FW_BOLD;
    std::strcpy(narrow.lfFaceName, "DejaVu Sans");
    HFONT indirect = CreateFontIndirectA(&narrow);
    HFONT direct = CreateFontA(20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
    for (HFONT font : {indirect, direct}) {
        LOGFONTW wide{};
        ASSERT_EQ(GetObjectW(font, sizeof(wide), &wide), int(sizeof(wide)));
        EXPECT_STREQ(wide.lfFaceName, L"DejaVu Sans");
        EXPECT_EQ(wide.lfHeight, 20);
        EXPECT_EQ(wide.lfWeight, FW_BOLD);
        HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, font);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        EXPECT_EQ(metrics.tmHeight, 20);
        EXPECT_EQ(metrics.tmWeight, FW_BOLD);
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        DeleteDC(dc);
        DeleteObject(font);
    }
}

}  // namespace
