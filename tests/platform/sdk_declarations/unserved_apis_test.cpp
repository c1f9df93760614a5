// The headers of the APIs the layer declares without serving (Direct3D 10.1, Direct2D,
// DirectWrite): they compile beside Direct3D 11's, name their facilities' codes, and their value
// types keep the documented layout a program fills in.
#include <d2d1.h>
#include <d3d10_1.h>
#include <d3d11.h>
#include <dwrite.h>
#include <gtest/gtest.h>

#include <cstddef>

namespace {

TEST(UnservedApis, FeatureLevelsMatchDirect3D11s) {
    static_assert(D3D10_FEATURE_LEVEL_10_0 == int(D3D_FEATURE_LEVEL_10_0) &&
                      D3D10_FEATURE_LEVEL_10_1 == int(D3D_FEATURE_LEVEL_10_1) &&
                      D3D10_FEATURE_LEVEL_9_1 == int(D3D_FEATURE_LEVEL_9_1) &&
                      D3D10_FEATURE_LEVEL_9_2 == int(D3D_FEATURE_LEVEL_9_2) &&
                      D3D10_FEATURE_LEVEL_9_3 == int(D3D_FEATURE_LEVEL_9_3),
                  "Direct3D 10.1's levels are the common ones");
    EXPECT_EQ(HRESULT_FACILITY(D3D10_ERROR_FILE_NOT_FOUND), FACILITY_DIRECT3D10);
}

TEST(UnservedApis, Direct2DValueTypesKeepTheirLayout) {
    static_assert(sizeof(D2D1_RECT_F) == 16 && offsetof(D2D1_RECT_F, top) == 4 && offsetof(D2D1_RECT_F, bottom) == 12,
                  "left, top, right, bottom");
    static_assert(sizeof(D2D1_RECT_U) == 16 && offsetof(D2D1_RECT_U, right) == 8, "left, top, right, bottom");
    static_assert(sizeof(D2D1_POINT_2F) == 8 && offsetof(D2D1_POINT_2F, y) == 4, "x, y");
    static_assert(sizeof(D2D1_SIZE_U) == 8 && offsetof(D2D1_SIZE_U, height) == 4, "width, height");
    static_assert(sizeof(D2D1_COLOR_F) == 16 && offsetof(D2D1_COLOR_F, a) == 12, "r, g, b, a");
    const D2D1_COLOR_F red{1.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(red.r, 1.0f);
    EXPECT_EQ(red.a, 1.0f);
    EXPECT_TRUE(FAILED(D2DERR_RECREATE_TARGET));
    EXPECT_TRUE(FAILED(DWRITE_E_NOFONT));
    EXPECT_EQ(DWRITE_FACTORY_TYPE_ISOLATED, 1);
}

}  // namespace
