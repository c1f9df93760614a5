// ID3DBlob: an immutable-size byte buffer handed out by D3DCompile, D3DCreateBlob and
// D3DReadFileToBlob.
#pragma once

#include <d3dcommon.h>

#include <cstddef>
#include <string>

namespace platform::hlsl {

// Null when the memory cannot be allocated. The bytes are copied when data is not null and
// zero-filled otherwise.
ID3DBlob* createBlob(const void* data, std::size_t size);

// A blob holding text with its terminating NUL, as the compiler's error blobs do.
ID3DBlob* createTextBlob(const std::string& text);

}  // namespace platform::hlsl
