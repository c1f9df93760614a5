#include "hlsl/blob.h"

#include <cstring>
#include <exception>
#include <vector>

#include "common/com_object.h"

namespace platform::hlsl {
namespace {

class Blob final : public ComObject<ID3D10Blob> {
public:
    explicit Blob(std::size_t size) : bytes(size) {}

    LPVOID STDMETHODCALLTYPE GetBufferPointer() override { return bytes.empty() ? nullptr : bytes.data(); }
    SIZE_T STDMETHODCALLTYPE GetBufferSize() override { return bytes.size(); }

private:
    std::vector<unsigned char> bytes;
};

}  // namespace

ID3DBlob* createBlob(const void* data, std::size_t size) {
    Blob* blob = nullptr;
    try {
        blob = new Blob(size);
    } catch (const std::exception&) {  // bad_alloc, or length_error for absurd sizes
        return nullptr;
    }
    if (data && size > 0) std::memcpy(blob->GetBufferPointer(), data, size);
    return blob;
}

ID3DBlob* createTextBlob(const std::string& text) { return createBlob(text.c_str(), text.size() + 1); }

}  // namespace platform::hlsl
