// DirectX::Colors: the named colours of the standard colour table as XMVECTORF32 values, each
// channel its 8-bit value divided by 255 and fully opaque; Transparent is all zero.
#pragma once

#include "DirectXMath.h"

namespace DirectX {
namespace Colors {

constexpr XMVECTORF32 namedColour(int red, int green, int blue, int alpha = 255) noexcept {
    return XMVECTORF32{{{red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f}}};
}

inline constexpr XMVECTORF32 AliceBlue = namedColour(240, 248, 255);
inline constexpr XMVECTORF32 AntiqueWhite = namedColour(250, 235, 215);
inline constexpr XMVECTORF32 Aqua = namedColour(0, 255, 255);
inline constexpr XMVECTORF32 Aquamarine = namedColour(127, 255, 212);
inline constexpr XMVECTORF32 Azure = namedColour(240, 255, 255);
inline constexpr XMVECTORF32 Beige = namedColour(245, 245, 220);
inline constexpr XMVECTORF32 Bisque = namedColour(255, 228, 196);
inline constexpr XMVECTORF32 Black = namedColour(0, 0, 0);
inline constexpr XMVECTORF32 BlanchedAlmond = namedColour(255, 235, 205);
inline constexpr XMVECTORF32 Blue = namedColour(0, 0, 255);
inline constexpr XMVECTORF32 BlueViolet = namedColour(138, 43, 226);
inline constexpr XMVECTORF32 Brown = namedColour(165, 42, 42);
inline constexpr XMVECTORF32 BurlyWood = namedColour(222, 184, 135);
inline constexpr XMVECTORF32 CadetBlue = namedColour(95, 158, 160);
inline constexpr XMVECTORF32 Chartreuse = namedColour(127, 255, 0);
inline constexpr XMVECTORF32 Chocolate = namedColour(210, 105, 30);
inline constexpr XMVECTORF32 Coral = namedColour(255, 127, 80);
inline constexpr XMVECTORF32 CornflowerBlue = namedColour(100, 149, 237);
inline constexpr XMVECTORF32 Cornsilk = namedColour(255, 248, 220);
inline constexpr XMVECTORF32 Crimson = namedColour(220, 20, 60);
inline constexpr XMVECTORF32 Cyan = namedColour(0, 255, 255);
inline constexpr XMVECTORF32 DarkBlue = namedColour(0, 0, 139);
inline constexpr XMVECTORF32 DarkCyan = namedColour(0, 139, 139);
inline constexpr XMVECTORF32 DarkGoldenrod = namedColour(184, 134, 11);
inline constexpr XMVECTORF32 DarkGray = namedColour(169, 169, 169);
inline constexpr XMVECTORF32 DarkGreen = namedColour(0, 100, 0);
inline constexpr XMVECTORF32 DarkKhaki = namedColour(189, 183, 107);
inline constexpr XMVECTORF32 DarkMagenta = namedColour(139, 0, 139);
inline constexpr XMVECTORF32 DarkOliveGreen = namedColour(85, 107, 47);
inline constexpr XMVECTORF32 DarkOrange = namedColour(255, 140, 0);
inline constexpr XMVECTORF32 DarkOrchid = namedColour(153, 50, 204);
inline constexpr XMVECTORF32 DarkRed = namedColour(139, 0, 0);
inline constexpr XMVECTORF32 DarkSalmon = namedColour(233, 150, 122);
inline constexpr XMVECTORF32 DarkSeaGreen = namedColour(143, 188, 143);
inline constexpr XMVECTORF32 DarkSlateBlue = namedColour(72, 61, 139);
inline constexpr XMVECTORF32 DarkSlateGray = namedColour(47, 79, 79);
inline constexpr XMVECTORF32 DarkTurquoise = namedColour(0, 206, 209);
inline constexpr XMVECTORF32 DarkViolet = namedColour(148, 0, 211);
inline constexpr XMVECTORF32 DeepPink = namedColour(255, 20, 147);
inline constexpr XMVECTORF32 DeepSkyBlue = namedColour(0, 191, 255);
inline constexpr XMVECTORF32 DimGray = namedColour(105, 105, 105);
inline constexpr XMVECTORF32 DodgerBlue = namedColour(30, 144, 255);
inline constexpr XMVECTORF32 Firebrick = namedColour(178, 34, 34);
inline constexpr XMVECTORF32 FloralWhite = namedColour(255, 250, 240);
inline constexpr XMVECTORF32 ForestGreen = namedColour(34, 139, 34);
inline constexpr XMVECTORF32 Fuchsia = namedColour(255, 0, 255);
inline constexpr XMVECTORF32 Gainsboro = namedColour(220, 220, 220);
inline constexpr XMVECTORF32 GhostWhite = namedColour(248, 248, 255);
inline constexpr XMVECTORF32 Gold = namedColour(255, 215, 0);
inline constexpr XMVECTORF32 Goldenrod = namedColour(218, 165, 32);
inline constexpr XMVECTORF32 Gray = namedColour(128, 128, 128);
inline constexpr XMVECTORF32 Green = namedColour(0, 128, 0);
inline constexpr XMVECTORF32 GreenYellow = namedColour(173, 255, 47);
inline constexpr XMVECTORF32 Honeydew = namedColour(240, 255, 240);
inline constexpr XMVECTORF32 HotPink = namedColour(255, 105, 180);
inline constexpr XMVECTORF32 IndianRed = namedColour(205, 92, 92);
inline constexpr XMVECTORF32 Indigo = namedColour(75, 0, 130);
inline constexpr XMVECTORF32 Ivory = namedColour(255, 255, 240);
inline constexpr XMVECTORF32 Khaki = namedColour(240, 230, 140);
inline constexpr XMVECTORF32 Lavender = namedColour(230, 230, 250);
inline constexpr XMVECTORF32 LavenderBlush = namedColour(255, 240, 245);
inline constexpr XMVECTORF32 LawnGreen = namedColour(124, 252, 0);
inline constexpr XMVECTORF32 LemonChiffon = namedColour(255, 250, 205);
inline constexpr XMVECTORF32 LightBlue = namedColour(173, 216, 230);
inline constexpr XMVECTORF32 LightCoral = namedColour(240, 128, 128);
inline constexpr XMVECTORF32 LightCyan = namedColour(224, 255, 255);
inline constexpr XMVECTORF32 LightGoldenrodYellow = namedColour(250, 250, 210);
inline constexpr XMVECTORF32 LightGray = namedColour(211, 211, 211);
inline constexpr XMVECTORF32 LightGreen = namedColour(144, 238, 144);
inline constexpr XMVECTORF32 LightPink = namedColour(255, 182, 193);
inline constexpr XMVECTORF32 LightSalmon = namedColour(255, 160, 122);
inline constexpr XMVECTORF32 LightSeaGreen = namedColour(32, 178, 170);
inline constexpr XMVECTORF32 LightSkyBlue = namedColour(135, 206, 250);
inline constexpr XMVECTORF32 LightSlateGray = namedColour(119, 136, 153);
inline constexpr XMVECTORF32 LightSteelBlue = namedColour(176, 196, 222);
inline constexpr XMVECTORF32 LightYellow = namedColour(255, 255, 224);
inline constexpr XMVECTORF32 Lime = namedColour(0, 255, 0);
inline constexpr XMVECTORF32 LimeGreen = namedColour(50, 205, 50);
inline constexpr XMVECTORF32 Linen = namedColour(250, 240, 230);
inline constexpr XMVECTORF32 Magenta = namedColour(255, 0, 255);
inline constexpr XMVECTORF32 Maroon = namedColour(128, 0, 0);
inline constexpr XMVECTORF32 MediumAquamarine = namedColour(102, 205, 170);
inline constexpr XMVECTORF32 MediumBlue = namedColour(0, 0, 205);
inline constexpr XMVECTORF32 MediumOrchid = namedColour(186, 85, 211);
inline constexpr XMVECTORF32 MediumPurple = namedColour(147, 112, 219);
inline constexpr XMVECTORF32 MediumSeaGreen = namedColour(60, 179, 113);
inline constexpr XMVECTORF32 MediumSlateBlue = namedColour(123, 104, 238);
inline constexpr XMVECTORF32 MediumSpringGreen = namedColour(0, 250, 154);
inline constexpr XMVECTORF32 MediumTurquoise = namedColour(72, 209, 204);
inline constexpr XMVECTORF32 MediumVioletRed = namedColour(199, 21, 133);
inline constexpr XMVECTORF32 MidnightBlue = namedColour(25, 25, 112);
inline constexpr XMVECTORF32 MintCream = namedColour(245, 255, 250);
inline constexpr XMVECTORF32 MistyRose = namedColour(255, 228, 225);
inline constexpr XMVECTORF32 Moccasin = namedColour(255, 228, 181);
inline constexpr XMVECTORF32 NavajoWhite = namedColour(255, 222, 173);
inline constexpr XMVECTORF32 Navy = namedColour(0, 0, 128);
inline constexpr XMVECTORF32 OldLace = namedColour(253, 245, 230);
inline constexpr XMVECTORF32 Olive = namedColour(128, 128, 0);
inline constexpr XMVECTORF32 OliveDrab = namedColour(107, 142, 35);
inline constexpr XMVECTORF32 Orange = namedColour(255, 165, 0);
inline constexpr XMVECTORF32 OrangeRed = namedColour(255, 69, 0);
inline constexpr XMVECTORF32 Orchid = namedColour(218, 112, 214);
inline constexpr XMVECTORF32 PaleGoldenrod = namedColour(238, 232, 170);
inline constexpr XMVECTORF32 PaleGreen = namedColour(152, 251, 152);
inline constexpr XMVECTORF32 PaleTurquoise = namedColour(175, 238, 238);
inline constexpr XMVECTORF32 PaleVioletRed = namedColour(219, 112, 147);
inline constexpr XMVECTORF32 PapayaWhip = namedColour(255, 239, 213);
inline constexpr XMVECTORF32 PeachPuff = namedColour(255, 218, 185);
inline constexpr XMVECTORF32 Peru = namedColour(205, 133, 63);
inline constexpr XMVECTORF32 Pink = namedColour(255, 192, 203);
inline constexpr XMVECTORF32 Plum = namedColour(221, 160, 221);
inline constexpr XMVECTORF32 PowderBlue = namedColour(176, 224, 230);
inline constexpr XMVECTORF32 Purple = namedColour(128, 0, 128);
inline constexpr XMVECTORF32 Red = namedColour(255, 0, 0);
inline constexpr XMVECTORF32 RosyBrown = namedColour(188, 143, 143);
inline constexpr XMVECTORF32 RoyalBlue = namedColour(65, 105, 225);
inline constexpr XMVECTORF32 SaddleBrown = namedColour(139, 69, 19);
inline constexpr XMVECTORF32 Salmon = namedColour(250, 128, 114);
inline constexpr XMVECTORF32 SandyBrown = namedColour(244, 164, 96);
inline constexpr XMVECTORF32 SeaGreen = namedColour(46, 139, 87);
inline constexpr XMVECTORF32 SeaShell = namedColour(255, 245, 238);
inline constexpr XMVECTORF32 Sienna = namedColour(160, 82, 45);
inline constexpr XMVECTORF32 Silver = namedColour(192, 192, 192);
inline constexpr XMVECTORF32 SkyBlue = namedColour(135, 206, 235);
inline constexpr XMVECTORF32 SlateBlue = namedColour(106, 90, 205);
inline constexpr XMVECTORF32 SlateGray = namedColour(112, 128, 144);
inline constexpr XMVECTORF32 Snow = namedColour(255, 250, 250);
inline constexpr XMVECTORF32 SpringGreen = namedColour(0, 255, 127);
inline constexpr XMVECTORF32 SteelBlue = namedColour(70, 130, 180);
inline constexpr XMVECTORF32 Tan = namedColour(210, 180, 140);
inline constexpr XMVECTORF32 Teal = namedColour(0, 128, 128);
inline constexpr XMVECTORF32 Thistle = namedColour(216, 191, 216);
inline constexpr XMVECTORF32 Tomato = namedColour(255, 99, 71);
inline constexpr XMVECTORF32 Transparent = namedColour(0, 0, 0, 0);
inline constexpr XMVECTORF32 Turquoise = namedColour(64, 224, 208);
inline constexpr XMVECTORF32 Violet = namedColour(238, 130, 238);
inline constexpr XMVECTORF32 Wheat = namedColour(245, 222, 179);
inline constexpr XMVECTORF32 White = namedColour(255, 255, 255);
inline constexpr XMVECTORF32 WhiteSmoke = namedColour(245, 245, 245);
inline constexpr XMVECTORF32 Yellow = namedColour(255, 255, 0);
inline constexpr XMVECTORF32 YellowGreen = namedColour(154, 205, 50);

}  // namespace Colors
}  // namespace DirectX
