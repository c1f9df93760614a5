// IWICStream: a read-only stream over memory the program owns, a file read whole, or a region
// of another stream.
#pragma once

#include <wincodec.h>

namespace platform::wic {

HRESULT createStream(IWICStream** stream);

}  // namespace platform::wic
