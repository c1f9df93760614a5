#include <cstring>
#include <fstream>
#include <memory>

#include "d3d11_fixture.h"
#include "model.h"
#include "plane_mesh.h"
#include "tessellation_sphere_mesh.h"
#include "tree_point_mesh.h"

using d3d11_test::D3D11Test;
using platform::ComRef;

namespace {

class MeshBuffers : public D3D11Test {
protected:
    struct InputAssembly {
        ComRef<ID3D11Buffer> vertexBuffer;
        UINT stride = 0, offset = 0;
        ComRef<ID3D11Buffer> indexBuffer;
        DXGI_FORMAT indexFormat = DXGI_FORMAT_UNKNOWN;
        UINT indexOffset = 0;
        D3D11_PRIMITIVE_TOPOLOGY topology = D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED;
    };

    InputAssembly boundInput() {
        InputAssembly bound;
        ID3D11Buffer* vertexBuffer = nullptr;
        context->IAGetVertexBuffers(0, 1, &vertexBuffer, &bound.stride, &bound.offset);
        bound.vertexBuffer = ComRef<ID3D11Buffer>::adopt(vertexBuffer);
        ID3D11Buffer* indexBuffer = nullptr;
        context->IAGetIndexBuffer(&indexBuffer, &bound.indexFormat, &bound.indexOffset);
        bound.indexBuffer = ComRef<ID3D11Buffer>::adopt(indexBuffer);
        context->IAGetPrimitiveTopology(&bound.topology);
        return bound;
    }

    // The contents of a buffer, read back through a STAGING copy.
    std::vector<std::uint8_t> contents(ID3D11Buffer* buffer) {
        D3D11_BUFFER_DESC desc{};
        buffer->GetDesc(&desc);
        desc.Usage = D3D11_USAGE_STAGING;
        desc.BindFlags = 0;
        desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
        ID3D11Buffer* staging = nullptr;
        EXPECT_EQ(device->CreateBuffer(&desc, nullptr, &staging), S_OK);
        if (!staging) return {};
        context->CopyResource(staging, buffer);
        D3D11_MAPPED_SUBRESOURCE mapped{};
        std::vector<std::uint8_t> bytes;
        if (context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped) == S_OK) {
            const auto* data = static_cast<const std::uint8_t*>(mapped.pData);
            bytes.assign(data, data + desc.ByteWidth);
            context->Unmap(staging, 0);
        }
        staging->Release();
        return bytes;
    }

    template <typename T>
    static std::vector<std::uint8_t> bytesOf(const std::vector<T>& values) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(values.data());
        return std::vector<std::uint8_t>(data, data + values.size() * sizeof(T));
    }
};

}  // namespace

TEST_F(MeshBuffers, ImmutableBuffersHoldTheGeneratedArraysAndBindAtSlotZero) {
    PlaneMesh plane(device.get(), context.get(), 3);
    EXPECT_EQ(plane.indexCount(), 24);
    plane.bindBuffers(context.get(), D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);

    const InputAssembly bound = boundInput();
    ASSERT_NE(bound.vertexBuffer.get(), nullptr);
    ASSERT_NE(bound.indexBuffer.get(), nullptr);
    EXPECT_EQ(bound.stride, 32u);
    EXPECT_EQ(bound.offset, 0u);
    EXPECT_EQ(bound.indexFormat, DXGI_FORMAT_R32_UINT);
    EXPECT_EQ(bound.indexOffset, 0u);
    EXPECT_EQ(bound.topology, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);

    const struct {
        ID3D11Buffer* buffer;
        UINT byteWidth, bindFlags;
    } buffers[] = {{bound.vertexBuffer.get(), 24 * 32, D3D11_BIND_VERTEX_BUFFER},
                   {bound.indexBuffer.get(), 24 * 4, D3D11_BIND_INDEX_BUFFER}};
    for (const auto& expected : buffers) {
        D3D11_BUFFER_DESC desc{};
        expected.buffer->GetDesc(&desc);
        EXPECT_EQ(desc.ByteWidth, expected.byteWidth);
        EXPECT_EQ(desc.Usage, D3D11_USAGE_DEFAULT);
        EXPECT_EQ(desc.BindFlags, expected.bindFlags);
        EXPECT_EQ(desc.CPUAccessFlags, 0u);
    }
    const MeshData generated = PlaneMesh::generate(3);
    EXPECT_EQ(contents(bound.vertexBuffer.get()), bytesOf(generated.vertices));
    EXPECT_EQ(contents(bound.indexBuffer.get()), bytesOf(generated.indices));
}

TEST_F(MeshBuffers, OneArgumentBindingsFixTheirTopology) {
    TessellationSphereMesh sphere(device.get(), context.get(), 2);
    EXPECT_EQ(sphere.indexCount(), 144);
    sphere.bindBuffers(context.get());
    EXPECT_EQ(boundInput().topology, D3D11_PRIMITIVE_TOPOLOGY_3_CONTROL_POINT_PATCHLIST);
    static_cast<BaseMesh&>(sphere).bindBuffers(context.get(), D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    EXPECT_EQ(boundInput().topology, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);

    TreePointMesh trees(device.get(), context.get());
    EXPECT_EQ(trees.indexCount(), 3);
    trees.bindBuffers(context.get());
    EXPECT_EQ(boundInput().topology, D3D11_PRIMITIVE_TOPOLOGY_POINTLIST);
}

TEST_F(MeshBuffers, EmptyMeshesBindNothingAndDrawNothing) {
    PlaneMesh noCells(device.get(), context.get(), 1);
    Model unreadable(device.get(), context.get(), "no/such/model.obj");
    for (BaseMesh* mesh : {static_cast<BaseMesh*>(&noCells), static_cast<BaseMesh*>(&unreadable)}) {
        EXPECT_EQ(mesh->indexCount(), 0);
        mesh->bindBuffers(context.get(), D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
        const InputAssembly bound = boundInput();
        EXPECT_EQ(bound.vertexBuffer.get(), nullptr);
        EXPECT_EQ(bound.indexBuffer.get(), nullptr);
    }
}

TEST_F(MeshBuffers, ModelBuffersHoldTheMirroredCorners) {
    const std::string path = testing::TempDir() + "mesh_buffers_model.obj";
    std::ofstream(path) << "v 1 2 3\nv 4 5 6\nv 7 8 9\nvt 0 1\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\n";
    Model model(device.get(), context.get(), path.c_str());
    EXPECT_EQ(model.indexCount(), 3);
    model.bindBuffers(context.get(), D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    const std::vector<std::uint8_t> vertices = contents(boundInput().vertexBuffer.get());
    ASSERT_EQ(vertices.size(), 3 * sizeof(MeshVertex));
    MeshVertex first;
    std::memcpy(&first, vertices.data(), sizeof(first));
    EXPECT_EQ(first.position.z, -3.0f);
    EXPECT_EQ(first.normal.z, -1.0f);
    EXPECT_EQ(first.texture.y, 1.0f);
}
