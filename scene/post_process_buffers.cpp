#include "post_process_buffers.h"

using namespace DirectX;

XMFLOAT4 horizontalBlurScreenSize(float screenWidth) { return XMFLOAT4(screenWidth, 1.0f, 1.0f, 1.0f); }

XMFLOAT4 verticalBlurScreenSize(float screenHeight) { return XMFLOAT4(screenHeight, 1.0f, 1.0f, 1.0f); }

XMFLOAT4 edgeDetectionScreenSize(float screenWidth, float screenHeight) {
    return XMFLOAT4(screenWidth, screenHeight, 1.0f, 1.0f);
}

XMFLOAT4 glowColourContents(const float* glowColour) {
    return XMFLOAT4(glowColour[0], glowColour[1], glowColour[2], 1.0f);
}

XMFLOAT4 glowValueContents(float glowValue) { return XMFLOAT4(glowValue, 0.0f, 0.0f, 0.0f); }
