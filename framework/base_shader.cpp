/*
 * Each load method reads a compiled file through readStageFile, creates its stage object from the
 * bytes and releases the blob. Vertex loading also builds an input layout, and the three public
 * variants differ only in the vertex fields they describe. Stages that are not loaded stay null,
 * and draw() relies on this to switch them off. The context keeps its bindings between calls, so
 * draw() sets every stage again rather than trusting what the previous wrapper left.
 */
#include "base_shader.h"

#include <d3dcompiler.h>
#include <windows.h>

#include <cstdlib>
#include <cwchar>

#include "release_and_null.h"

namespace {
// The texts a stage loader shows when its file name or its file is unusable.
struct StageMessages {
    // The first two texts are message bodies; the third is a caption, shown above the file name
    // itself.
    const wchar_t* missingDot;
    const wchar_t* wrongExtension;
    const wchar_t* unreadableCaption;
};

const StageMessages vertexMessages = {L"Error finding vertex shader file", L"Incorrect vertex shader file type",
                                      L"File ERROR"};
const StageMessages pixelMessages = {L"Error finding pixel shader file", L"Incorrect pixel shader file type",
                                     L"File not found"};
const StageMessages hullMessages = {L"Error finding hull shader file", L"Incorrect hull shader file type",
                                    L"File not found"};
const StageMessages domainMessages = {L"Error finding domain shader file", L"Incorrect vertex domain file type",
                                      L"File not found"};
const StageMessages geometryMessages = {L"Error finding geometry shader file",
                                        L"Incorrect geometry shader file type", L"File not found"};
const StageMessages computeMessages = {L"Error finding compute shader file", L"Incorrect compute shader file type",
                                       L"File not found"};

// Checks the file name and reads the whole file; any failure shows its message and ends the
// process, as a wrapper cannot work without its stages.
ID3DBlob* readStageFile(HWND hwnd, const wchar_t* filename, const StageMessages& messages) {
    // The last dot counts, so "light.v2.cso" passes. A dot in a folder name is found too:
    // "../light" fails the extension check, not this one.
    const wchar_t* lastDot = std::wcsrchr(filename, L'.');
    if (!lastDot) {
        MessageBoxW(hwnd, messages.missingDot, L"ERROR", MB_OK);
        std::exit(0);
    }
    // The comparison is case-sensitive, so "light.CSO" is rejected.
    if (std::wcscmp(lastDot + 1, L"cso") != 0) {
        MessageBoxW(hwnd, messages.wrongExtension, L"ERROR", MB_OK);
        std::exit(0);
    }
    ID3DBlob* blob = nullptr;
    if (D3DReadFileToBlob(filename, &blob) != S_OK) {
        MessageBoxW(nullptr, filename, messages.unreadableCaption, MB_OK);
        std::exit(0);
    }
    // The caller owns the blob and must release it.
    return blob;
}

// Describes one per-vertex field in slot 0, the slot BaseMesh binds. The semantic must match an
// input of the vertex shader.
D3D11_INPUT_ELEMENT_DESC vertexElement(const char* semantic, DXGI_FORMAT format, UINT offset) {
    D3D11_INPUT_ELEMENT_DESC desc = {};
    desc.SemanticName = semantic;
    desc.SemanticIndex = 0;
    desc.Format = format;
    desc.InputSlot = 0;
    desc.AlignedByteOffset = offset;
    desc.InputSlotClass = D3D11_INPUT_PER_VERTEX_DATA;
    desc.InstanceDataStepRate = 0;
    return desc;
}
}  // namespace

// Loads nothing: loadShaders is pure virtual and a derived override cannot be reached from a base
// constructor. The device is kept as a plain pointer without adding a reference, so it must stay
// alive while stages are loaded.
BaseShader::BaseShader(ID3D11Device* device, HWND hwnd) : device(device), hwnd(hwnd) {}

BaseShader::~BaseShader() {
    releaseAndNull(pixelShader);
    releaseAndNull(vertexShader);
    releaseAndNull(hullShader);
    releaseAndNull(domainShader);
    releaseAndNull(geometryShader);
    releaseAndNull(computeShader);
}

void BaseShader::loadVertexStageWithLayout(const wchar_t* filename, const D3D11_INPUT_ELEMENT_DESC* polygonLayout,
                                           UINT elementCount) {
    ID3DBlob* vertexShaderBuffer = readStageFile(hwnd, filename, vertexMessages);
    device->CreateVertexShader(vertexShaderBuffer->GetBufferPointer(), vertexShaderBuffer->GetBufferSize(), nullptr,
                               &vertexShader);
    // The layout is checked against the input signature inside the bytecode, so the blob must stay
    // alive until this call is done.
    device->CreateInputLayout(polygonLayout, elementCount, vertexShaderBuffer->GetBufferPointer(),
                              vertexShaderBuffer->GetBufferSize(), &layout);
    vertexShaderBuffer->Release();
}

void BaseShader::loadVertexStage(const wchar_t* filename) {
    // Appended offsets follow from the sizes before them: position at 0, texture coordinates at
    // 12, normal at 20, 32 bytes in all. This matches the mesh stride.
    const D3D11_INPUT_ELEMENT_DESC polygonLayout[] = {
        vertexElement("POSITION", DXGI_FORMAT_R32G32B32_FLOAT, 0),
        vertexElement("TEXCOORD", DXGI_FORMAT_R32G32_FLOAT, D3D11_APPEND_ALIGNED_ELEMENT),
        vertexElement("NORMAL", DXGI_FORMAT_R32G32B32_FLOAT, D3D11_APPEND_ALIGNED_ELEMENT),
    };
    // The count must equal the number of array entries.
    loadVertexStageWithLayout(filename, polygonLayout, 3);
}

void BaseShader::loadColourVertexStage(const wchar_t* filename) {
    // Position at 0 and a four-float colour at 12 make 28 bytes, so this layout needs vertices of
    // its own kind, not the position, texture and normal form.
    const D3D11_INPUT_ELEMENT_DESC polygonLayout[] = {
        vertexElement("POSITION", DXGI_FORMAT_R32G32B32_FLOAT, 0),
        vertexElement("COLOR", DXGI_FORMAT_R32G32B32A32_FLOAT, D3D11_APPEND_ALIGNED_ELEMENT),
    };
    loadVertexStageWithLayout(filename, polygonLayout, 2);
}

void BaseShader::loadTextureVertexStage(const wchar_t* filename) {
    // The same first two fields as loadVertexStage, at offsets 0 and 12. Vertices that also carry
    // a normal can feed it, because the stride comes from the bound buffer.
    const D3D11_INPUT_ELEMENT_DESC polygonLayout[] = {
        vertexElement("POSITION", DXGI_FORMAT_R32G32B32_FLOAT, 0),
        vertexElement("TEXCOORD", DXGI_FORMAT_R32G32_FLOAT, D3D11_APPEND_ALIGNED_ELEMENT),
    };
    loadVertexStageWithLayout(filename, polygonLayout, 2);
}

void BaseShader::loadPixelStage(const wchar_t* filename) {
    ID3DBlob* blob = readStageFile(hwnd, filename, pixelMessages);
    device->CreatePixelShader(blob->GetBufferPointer(), blob->GetBufferSize(), nullptr, &pixelShader);
    // Direct3D keeps its own copy of the bytecode, so the blob is no longer needed once the stage
    // exists.
    blob->Release();
}

void BaseShader::loadHullStage(const wchar_t* filename) {
    ID3DBlob* blob = readStageFile(hwnd, filename, hullMessages);
    device->CreateHullShader(blob->GetBufferPointer(), blob->GetBufferSize(), nullptr, &hullShader);
    blob->Release();
}

void BaseShader::loadDomainStage(const wchar_t* filename) {
    ID3DBlob* blob = readStageFile(hwnd, filename, domainMessages);
    device->CreateDomainShader(blob->GetBufferPointer(), blob->GetBufferSize(), nullptr, &domainShader);
    blob->Release();
}

void BaseShader::loadGeometryStage(const wchar_t* filename) {
    ID3DBlob* blob = readStageFile(hwnd, filename, geometryMessages);
    device->CreateGeometryShader(blob->GetBufferPointer(), blob->GetBufferSize(), nullptr, &geometryShader);
    blob->Release();
}

void BaseShader::loadComputeStage(const wchar_t* filename) {
    ID3DBlob* blob = readStageFile(hwnd, filename, computeMessages);
    device->CreateComputeShader(blob->GetBufferPointer(), blob->GetBufferSize(), nullptr, &computeShader);
    blob->Release();
}

// The mesh's buffers and topology must be bound first; indexCount is the number of indices to read
// from the start of the index buffer.
void BaseShader::draw(ID3D11DeviceContext* context, int indexCount) {
    context->IASetInputLayout(layout);
    context->VSSetShader(vertexShader, nullptr, 0);
    context->PSSetShader(pixelShader, nullptr, 0);
    context->CSSetShader(nullptr, nullptr, 0);
    // The hull stage decides for both tessellation stages, so a wrapper that loads one must load
    // the other. It also needs a patch-list topology.
    if (hullShader) {
        context->HSSetShader(hullShader, nullptr, 0);
        context->DSSetShader(domainShader, nullptr, 0);
    } else {
        context->HSSetShader(nullptr, nullptr, 0);
        context->DSSetShader(nullptr, nullptr, 0);
    }
    // A null geometry shader is bound as it is, which removes one left by an earlier draw.
    context->GSSetShader(geometryShader, nullptr, 0);
    context->DrawIndexed(indexCount, 0, 0);
}

// Here x, y and z count thread groups, not threads. The graphics stages are left alone, and the
// compute shader stays bound until a later draw() clears it.
void BaseShader::dispatch(ID3D11DeviceContext* context, unsigned x, unsigned y, unsigned z) {
    context->CSSetShader(computeShader, nullptr, 0);
    context->Dispatch(x, y, z);
}
