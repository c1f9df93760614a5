// The one-register constant buffers of the image passes. Each carries its meaningful values
// first and fixed constants behind them.
#pragma once

#include <DirectXMath.h>

// Blur and edge passes: the size of the image they step across, in pixels.
DirectX::XMFLOAT4 horizontalBlurScreenSize(float screenWidth);                     // width, 1, 1, 1
DirectX::XMFLOAT4 verticalBlurScreenSize(float screenHeight);                      // height, 1, 1, 1
DirectX::XMFLOAT4 edgeDetectionScreenSize(float screenWidth, float screenHeight);  // width, height, 1, 1

// The glow map's colour: red, green, blue from glowColour, alpha 1.
DirectX::XMFLOAT4 glowColourContents(const float* glowColour);
// The strength the blurred glow is added with: value, 0, 0, 0.
DirectX::XMFLOAT4 glowValueContents(float glowValue);
