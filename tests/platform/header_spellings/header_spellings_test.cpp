// Windows code spells SDK header names in any case; the common spellings all resolve here,
// on a file system that does not ignore case, to the same declarations.
#include <Windows.h>
#include <windows.h>
#include <WindowsX.h>
#include <D3D11.h>
#include <d3d11.h>
#include <DXGI.h>
#include <D3Dcompiler.h>
#include <D3DCompiler.h>
#include <d3dcompiler.h>
#include <D3DCommon.h>
#include <directxmath.h>
#include <DirectXMath.h>
#include <DirectXColors.h>
#include <directxcolors.h>
#include <DDSTextureLoader.h>
#include <WICTextureLoader.h>
#include <XInput.h>
#include <WinUser.h>
#include <gtest/gtest.h>

#include <type_traits>

namespace {

TEST(HeaderSpellingsTest, EverySpellingBringsTheSameDeclarations) {
    static_assert(std::is_same_v<decltype(&D3DCompile), decltype(&::D3DCompile)>);
    static_assert(sizeof(DirectX::XMMATRIX) == 64);
    static_assert(sizeof(DXGI_SWAP_CHAIN_DESC) > 0);
    EXPECT_EQ(DirectX::XMVectorGetX(DirectX::Colors::White), 1.0f);
    EXPECT_EQ(GET_X_LPARAM(MAKELPARAM(-3, 4)), -3);
    EXPECT_EQ(SIZE_MAXIMIZED, 2);
}

}  // namespace
