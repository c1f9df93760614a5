// IWICStream: a stream over memory the program owns, a file read whole or written through, or
// a region of another stream.
#pragma once

#include <wincodec.h>

namespace platform::wic {

HRESULT createStream(IWICStream** stream);

}  // namespace platform::wic
