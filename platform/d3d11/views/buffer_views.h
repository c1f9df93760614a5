// What shader-resource and unordered-access views of a buffer share: how a description's element
// range, format and flags select bytes of the buffer, checked as the runtime checks them.
#pragma once

#include <d3d11.h>

#include "d3d11/resources/formats.h"
#include "d3d11/views/views.h"

namespace platform::d3d11 {

class DebugLayer;

enum class BufferViewKind { Typed, Structured, Raw };

struct BufferViewRequest {
    DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN;
    UINT firstElement = 0;
    UINT elementCount = 0;
    bool raw = false;  // D3D11_BUFFEREX_SRV_FLAG_RAW or D3D11_BUFFER_UAV_FLAG_RAW
};

struct ResolvedBufferView {
    BufferViewKind kind = BufferViewKind::Typed;
    const FormatInfo* format = nullptr;  // typed views only
    BufferViewRange range;
};

// E_INVALIDARG when the format does not suit the buffer (structured buffers take UNKNOWN, raw
// views R32_TYPELESS of a buffer that allows them, typed views a format of the kind `typedUse`
// accepts), or the elements run past the buffer; E_NOTIMPL when the first byte is not at an
// offset the GL driver can bind a range from.
HRESULT resolveBufferView(DebugLayer& debug, const char* call, Buffer& buffer, const BufferViewRequest& request,
                          bool (*typedFormatAllowed)(const FormatInfo&), ResolvedBufferView& resolved);

}  // namespace platform::d3d11
