// Direct3D 9's vertex elements keep their 8-byte layout, which mesh files store as written, and
// the colour macros pack channels as documented.
#include <D3D9.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {

TEST(Direct3D9Types, VertexElementsReadFromTheirStoredBytes) {
    static_assert(sizeof(D3DVERTEXELEMENT9) == 8, "the size mesh files store");
    static_assert(offsetof(D3DVERTEXELEMENT9, Offset) == 2 && offsetof(D3DVERTEXELEMENT9, Type) == 4 &&
                      offsetof(D3DVERTEXELEMENT9, UsageIndex) == 7,
                  "the layout mesh files store");
    // A texture coordinate set 1 of two floats at byte 24 of stream 0, as a file holds it.
    const unsigned char stored[8] = {0, 0, 24, 0, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 1};
    D3DVERTEXELEMENT9 element;
    std::memcpy(&element, stored, sizeof element);
    EXPECT_EQ(element.Stream, 0);
    EXPECT_EQ(element.Offset, 24);
    EXPECT_EQ(element.Type, D3DDECLTYPE_FLOAT2);
    EXPECT_EQ(element.Usage, D3DDECLUSAGE_TEXCOORD);
    EXPECT_EQ(element.UsageIndex, 1);
    EXPECT_EQ(D3DDECLTYPE_UNUSED, 17);
    EXPECT_EQ(D3DDECLUSAGE_SAMPLE, 13);
}

TEST(Direct3D9Types, ColourMacrosPackOneByteEachWithAlphaOnTop) {
    const struct {
        D3DCOLOR packed;
        D3DCOLOR expected;
    } cases[] = {
        {D3DCOLOR_ARGB(0x80, 0x11, 0x22, 0x33), 0x80112233u},
        {D3DCOLOR_ARGB(0x1FF, 0x101, 0, 0), 0xFF010000u},  // each channel modulo 256
        {D3DCOLOR_RGBA(0x11, 0x22, 0x33, 0x44), 0x44112233u},
        {D3DCOLOR_XRGB(1, 2, 3), 0xFF010203u},
        {D3DCOLOR_COLORVALUE(1.0f, 0.5f, 0.0f, 1.0f), 0xFFFF7F00u},
    };
    for (const auto& c : cases) EXPECT_EQ(c.packed, c.expected) << std::hex << c.expected;
}

}  // namespace
