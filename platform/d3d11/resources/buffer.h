// ID3D11Buffer over a GL buffer object. STAGING buffers live in CPU memory only; DYNAMIC buffers
// keep a CPU copy that Map hands out and Unmap uploads. A DYNAMIC constant buffer keeps one GL
// buffer and Unmap writes into it with glNamedBufferSubData, which GL orders after the draws
// already queued, so its GL name never changes and the stages it is bound to need no new
// binding; other DYNAMIC buffers orphan their GL storage on WRITE_DISCARD. Either way the draws
// already queued keep their data.
#pragma once

#include <d3d11.h>

#include <vector>

#include "d3d11/gl/gl.h"
#include "d3d11/resources/resource.h"
#include "d3d11/resources/stream_output_fill.h"

namespace platform::d3d11 {

class Buffer final : public Resource<ID3D11Buffer, D3D11_BUFFER_DESC, D3D11_RESOURCE_DIMENSION_BUFFER> {
public:
    // Validates as CreateBuffer does; S_FALSE for a valid description with a null out-pointer.
    static HRESULT create(Device& device, const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
                          ID3D11Buffer** buffer);

    // The GL buffer; 0 for a STAGING buffer.
    GLuint glName() const { return buffer; }

    HRESULT map(D3D11_MAP mapType, D3D11_MAPPED_SUBRESOURCE* mapped);
    void unmap();
    // UpdateSubresource: a null box replaces the whole buffer.
    void update(const D3D11_BOX* box, const void* data);
    // CopyResource and CopySubresourceRegion: size bytes from source at sourceOffset to offset.
    // False, copying nothing, when either range runs past its buffer.
    bool copyFrom(Buffer& source, UINT sourceOffset, UINT offset, UINT size);
    // size bytes of a GL buffer of the device's own (a view's hidden counter) at offset; the
    // caller checks the range.
    void copyFromGl(GLuint source, GLintptr sourceOffset, UINT offset, UINT size);
    // What stream output has written into the buffer.
    StreamOutputFill& streamOutputFill() { return filled; }
    // Copies size bytes at offset as the CPU last wrote them and returns true, when nothing the
    // GPU ran can have changed them since; false when only the GL buffer knows. Kept for small
    // buffers of draw arguments that no shader or stream output can write, so that indirect
    // calls check the common CPU-written arguments without reading the GL buffer back.
    bool readCpuWrittenBytes(UINT offset, UINT size, void* bytes) const;

private:
    Buffer(DeviceServices& device, const D3D11_BUFFER_DESC& desc, const void* initialData);
    ~Buffer() override;

    GLuint buffer = 0;
    std::vector<unsigned char> cpuCopy;  // STAGING contents, or the DYNAMIC map area
    bool mapped = false;
    D3D11_MAP mappedAs = D3D11_MAP_READ;
    StreamOutputFill filled;
    std::vector<unsigned char> cpuWritten;  // the CPU's copy of a tracked argument buffer
    bool cpuWrittenValid = false;           // false once a GPU copy wrote into the buffer
};

}  // namespace platform::d3d11
