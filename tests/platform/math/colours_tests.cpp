// DirectX::Colors: every named colour is its 8-bit table value over 255, opaque.
#include <DirectXColors.h>

#include <iterator>

#include "math_expectations.h"

namespace {

using namespace DirectX;

struct NamedColour {
    const char* name;
    const XMVECTORF32& value;
    int red;
    int green;
    int blue;
    int alpha;
};

TEST(ColoursTest, EveryNamedColourIsItsTableValueOver255) {
    const NamedColour table[] = {
        {"AliceBlue", Colors::AliceBlue, 240, 248, 255, 255},
        {"AntiqueWhite", Colors::AntiqueWhite, 250, 235, 215, 255},
        {"Aqua", Colors::Aqua, 0, 255, 255, 255},
        {"Aquamarine", Colors::Aquamarine, 127, 255, 212, 255},
        {"Azure", Colors::Azure, 240, 255, 255, 255},
        {"Beige", Colors::Beige, 245, 245, 220, 255},
        {"Bisque", Colors::Bisque, 255, 228, 196, 255},
        {"Black", Colors::Black, 0, 0, 0, 255},
        {"BlanchedAlmond", Colors::BlanchedAlmond, 255, 235, 205, 255},
        {"Blue", Colors::Blue, 0, 0, 255, 255},
        {"BlueViolet", Colors::BlueViolet, 138, 43, 226, 255},
        {"Brown", Colors::Brown, 165, 42, 42, 255},
        {"BurlyWood", Colors::BurlyWood, 222, 184, 135, 255},
        {"CadetBlue", Colors::CadetBlue, 95, 158, 160, 255},
        {"Chartreuse", Colors::Chartreuse, 127, 255, 0, 255},
        {"Chocolate", Colors::Chocolate, 210, 105, 30, 255},
        {"Coral", Colors::Coral, 255, 127, 80, 255},
        {"CornflowerBlue", Colors::CornflowerBlue, 100, 149, 237, 255},
        {"Cornsilk", Colors::Cornsilk, 255, 248, 220, 255},
        {"Crimson", Colors::Crimson, 220, 20, 60, 255},
        {"Cyan", Colors::Cyan, 0, 255, 255, 255},
        {"DarkBlue", Colors::DarkBlue, 0, 0, 139, 255},
        {"DarkCyan", Colors::DarkCyan, 0, 139, 139, 255},
        {"DarkGoldenrod", Colors::DarkGoldenrod, 184, 134, 11, 255},
        {"DarkGray", Colors::DarkGray, 169, 169, 169, 255},
        {"DarkGreen", Colors::DarkGreen, 0, 100, 0, 255},
        {"DarkKhaki", Colors::DarkKhaki, 189, 183, 107, 255},
        {"DarkMagenta", Colors::DarkMagenta, 139, 0, 139, 255},
        {"DarkOliveGreen", Colors::DarkOliveGreen, 85, 107, 47, 255},
        {"DarkOrange", Colors::DarkOrange, 255, 140, 0, 255},
        {"DarkOrchid", Colors::DarkOrchid, 153, 50, 204, 255},
        {"DarkRed", Colors::DarkRed, 139, 0, 0, 255},
        {"DarkSalmon", Colors::DarkSalmon, 233, 150, 122, 255},
        {"DarkSeaGreen", Colors::DarkSeaGreen, 143, 188, 143, 255},
        {"DarkSlateBlue", Colors::DarkSlateBlue, 72, 61, 139, 255},
        {"DarkSlateGray", Colors::DarkSlateGray, 47, 79, 79, 255},
        {"DarkTurquoise", Colors::DarkTurquoise, 0, 206, 209, 255},
        {"DarkViolet", Colors::DarkViolet, 148, 0, 211, 255},
        {"DeepPink", Colors::DeepPink, 255, 20, 147, 255},
        {"DeepSkyBlue", Colors::DeepSkyBlue, 0, 191, 255, 255},
        {"DimGray", Colors::DimGray, 105, 105, 105, 255},
        {"DodgerBlue", Colors::DodgerBlue, 30, 144, 255, 255},
        {"Firebrick", Colors::Firebrick, 178, 34, 34, 255},
        {"FloralWhite", Colors::FloralWhite, 255, 250, 240, 255},
        {"ForestGreen", Colors::ForestGreen, 34, 139, 34, 255},
        {"Fuchsia", Colors::Fuchsia, 255, 0, 255, 255},
        {"Gainsboro", Colors::Gainsboro, 220, 220, 220, 255},
        {"GhostWhite", Colors::GhostWhite, 248, 248, 255, 255},
        {"Gold", Colors::Gold, 255, 215, 0, 255},
        {"Goldenrod", Colors::Goldenrod, 218, 165, 32, 255},
        {"Gray", Colors::Gray, 128, 128, 128, 255},
        {"Green", Colors::Green, 0, 128, 0, 255},
        {"GreenYellow", Colors::GreenYellow, 173, 255, 47, 255},
        {"Honeydew", Colors::Honeydew, 240, 255, 240, 255},
        {"HotPink", Colors::HotPink, 255, 105, 180, 255},
        {"IndianRed", Colors::IndianRed, 205, 92, 92, 255},
        {"Indigo", Colors::Indigo, 75, 0, 130, 255},
        {"Ivory", Colors::Ivory, 255, 255, 240, 255},
        {"Khaki", Colors::Khaki, 240, 230, 140, 255},
        {"Lavender", Colors::Lavender, 230, 230, 250, 255},
        {"LavenderBlush", Colors::LavenderBlush, 255, 240, 245, 255},
        {"LawnGreen", Colors::LawnGreen, 124, 252, 0, 255},
        {"LemonChiffon", Colors::LemonChiffon, 255, 250, 205, 255},
        {"LightBlue", Colors::LightBlue, 173, 216, 230, 255},
        {"LightCoral", Colors::LightCoral, 240, 128, 128, 255},
        {"LightCyan", Colors::LightCyan, 224, 255, 255, 255},
        {"LightGoldenrodYellow", Colors::LightGoldenrodYellow, 250, 250, 210, 255},
        {"LightGreen", Colors::LightGreen, 144, 238, 144, 255},
        {"LightGray", Colors::LightGray, 211, 211, 211, 255},
        {"LightPink", Colors::LightPink, 255, 182, 193, 255},
        {"LightSalmon", Colors::LightSalmon, 255, 160, 122, 255},
        {"LightSeaGreen", Colors::LightSeaGreen, 32, 178, 170, 255},
        {"LightSkyBlue", Colors::LightSkyBlue, 135, 206, 250, 255},
        {"LightSlateGray", Colors::LightSlateGray, 119, 136, 153, 255},
        {"LightSteelBlue", Colors::LightSteelBlue, 176, 196, 222, 255},
        {"LightYellow", Colors::LightYellow, 255, 255, 224, 255},
        {"Lime", Colors::Lime, 0, 255, 0, 255},
        {"LimeGreen", Colors::LimeGreen, 50, 205, 50, 255},
        {"Linen", Colors::Linen, 250, 240, 230, 255},
        {"Magenta", Colors::Magenta, 255, 0, 255, 255},
        {"Maroon", Colors::Maroon, 128, 0, 0, 255},
        {"MediumAquamarine", Colors::MediumAquamarine, 102, 205, 170, 255},
        {"MediumBlue", Colors::MediumBlue, 0, 0, 205, 255},
        {"MediumOrchid", Colors::MediumOrchid, 186, 85, 211, 255},
        {"MediumPurple", Colors::MediumPurple, 147, 112, 219, 255},
        {"MediumSeaGreen", Colors::MediumSeaGreen, 60, 179, 113, 255},
        {"MediumSlateBlue", Colors::MediumSlateBlue, 123, 104, 238, 255},
        {"MediumSpringGreen", Colors::MediumSpringGreen, 0, 250, 154, 255},
        {"MediumTurquoise", Colors::MediumTurquoise, 72, 209, 204, 255},
        {"MediumVioletRed", Colors::MediumVioletRed, 199, 21, 133, 255},
        {"MidnightBlue", Colors::MidnightBlue, 25, 25, 112, 255},
        {"MintCream", Colors::MintCream, 245, 255, 250, 255},
        {"MistyRose", Colors::MistyRose, 255, 228, 225, 255},
        {"Moccasin", Colors::Moccasin, 255, 228, 181, 255},
        {"NavajoWhite", Colors::NavajoWhite, 255, 222, 173, 255},
        {"Navy", Colors::Navy, 0, 0, 128, 255},
        {"OldLace", Colors::OldLace, 253, 245, 230, 255},
        {"Olive", Colors::Olive, 128, 128, 0, 255},
        {"OliveDrab", Colors::OliveDrab, 107, 142, 35, 255},
        {"Orange", Colors::Orange, 255, 165, 0, 255},
        {"OrangeRed", Colors::OrangeRed, 255, 69, 0, 255},
        {"Orchid", Colors::Orchid, 218, 112, 214, 255},
        {"PaleGoldenrod", Colors::PaleGoldenrod, 238, 232, 170, 255},
        {"PaleGreen", Colors::PaleGreen, 152, 251, 152, 255},
        {"PaleTurquoise", Colors::PaleTurquoise, 175, 238, 238, 255},
        {"PaleVioletRed", Colors::PaleVioletRed, 219, 112, 147, 255},
        {"PapayaWhip", Colors::PapayaWhip, 255, 239, 213, 255},
        {"PeachPuff", Colors::PeachPuff, 255, 218, 185, 255},
        {"Peru", Colors::Peru, 205, 133, 63, 255},
        {"Pink", Colors::Pink, 255, 192, 203, 255},
        {"Plum", Colors::Plum, 221, 160, 221, 255},
        {"PowderBlue", Colors::PowderBlue, 176, 224, 230, 255},
        {"Purple", Colors::Purple, 128, 0, 128, 255},
        {"Red", Colors::Red, 255, 0, 0, 255},
        {"RosyBrown", Colors::RosyBrown, 188, 143, 143, 255},
        {"RoyalBlue", Colors::RoyalBlue, 65, 105, 225, 255},
        {"SaddleBrown", Colors::SaddleBrown, 139, 69, 19, 255},
        {"Salmon", Colors::Salmon, 250, 128, 114, 255},
        {"SandyBrown", Colors::SandyBrown, 244, 164, 96, 255},
        {"SeaGreen", Colors::SeaGreen, 46, 139, 87, 255},
        {"SeaShell", Colors::SeaShell, 255, 245, 238, 255},
        {"Sienna", Colors::Sienna, 160, 82, 45, 255},
        {"Silver", Colors::Silver, 192, 192, 192, 255},
        {"SkyBlue", Colors::SkyBlue, 135, 206, 235, 255},
        {"SlateBlue", Colors::SlateBlue, 106, 90, 205, 255},
        {"SlateGray", Colors::SlateGray, 112, 128, 144, 255},
        {"Snow", Colors::Snow, 255, 250, 250, 255},
        {"SpringGreen", Colors::SpringGreen, 0, 255, 127, 255},
        {"SteelBlue", Colors::SteelBlue, 70, 130, 180, 255},
        {"Tan", Colors::Tan, 210, 180, 140, 255},
        {"Teal", Colors::Teal, 0, 128, 128, 255},
        {"Thistle", Colors::Thistle, 216, 191, 216, 255},
        {"Tomato", Colors::Tomato, 255, 99, 71, 255},
        {"Turquoise", Colors::Turquoise, 64, 224, 208, 255},
        {"Violet", Colors::Violet, 238, 130, 238, 255},
        {"Wheat", Colors::Wheat, 245, 222, 179, 255},
        {"White", Colors::White, 255, 255, 255, 255},
        {"WhiteSmoke", Colors::WhiteSmoke, 245, 245, 245, 255},
        {"Yellow", Colors::Yellow, 255, 255, 0, 255},
        {"YellowGreen", Colors::YellowGreen, 154, 205, 50, 255},
        {"Transparent", Colors::Transparent, 0, 0, 0, 0},
    };
    EXPECT_EQ(std::size(table), 141u);
    for (const NamedColour& c : table) {
        SCOPED_TRACE(c.name);
        expectVectorNear(c.value, {c.red / 255.0f, c.green / 255.0f, c.blue / 255.0f, c.alpha / 255.0f}, 1e-7f);
    }
}

TEST(ColoursTest, DocumentedValuesAndUseAsAClearColour) {
    expectVectorNear(Colors::CornflowerBlue, {0.392156899f, 0.584313750f, 0.929411829f, 1.0f}, 1e-7f);
    expectVectorNear(Colors::MidnightBlue, {0.098039225f, 0.098039225f, 0.439215720f, 1.0f}, 1e-7f);
    // Clear calls take the colour as const float[4].
    const float* asArray = Colors::Red;
    EXPECT_EQ(asArray[0], 1.0f);
    EXPECT_EQ(asArray[3], 1.0f);
    const XMVECTOR asVector = Colors::Lime;
    EXPECT_EQ(XMVectorGetY(asVector), 1.0f);
}

}  // namespace
