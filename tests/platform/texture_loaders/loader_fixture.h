// A headless device, a scratch folder for the files a test writes, and a read-back of any mip
// level of a loaded texture: the level is drawn texel for texel into an RGBA8 target with
// Texture2D.Load, so block-compressed and BGR formats come back as the shader sees them.
#pragma once

#include <d3d11.h>

#include <vector>

#include "d3d11_fixture.h"
#include "scratch_directory.h"

namespace texture_test {

using d3d11_test::Rgba8;
using platform::ComRef;

class LoaderTest : public d3d11_test::D3D11Test {
protected:
    // The texels of one level of the view's texture, rows top to bottom.
    std::vector<Rgba8> readLevel(ID3D11ShaderResourceView* view, UINT level);
    D3D11_TEXTURE2D_DESC descOf(ID3D11Resource* resource);
    D3D11_TEXTURE2D_DESC descOf(ID3D11ShaderResourceView* view);

    ScratchDirectory files;
};

// Every channel of every texel within tolerance of the expected one.
::testing::AssertionResult texelsNear(const std::vector<Rgba8>& actual, const std::vector<Rgba8>& expected,
                                      int tolerance);

}  // namespace texture_test
