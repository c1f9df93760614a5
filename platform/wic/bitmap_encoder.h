// Encoders of PNG, JPEG and BMP images, one frame each, over the layer's image writers.
#pragma once

#include <wincodec.h>

namespace platform::wic {

// An uninitialised encoder for one container format (CreateEncoder):
// WINCODEC_ERR_COMPONENTNOTFOUND for a format the layer does not write.
HRESULT createEncoderFor(REFGUID containerFormat, IWICBitmapEncoder** encoder);

}  // namespace platform::wic
