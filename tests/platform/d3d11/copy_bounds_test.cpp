// Offsets, sizes and boxes at the edges of what they address: a range that ends exactly at the
// end goes ahead, one byte or texel past it or a 32-bit sum that wraps around is dropped, and
// nothing is written outside the resources.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "d3d11_fixture.h"

namespace d3d11_test {
namespace {

constexpr UINT kBufferBytes = 64;

struct BufferCopyCase {
    const char* name;
    UINT dstX;
    UINT srcLeft;
    UINT srcRight;
    bool copies;
};

const BufferCopyCase kBufferCopies[] = {
    {"start", 0, 0, 16, true},
    {"destination exact end", kBufferBytes - 16, 0, 16, true},
    {"destination one past", kBufferBytes - 15, 0, 16, false},
    {"source exact end", 0, kBufferBytes - 16, kBufferBytes, true},
    {"source one past", 0, kBufferBytes - 15, kBufferBytes + 1, false},
    {"destination wraps", 0xFFFFFFF8u, 0, 16, false},
    {"destination wraps to zero", 0xFFFFFFF0u, 0, 16, false},
    {"source size wraps", 8, 8, 0xFFFFFFFFu, false},
};

class CopyBoundsTest : public D3D11Test {
protected:
    // A buffer of the usage holding bytes; STAGING buffers allow reads and writes.
    ComRef<ID3D11Buffer> buffer(D3D11_USAGE usage, const std::vector<std::uint8_t>& bytes) {
        D3D11_BUFFER_DESC desc{kBufferBytes, usage, 0, 0, 0, 0};
        if (usage == D3D11_USAGE_STAGING) desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ | D3D11_CPU_ACCESS_WRITE;
        if (usage == D3D11_USAGE_DYNAMIC) desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
        if (usage != D3D11_USAGE_STAGING) desc.BindFlags = D3D11_BIND_VERTEX_BUFFER;
        const D3D11_SUBRESOURCE_DATA data{bytes.data(), 0, 0};
        ID3D11Buffer* created = nullptr;
        EXPECT_EQ(device->CreateBuffer(&desc, &data, &created), S_OK);
        return ComRef<ID3D11Buffer>::adopt(created);
    }

    std::vector<std::uint8_t> read(ID3D11Buffer* source) {
        const auto staging = buffer(D3D11_USAGE_STAGING, std::vector<std::uint8_t>(kBufferBytes));
        context->CopyResource(staging.get(), source);
        D3D11_MAPPED_SUBRESOURCE mapped{};
        EXPECT_EQ(context->Map(staging.get(), 0, D3D11_MAP_READ, 0, &mapped), S_OK);
        const auto* bytes = static_cast<const std::uint8_t*>(mapped.pData);
        std::vector<std::uint8_t> result(bytes, bytes + kBufferBytes);
        context->Unmap(staging.get(), 0);
        return result;
    }
};

TEST_F(CopyBoundsTest, BufferRegionCopiesStopAtTheEndOfBothBuffers) {
    std::vector<std::uint8_t> sourceBytes(kBufferBytes);
    for (UINT i = 0; i < kBufferBytes; ++i) sourceBytes[i] = std::uint8_t(0x80 + i);
    const std::vector<std::uint8_t> zeros(kBufferBytes, 0);
    const struct {
        D3D11_USAGE source, destination;
    } usages[] = {{D3D11_USAGE_STAGING, D3D11_USAGE_STAGING},
                  {D3D11_USAGE_DEFAULT, D3D11_USAGE_STAGING},
                  {D3D11_USAGE_STAGING, D3D11_USAGE_DYNAMIC},
                  {D3D11_USAGE_DEFAULT, D3D11_USAGE_DEFAULT}};
    for (const auto& pair : usages) {
        for (const BufferCopyCase& c : kBufferCopies) {
            SCOPED_TRACE(testing::Message() << c.name << ", usage " << pair.source << " to " << pair.destination);
            const auto source = buffer(pair.source, sourceBytes);
            const auto destination = buffer(pair.destination, zeros);
            const D3D11_BOX box{c.srcLeft, 0, 0, c.srcRight, 1, 1};
            context->CopySubresourceRegion(destination.get(), 0, c.dstX, 0, 0, source.get(), 0, &box);

            std::vector<std::uint8_t> expected = zeros;
            if (c.copies) {
                for (UINT i = c.srcLeft; i < c.srcRight; ++i) expected[c.dstX + i - c.srcLeft] = sourceBytes[i];
            }
            EXPECT_EQ(read(destination.get()), expected);
        }
    }
}

TEST_F(CopyBoundsTest, BufferUpdatesStopAtTheEnd) {
    const std::vector<std::uint8_t> data(kBufferBytes + 16, 0xAB);
    const struct {
        const char* name;
        UINT left, right;
        bool writes;
    } cases[] = {
        {"exact end", kBufferBytes - 8, kBufferBytes, true},
        {"one past", kBufferBytes - 8, kBufferBytes + 1, false},
        {"wraps", 0xFFFFFFF8u, 0xFFFFFFFFu, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto destination = buffer(D3D11_USAGE_DEFAULT, std::vector<std::uint8_t>(kBufferBytes, 0));
        const D3D11_BOX box{c.left, 0, 0, c.right, 1, 1};
        context->UpdateSubresource(destination.get(), 0, &box, data.data(), 0, 0);
        std::vector<std::uint8_t> expected(kBufferBytes, 0);
        if (c.writes) {
            for (UINT i = c.left; i < c.right; ++i) expected[i] = 0xAB;
        }
        EXPECT_EQ(read(destination.get()), expected);
    }
}

TEST_F(CopyBoundsTest, TextureBoxesStopAtTheEdgeOfTheLevel) {
    const UINT size = 8;
    const Rgba8 red{255, 0, 0, 255};
    const Rgba8 clear{0, 0, 0, 0};
    const std::vector<Rgba8> redTexels(size * size, red);
    const struct {
        const char* name;
        D3D11_BOX box;
        bool writes;
    } cases[] = {
        {"exact corner", {size - 2, size - 2, 0, size, size, 1}, true},
        {"one column past", {size - 2, 0, 0, size + 1, 2, 1}, false},
        {"one row past", {0, size - 2, 0, 2, size + 1, 1}, false},
        {"past the only slice", {0, 0, 0, 2, 2, 2}, false},
        {"wrapped right edge", {0xFFFFFFF0u, 0, 0, 0xFFFFFFF8u, 2, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto desc = textureDesc(size, size, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE);
        const auto updated = createTexture(desc);
        context->UpdateSubresource(updated.get(), 0, &c.box, redTexels.data(), size * 4, 0);

        const D3D11_SUBRESOURCE_DATA redData{redTexels.data(), size * 4, 0};
        const auto source = createTexture(desc, &redData);
        const auto copied = createTexture(desc);
        context->CopySubresourceRegion(copied.get(), 0, 0, 0, 0, source.get(), 0, &c.box);

        std::vector<Rgba8> updateExpected(size * size, clear);
        std::vector<Rgba8> copyExpected(size * size, clear);
        if (c.writes) {
            for (UINT y = c.box.top; y < c.box.bottom; ++y) {
                for (UINT x = c.box.left; x < c.box.right; ++x) updateExpected[y * size + x] = red;
            }
            for (UINT y = 0; y < c.box.bottom - c.box.top; ++y) {
                for (UINT x = 0; x < c.box.right - c.box.left; ++x) copyExpected[y * size + x] = red;
            }
        }
        EXPECT_EQ(readRgba8(updated.get()), updateExpected);
        EXPECT_EQ(readRgba8(copied.get()), copyExpected);
    }
}

}  // namespace
}  // namespace d3d11_test
