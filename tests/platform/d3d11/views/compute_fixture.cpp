#include "compute_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace d3d11_test {

void ComputeTest::SetUp() {
    D3D11Test::SetUp();
    applyRasterizer({D3D11_FILL_SOLID, D3D11_CULL_NONE, TRUE, 0, 0, 0, TRUE, FALSE, FALSE, FALSE});
}

ComRef<ID3D11ComputeShader> ComputeTest::computeShader(const char* source) {
    const std::vector<std::uint8_t> code = compile(source, "cs_5_0");
    ID3D11ComputeShader* shader = nullptr;
    EXPECT_EQ(device->CreateComputeShader(code.data(), code.size(), nullptr, &shader), S_OK);
    return ComRef<ID3D11ComputeShader>::adopt(shader);
}

ComRef<ID3D11Buffer> ComputeTest::createBufferOf(UINT byteWidth, UINT bindFlags, UINT miscFlags, UINT stride,
                                                 const void* data) {
    const D3D11_BUFFER_DESC desc{byteWidth, D3D11_USAGE_DEFAULT, bindFlags, 0, miscFlags, stride};
    const D3D11_SUBRESOURCE_DATA initial{data, 0, 0};
    ID3D11Buffer* buffer = nullptr;
    EXPECT_EQ(device->CreateBuffer(&desc, data ? &initial : nullptr, &buffer), S_OK);
    return ComRef<ID3D11Buffer>::adopt(buffer);
}

ComRef<ID3D11UnorderedAccessView> ComputeTest::createUav(ID3D11Resource* resource,
                                                         const D3D11_UNORDERED_ACCESS_VIEW_DESC* desc) {
    ID3D11UnorderedAccessView* view = nullptr;
    EXPECT_EQ(device->CreateUnorderedAccessView(resource, desc, &view), S_OK);
    return ComRef<ID3D11UnorderedAccessView>::adopt(view);
}

D3D11_UNORDERED_ACCESS_VIEW_DESC ComputeTest::bufferUavDesc(DXGI_FORMAT format, UINT first, UINT count, UINT flags) {
    D3D11_UNORDERED_ACCESS_VIEW_DESC desc{};
    desc.Format = format;
    desc.ViewDimension = D3D11_UAV_DIMENSION_BUFFER;
    desc.Buffer = {first, count, flags};
    return desc;
}

D3D11_SHADER_RESOURCE_VIEW_DESC ComputeTest::bufferSrvDesc(DXGI_FORMAT format, UINT first, UINT count, bool raw) {
    D3D11_SHADER_RESOURCE_VIEW_DESC desc{};
    desc.Format = format;
    desc.ViewDimension = D3D11_SRV_DIMENSION_BUFFEREX;
    desc.BufferEx = {first, count, raw ? UINT(D3D11_BUFFEREX_SRV_FLAG_RAW) : 0u};
    return desc;
}

std::vector<std::uint32_t> ComputeTest::readWords(ID3D11Buffer* buffer) {
    D3D11_BUFFER_DESC desc{};
    buffer->GetDesc(&desc);
    const D3D11_BUFFER_DESC stagingDesc{desc.ByteWidth, D3D11_USAGE_STAGING, 0, D3D11_CPU_ACCESS_READ, 0, 0};
    ID3D11Buffer* staging = nullptr;
    EXPECT_EQ(device->CreateBuffer(&stagingDesc, nullptr, &staging), S_OK);
    ComRef<ID3D11Buffer> owned = ComRef<ID3D11Buffer>::adopt(staging);
    context->CopyResource(staging, buffer);
    D3D11_MAPPED_SUBRESOURCE mapped{};
    std::vector<std::uint32_t> words(desc.ByteWidth / 4);
    EXPECT_EQ(context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped), S_OK);
    if (mapped.pData) std::memcpy(words.data(), mapped.pData, words.size() * 4);
    context->Unmap(staging, 0);
    return words;
}

std::vector<float> ComputeTest::readFloats(ID3D11Buffer* buffer) {
    const std::vector<std::uint32_t> words = readWords(buffer);
    std::vector<float> floats(words.size());
    std::memcpy(floats.data(), words.data(), words.size() * 4);
    return floats;
}

void ComputeTest::dispatch(ID3D11ComputeShader* shader, const std::vector<ID3D11UnorderedAccessView*>& views, UINT x,
                           UINT y, UINT z, const UINT* initialCounts) {
    context->CSSetShader(shader, nullptr, 0);
    context->CSSetUnorderedAccessViews(0, UINT(views.size()), views.data(), initialCounts);
    context->Dispatch(x, y, z);
}

}  // namespace d3d11_test
