// Feeds arbitrary token streams, as the SHDR and SHEX parts of fxc's containers hold them, to the
// layer's reading of the token format: the decoder, the listing D3DDisassemble writes and the
// declarations and statistics D3DReflect reports. The bytes also go, in a container with a
// valid checksum, through D3DReflect and D3DDisassemble themselves. Nothing may crash, read
// outside the bytes or take memory out of proportion to them; what decodes must list and be
// reflected.
#include <d3dcompiler.h>
#include <hlsl/dxbc_container.h>
#include <hlsl/tpf/tpf_facts.h>
#include <hlsl/tpf/tpf_listing.h>
#include <hlsl/tpf/tpf_program.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

namespace hlsl = platform::hlsl;

void throughTheApi(const std::uint8_t* data, std::size_t size, bool decodes) {
    const std::vector<std::uint8_t> container = hlsl::dxbc::build({{hlsl::dxbc::fourCc("SHEX"), {data, data + size}}});
    void* reflection = nullptr;
    const HRESULT reflected = D3DReflect(container.data(), container.size(), IID_ID3D11ShaderReflection, &reflection);
    if ((reflected == S_OK) != decodes) std::abort();
    if (reflection) {
        auto* r = static_cast<ID3D11ShaderReflection*>(reflection);
        D3D11_SHADER_DESC desc{};
        r->GetDesc(&desc);
        UINT x, y, z;
        r->GetThreadGroupSize(&x, &y, &z);
        r->Release();
    }
    ID3DBlob* listing = nullptr;
    const HRESULT listed = D3DDisassemble(container.data(), container.size(), 0, nullptr, &listing);
    if ((listed == S_OK) != decodes) std::abort();
    if (listing) listing->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The decoder reads the bytes where they lie: a copy of exactly their size lets the address
    // sanitizer see a read past them. A container pads its parts to whole words, so the words
    // judged are the bytes padded with zeros.
    std::vector<std::uint8_t> bytes(data, data + size);
    bytes.resize((size + 3) / 4 * 4);
    const hlsl::tpf::Decoded decoded = hlsl::tpf::decode(bytes.data(), bytes.size());
    if (decoded.program) {
        if (hlsl::tpf::listing(*decoded.program).empty()) std::abort();
        (void)hlsl::tpf::programFacts(*decoded.program);
    } else if (decoded.error.empty()) {
        std::abort();
    }
    throughTheApi(bytes.data(), bytes.size(), decoded.program.has_value());
    return 0;
}
