// The D3DCompiler calls that read compiled shaders: D3DReflect, the blob-part and signature
// helpers, D3DStripShader, D3DDisassemble, and D3DWriteBlobToFile.
#include <d3dcompiler.h>

#include <cstdio>
#include <new>
#include <optional>
#include <vector>

#include "common/windows_path.h"
#include "hlsl/blob.h"
#include "hlsl/container.h"
#include "hlsl/disassembly.h"
#include "hlsl/dxbc_container.h"
#include "hlsl/shader_reflection.h"

namespace {

namespace dxbc = platform::hlsl::dxbc;

std::optional<std::vector<dxbc::Part>> partsOf(LPCVOID data, SIZE_T size) {
    if (!data) return std::nullopt;
    return dxbc::parse(data, size);
}

HRESULT deliver(const std::vector<std::uint8_t>& bytes, ID3DBlob** blob) {
    *blob = platform::hlsl::createBlob(bytes.data(), bytes.size());
    return *blob ? S_OK : E_OUTOFMEMORY;
}

// A container of the parts with any of the codes, in their order; E_FAIL when it has none of
// the signatures asked for.
HRESULT signatureContainer(LPCVOID data, SIZE_T size, std::initializer_list<std::uint32_t> codes, ID3DBlob** blob) {
    if (blob) *blob = nullptr;
    if (!blob) return E_INVALIDARG;
    const std::optional<std::vector<dxbc::Part>> parts = partsOf(data, size);
    if (!parts) return E_INVALIDARG;
    std::vector<dxbc::OwnedPart> kept;
    for (const std::uint32_t code : codes) {
        const dxbc::Part* part = dxbc::find(*parts, code);
        if (part) kept.push_back({part->fourCc, std::vector<std::uint8_t>(part->data, part->data + part->size)});
    }
    if (kept.empty()) return E_FAIL;
    return deliver(dxbc::build(kept), blob);
}

constexpr std::uint32_t kInputSignatures[] = {dxbc::fourCc("ISGN"), dxbc::fourCc("ISG1")};
constexpr std::uint32_t kOutputSignatures[] = {dxbc::fourCc("OSGN"), dxbc::fourCc("OSG5"), dxbc::fourCc("OSG1")};
constexpr std::uint32_t kPatchSignatures[] = {dxbc::fourCc("PCSG"), dxbc::fourCc("PSG1")};

// The signature part of each kind the container has first.
std::uint32_t presentCode(const std::vector<dxbc::Part>& parts, const std::uint32_t* codes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (dxbc::find(parts, codes[i])) return codes[i];
    }
    return 0;
}

// A part handed out as its bytes alone.
std::uint32_t rawPartCode(D3D_BLOB_PART part) {
    switch (part) {
        case D3D_BLOB_DEBUG_INFO: return dxbc::fourCc("SDBG");
        case D3D_BLOB_LEGACY_SHADER: return dxbc::fourCc("Aon9");
        case D3D_BLOB_XNA_PREPASS_SHADER: return dxbc::fourCc("XNAP");
        case D3D_BLOB_XNA_SHADER: return dxbc::fourCc("XNAS");
        case D3D_BLOB_PRIVATE_DATA: return dxbc::fourCc("PRIV");
        case D3D_BLOB_ROOT_SIGNATURE: return dxbc::fourCc("RTS0");
        case D3D_BLOB_DEBUG_NAME: return dxbc::fourCc("ILDN");
        default: return 0;
    }
}

}  // namespace

HRESULT WINAPI D3DReflect(LPCVOID pSrcData, SIZE_T SrcDataSize, REFIID pInterface, void** ppReflector) {
    if (ppReflector) *ppReflector = nullptr;
    if (!ppReflector || !pSrcData) return E_INVALIDARG;
    if (pInterface != IID_ID3D11ShaderReflection) return E_NOINTERFACE;
    ID3D11ShaderReflection* reflection = nullptr;
    const HRESULT result = platform::hlsl::createShaderReflection(pSrcData, SrcDataSize, &reflection);
    *ppReflector = reflection;
    return result;
}

HRESULT WINAPI D3DGetBlobPart(LPCVOID pSrcData, SIZE_T SrcDataSize, D3D_BLOB_PART Part, UINT Flags, ID3DBlob** ppPart) {
    if (ppPart) *ppPart = nullptr;
    if (!ppPart || Flags != 0) return E_INVALIDARG;
    const std::optional<std::vector<dxbc::Part>> parts = partsOf(pSrcData, SrcDataSize);
    if (!parts) return E_INVALIDARG;
    const std::uint32_t input = presentCode(*parts, kInputSignatures, 2);
    const std::uint32_t output = presentCode(*parts, kOutputSignatures, 3);
    const std::uint32_t patch = presentCode(*parts, kPatchSignatures, 2);
    switch (Part) {
        case D3D_BLOB_INPUT_SIGNATURE_BLOB: return signatureContainer(pSrcData, SrcDataSize, {input}, ppPart);
        case D3D_BLOB_OUTPUT_SIGNATURE_BLOB: return signatureContainer(pSrcData, SrcDataSize, {output}, ppPart);
        case D3D_BLOB_INPUT_AND_OUTPUT_SIGNATURE_BLOB:
            if (!input || !output) return E_FAIL;
            return signatureContainer(pSrcData, SrcDataSize, {input, output}, ppPart);
        case D3D_BLOB_PATCH_CONSTANT_SIGNATURE_BLOB: return signatureContainer(pSrcData, SrcDataSize, {patch}, ppPart);
        case D3D_BLOB_ALL_SIGNATURE_BLOB:
            return signatureContainer(pSrcData, SrcDataSize, {input, output, patch}, ppPart);
        default: break;
    }
    const std::uint32_t code = rawPartCode(Part);
    const dxbc::Part* part = code ? dxbc::find(*parts, code) : nullptr;
    if (!part) return E_FAIL;
    *ppPart = platform::hlsl::createBlob(part->data, part->size);
    return *ppPart ? S_OK : E_OUTOFMEMORY;
}

HRESULT WINAPI D3DGetInputSignatureBlob(LPCVOID pSrcData, SIZE_T SrcDataSize, ID3DBlob** ppSignatureBlob) {
    return D3DGetBlobPart(pSrcData, SrcDataSize, D3D_BLOB_INPUT_SIGNATURE_BLOB, 0, ppSignatureBlob);
}

HRESULT WINAPI D3DGetOutputSignatureBlob(LPCVOID pSrcData, SIZE_T SrcDataSize, ID3DBlob** ppSignatureBlob) {
    return D3DGetBlobPart(pSrcData, SrcDataSize, D3D_BLOB_OUTPUT_SIGNATURE_BLOB, 0, ppSignatureBlob);
}

HRESULT WINAPI D3DGetInputAndOutputSignatureBlob(LPCVOID pSrcData, SIZE_T SrcDataSize, ID3DBlob** ppSignatureBlob) {
    return D3DGetBlobPart(pSrcData, SrcDataSize, D3D_BLOB_INPUT_AND_OUTPUT_SIGNATURE_BLOB, 0, ppSignatureBlob);
}

HRESULT WINAPI D3DStripShader(LPCVOID pShaderBytecode, SIZE_T BytecodeLength, UINT uStripFlags,
                              ID3DBlob** ppStrippedBlob) {
    if (ppStrippedBlob) *ppStrippedBlob = nullptr;
    if (!ppStrippedBlob) return E_INVALIDARG;
    const std::optional<std::vector<dxbc::Part>> parts = partsOf(pShaderBytecode, BytecodeLength);
    if (!parts) return E_INVALIDARG;
    const auto stripped = [uStripFlags](std::uint32_t code) {
        if (uStripFlags & D3DCOMPILER_STRIP_REFLECTION_DATA) {
            if (code == dxbc::fourCc("RDEF") || code == dxbc::fourCc("STAT")) return true;
        }
        if (uStripFlags & D3DCOMPILER_STRIP_DEBUG_INFO) {
            if (code == dxbc::fourCc("SDBG") || code == dxbc::fourCc("ILDB") || code == dxbc::fourCc("ILDN")) return true;
        }
        if ((uStripFlags & D3DCOMPILER_STRIP_PRIVATE_DATA) && code == dxbc::fourCc("PRIV")) return true;
        if ((uStripFlags & D3DCOMPILER_STRIP_ROOT_SIGNATURE) && code == dxbc::fourCc("RTS0")) return true;
        return false;
    };
    try {
        std::vector<dxbc::OwnedPart> kept;
        for (const dxbc::Part& part : *parts) {
            if (stripped(part.fourCc)) continue;
            // The layer's code keeps its debug lines in the SPIR-V itself.
            std::optional<std::vector<std::uint8_t>> code;
            if (uStripFlags & D3DCOMPILER_STRIP_DEBUG_INFO) code = platform::hlsl::spirvPartWithoutDebugLines(part);
            kept.push_back({part.fourCc, code ? std::move(*code) : std::vector<std::uint8_t>(part.data, part.data + part.size)});
        }
        return deliver(dxbc::build(kept), ppStrippedBlob);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT WINAPI D3DDisassemble(LPCVOID pSrcData, SIZE_T SrcDataSize, UINT Flags, LPCSTR szComments,
                              ID3DBlob** ppDisassembly) {
    (void)Flags;  // colour, numbering and offsets are options of fxc's own bytecode listing
    if (ppDisassembly) *ppDisassembly = nullptr;
    if (!ppDisassembly) return E_INVALIDARG;
    const std::optional<std::vector<dxbc::Part>> parts = partsOf(pSrcData, SrcDataSize);
    if (!parts) return E_INVALIDARG;
    try {
        const std::optional<std::string> listing = platform::hlsl::disassemble(*parts, szComments ? szComments : "");
        if (!listing) return E_INVALIDARG;
        *ppDisassembly = platform::hlsl::createTextBlob(*listing);
        return *ppDisassembly ? S_OK : E_OUTOFMEMORY;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT WINAPI D3DWriteBlobToFile(ID3DBlob* pBlob, LPCWSTR pFileName, BOOL bOverwrite) {
    if (!pBlob || !pFileName) return E_INVALIDARG;
    const platform::ResolvedPath path = platform::resolveWindowsPath(pFileName);
    if (path.found == platform::ResolvedPath::Found::NotEvenDirectory) return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    std::FILE* file = std::fopen(path.hostPath.c_str(), bOverwrite ? "wb" : "wbx");
    if (!file) {
        return path.found == platform::ResolvedPath::Found::Everything && !bOverwrite
                   ? HRESULT_FROM_WIN32(ERROR_FILE_EXISTS)
                   : HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    }
    const SIZE_T size = pBlob->GetBufferSize();
    const bool written = size == 0 || std::fwrite(pBlob->GetBufferPointer(), 1, size, file) == size;
    const bool closed = std::fclose(file) == 0;
    return written && closed ? S_OK : E_FAIL;
}
