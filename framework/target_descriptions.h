// Descriptions and matrices shared by the render device's own target, the off-screen render
// target and the shadow map: each is one 2D texture with a single mip and no multisampling,
// drawn through a viewport that covers it whole and depth range 0 to 1.
#pragma once

#include <DirectXMath.h>
#include <d3d11.h>

// A default-usage 2D texture of one mip level, one array slice and one sample.
D3D11_TEXTURE2D_DESC targetTextureDescription(int width, int height, DXGI_FORMAT format, UINT bindFlags);

// A depth-stencil view of mip 0 of a 2D texture, read as 24-bit depth and 8-bit stencil.
D3D11_DEPTH_STENCIL_VIEW_DESC depthStencilViewDescription();

// A viewport from the origin over width by height pixels, depth 0 to 1.
D3D11_VIEWPORT fullTargetViewport(int width, int height);

// The left-handed perspective projection for a target of this size: a quarter-turn vertical
// field of view and the target's aspect ratio.
DirectX::XMMATRIX targetPerspectiveProjection(int width, int height, float screenNear, float screenDepth);

// The left-handed orthographic projection one unit per pixel of a target of this size.
DirectX::XMMATRIX targetOrthographicProjection(int width, int height, float screenNear, float screenDepth);
