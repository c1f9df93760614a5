// Compute shaders through the compiler, the container and the device: group-shared memory,
// barriers and atomics, the thread-identifying system values, and dispatch with arguments from
// a buffer, each checked by its exact result read back from a buffer.
#include <gtest/gtest.h>

#include <d3d11_1.h>

#include <functional>
#include <numeric>
#include <vector>

#include "compute_fixture.h"

namespace d3d11_test {
namespace {

using Words = std::vector<std::uint32_t>;

class ComputeShaderTest : public ComputeTest {};

TEST_F(ComputeShaderTest, GroupSharedReductionAndAtomicsGiveExactSums) {
    // Each group of 64 threads sums its 64 inputs in group-shared memory, halving the active
    // threads between barriers; thread 0 stores the group's sum and adds it to a grand total.
    const char* source = R"(
        StructuredBuffer<uint> values : register(t0);
        RWStructuredBuffer<uint> groupSums : register(u0);
        RWByteAddressBuffer total : register(u1);
        groupshared uint partial[64];
        [numthreads(64, 1, 1)]
        void main(uint3 id : SV_DispatchThreadID, uint index : SV_GroupIndex, uint3 group : SV_GroupID) {
            partial[index] = values[id.x];
            GroupMemoryBarrierWithGroupSync();
            for (uint stride = 32; stride > 0; stride >>= 1) {
                if (index < stride) partial[index] += partial[index + stride];
                GroupMemoryBarrierWithGroupSync();
            }
            if (index == 0) {
                groupSums[group.x] = partial[0];
                total.InterlockedAdd(0, partial[0]);
            }
        })";
    Words values(256);
    for (std::uint32_t i = 0; i < values.size(); ++i) values[i] = i * i + 1;
    ComRef<ID3D11Buffer> input = createBufferOf(1024, D3D11_BIND_SHADER_RESOURCE,
                                                D3D11_RESOURCE_MISC_BUFFER_STRUCTURED, 4, values.data());
    ComRef<ID3D11Buffer> sums = createBufferOf(16, D3D11_BIND_UNORDERED_ACCESS, D3D11_RESOURCE_MISC_BUFFER_STRUCTURED, 4);
    const Words zero(4, 0);
    ComRef<ID3D11Buffer> total = createBufferOf(16, D3D11_BIND_UNORDERED_ACCESS,
                                                D3D11_RESOURCE_MISC_BUFFER_ALLOW_RAW_VIEWS, 0, zero.data());
    ComRef<ID3D11ShaderResourceView> inputView = createShaderResourceView(input.get());
    ComRef<ID3D11UnorderedAccessView> sumsView = createUav(sums.get(), nullptr);
    const D3D11_UNORDERED_ACCESS_VIEW_DESC rawDesc = bufferUavDesc(DXGI_FORMAT_R32_TYPELESS, 0, 4, D3D11_BUFFER_UAV_FLAG_RAW);
    ComRef<ID3D11UnorderedAccessView> totalView = createUav(total.get(), &rawDesc);
    ID3D11ShaderResourceView* inputs[] = {inputView.get()};
    context->CSSetShaderResources(0, 1, inputs);
    dispatch(computeShader(source).get(), {sumsView.get(), totalView.get()}, 4);

    Words expected(4, 0);
    for (std::uint32_t i = 0; i < values.size(); ++i) expected[i / 64] += values[i];
    EXPECT_EQ(readWords(sums.get()), expected);
    EXPECT_EQ(readWords(total.get())[0], std::accumulate(values.begin(), values.end(), 0u));
}

TEST_F(ComputeShaderTest, SystemValuesNameEachThreadOfEachGroup) {
    const char* source = R"(
        RWStructuredBuffer<uint4> ids : register(u0);
        [numthreads(2, 2, 1)]
        void main(uint3 id : SV_DispatchThreadID, uint3 group : SV_GroupID, uint3 thread : SV_GroupThreadID,
                  uint index : SV_GroupIndex) {
            uint flat = id.y * 6 + id.x;
            ids[flat] = uint4(id.x | (id.y << 8), group.x | (group.y << 8), thread.x | (thread.y << 8), index);
        })";
    ComRef<ID3D11Buffer> ids = createBufferOf(6 * 4 * 16, D3D11_BIND_UNORDERED_ACCESS,
                                              D3D11_RESOURCE_MISC_BUFFER_STRUCTURED, 16);
    ComRef<ID3D11UnorderedAccessView> view = createUav(ids.get(), nullptr);
    dispatch(computeShader(source).get(), {view.get()}, 3, 2);

    Words expected;
    for (std::uint32_t y = 0; y < 4; ++y) {
        for (std::uint32_t x = 0; x < 6; ++x) {
            expected.insert(expected.end(), {x | (y << 8), x / 2 | (y / 2 << 8), x % 2 | (y % 2 << 8), (y % 2) * 2 + x % 2});
        }
    }
    EXPECT_EQ(readWords(ids.get()), expected);
}

// CSSetConstantBuffers1: the shader reads its constants from the range's first on, zero past it.
TEST_F(ComputeShaderTest, ComputeShadersReadTheirConstantBufferRange) {
    const char* source = R"(
        cbuffer Ranged : register(b1) { float4 c[32]; };
        RWStructuredBuffer<float> result : register(u0);
        [numthreads(1, 1, 1)]
        void main() { result[0] = c[0].x + c[20].x; })";
    // Block k of 16 constants starts with k + 1; four constants past its end lies 100, which a
    // read past the range would add.
    std::vector<float> constants(4 * 16 * 4, 0.0f);
    for (int block = 0; block < 3; ++block) {
        constants[block * 64] = float(block + 1);
        constants[(block + 1) * 64 + 16] = 100.0f;
    }
    ComRef<ID3D11Buffer> buffer = createBuffer(D3D11_BIND_CONSTANT_BUFFER, UINT(constants.size() * 4), constants.data());
    ComRef<ID3D11Buffer> result = createBufferOf(4, D3D11_BIND_UNORDERED_ACCESS, D3D11_RESOURCE_MISC_BUFFER_STRUCTURED, 4);
    ComRef<ID3D11UnorderedAccessView> view = createUav(result.get(), nullptr);
    const ComRef<ID3D11ComputeShader> shader = computeShader(source);
    ID3D11DeviceContext1* raw = nullptr;
    ASSERT_EQ(context->QueryInterface(__uuidof(ID3D11DeviceContext1), reinterpret_cast<void**>(&raw)), S_OK);
    const ComRef<ID3D11DeviceContext1> context1 = ComRef<ID3D11DeviceContext1>::adopt(raw);
    for (UINT block = 0; block < 3; ++block) {
        SCOPED_TRACE(block);
        ID3D11Buffer* ranged = buffer.get();
        const UINT first = block * 16, count = 16;
        context1->CSSetConstantBuffers1(1, 1, &ranged, &first, &count);
        dispatch(shader.get(), {view.get()}, 1);
        EXPECT_EQ(readFloats(result.get()), std::vector<float>{float(block + 1)});
    }
}

TEST_F(ComputeShaderTest, DispatchIndirectTakesTheGroupCountsFromTheBuffer) {
    const char* source = R"(
        RWByteAddressBuffer counts : register(u0);
        [numthreads(4, 1, 1)]
        void main(uint3 group : SV_GroupID) {
            counts.InterlockedAdd(0, 1);
            counts.InterlockedMax(4, group.x * 100 + group.y * 10 + group.z);
        })";
    // Arguments at byte 8: 2 x 3 x 1 groups.
    const Words arguments = {99, 99, 2, 3, 1};
    ComRef<ID3D11Buffer> argumentBuffer = createBufferOf(20, D3D11_BIND_SHADER_RESOURCE,
                                                         D3D11_RESOURCE_MISC_DRAWINDIRECT_ARGS, 0, arguments.data());
    const Words zero(2, 0);
    ComRef<ID3D11Buffer> counts = createBufferOf(8, D3D11_BIND_UNORDERED_ACCESS,
                                                 D3D11_RESOURCE_MISC_BUFFER_ALLOW_RAW_VIEWS, 0, zero.data());
    const D3D11_UNORDERED_ACCESS_VIEW_DESC rawDesc = bufferUavDesc(DXGI_FORMAT_R32_TYPELESS, 0, 2, D3D11_BUFFER_UAV_FLAG_RAW);
    ComRef<ID3D11UnorderedAccessView> view = createUav(counts.get(), &rawDesc);
    ComRef<ID3D11ComputeShader> shader = computeShader(source);
    context->CSSetShader(shader.get(), nullptr, 0);
    ID3D11UnorderedAccessView* views[] = {view.get()};
    context->CSSetUnorderedAccessViews(0, 1, views, nullptr);
    context->DispatchIndirect(argumentBuffer.get(), 8);
    EXPECT_EQ(readWords(counts.get()), (Words{2 * 3 * 4, 120}));
    // Arguments that would run past the buffer are dropped.
    context->DispatchIndirect(argumentBuffer.get(), 12);
    EXPECT_EQ(readWords(counts.get()), (Words{2 * 3 * 4, 120}));
}

UINT64 storedMessages(ID3D11Device* device) {
    ID3D11InfoQueue* queue = nullptr;
    if (FAILED(device->QueryInterface(__uuidof(ID3D11InfoQueue), reinterpret_cast<void**>(&queue)))) return 0;
    const UINT64 stored = queue->GetNumStoredMessages();
    queue->Release();
    return stored;
}

constexpr const char* kCountingShader = R"(
    RWByteAddressBuffer counts : register(u0);
    [numthreads(1, 1, 1)]
    void main() { counts.InterlockedAdd(0, 1); })";

// Group counts above D3D11_CS_DISPATCH_MAX_THREAD_GROUPS_PER_DIMENSION never reach the driver,
// whether the program gave them, wrote them into the arguments from the CPU or had the GPU
// write them; the debug layer says why each call was dropped.
TEST_F(ComputeShaderTest, GroupCountsAboveTheLimitAreDroppedWithAMessage) {
    const Words zero(2, 0);
    ComRef<ID3D11Buffer> counts = createBufferOf(8, D3D11_BIND_UNORDERED_ACCESS,
                                                 D3D11_RESOURCE_MISC_BUFFER_ALLOW_RAW_VIEWS, 0, zero.data());
    const D3D11_UNORDERED_ACCESS_VIEW_DESC rawDesc = bufferUavDesc(DXGI_FORMAT_R32_TYPELESS, 0, 2, D3D11_BUFFER_UAV_FLAG_RAW);
    ComRef<ID3D11UnorderedAccessView> view = createUav(counts.get(), &rawDesc);
    ComRef<ID3D11ComputeShader> shader = computeShader(kCountingShader);
    context->CSSetShader(shader.get(), nullptr, 0);
    ID3D11UnorderedAccessView* views[] = {view.get()};
    context->CSSetUnorderedAccessViews(0, 1, views, nullptr);

    const UINT limit = D3D11_CS_DISPATCH_MAX_THREAD_GROUPS_PER_DIMENSION;
    const Words huge = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    const Words small = {2, 1, 3};
    ComRef<ID3D11Buffer> cpuWritten = createBufferOf(12, D3D11_BIND_SHADER_RESOURCE,
                                                     D3D11_RESOURCE_MISC_DRAWINDIRECT_ARGS, 0, huge.data());
    // Arguments a GPU copy wrote, which the layer cannot know without reading them back.
    ComRef<ID3D11Buffer> hugeSource = createBufferOf(12, D3D11_BIND_SHADER_RESOURCE, 0, 0, huge.data());
    ComRef<ID3D11Buffer> smallSource = createBufferOf(12, D3D11_BIND_SHADER_RESOURCE, 0, 0, small.data());
    ComRef<ID3D11Buffer> gpuWritten = createBufferOf(12, D3D11_BIND_SHADER_RESOURCE,
                                                     D3D11_RESOURCE_MISC_DRAWINDIRECT_ARGS, 0, small.data());
    context->CopyResource(gpuWritten.get(), hugeSource.get());

    const struct {
        const char* what;
        std::function<void()> call;
    } dropped[] = {
        {"direct counts past the limit", [&] { context->Dispatch(limit + 1, 1, 1); }},
        {"direct counts of all ones", [&] { context->Dispatch(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu); }},
        {"arguments written by the CPU", [&] { context->DispatchIndirect(cpuWritten.get(), 0); }},
        {"arguments written by the GPU", [&] { context->DispatchIndirect(gpuWritten.get(), 0); }},
    };
    for (const auto& c : dropped) {
        const UINT64 before = storedMessages(device.get());
        c.call();
        EXPECT_EQ(readWords(counts.get())[0], 0u) << c.what;
        EXPECT_GT(storedMessages(device.get()), before) << c.what;
    }

    // At the limit the call is kept, and small counts the GPU wrote are read back and run.
    context->CopyResource(gpuWritten.get(), smallSource.get());
    context->DispatchIndirect(gpuWritten.get(), 0);
    EXPECT_EQ(readWords(counts.get())[0], 6u);
    context->Dispatch(limit, 1, 1);
    EXPECT_EQ(readWords(counts.get())[0], 6u + limit);
}

TEST_F(ComputeShaderTest, DispatchWithoutAComputeShaderIsDroppedWithAMessage) {
    context->CSSetShader(nullptr, nullptr, 0);
    for (bool indirect : {false, true}) {
        const Words arguments = {1, 1, 1};
        ComRef<ID3D11Buffer> argumentBuffer = createBufferOf(12, D3D11_BIND_SHADER_RESOURCE,
                                                             D3D11_RESOURCE_MISC_DRAWINDIRECT_ARGS, 0, arguments.data());
        const UINT64 before = storedMessages(device.get());
        if (indirect) {
            context->DispatchIndirect(argumentBuffer.get(), 0);
        } else {
            context->Dispatch(1, 1, 1);
        }
        EXPECT_GT(storedMessages(device.get()), before) << (indirect ? "DispatchIndirect" : "Dispatch");
    }
}

}  // namespace
}  // namespace d3d11_test
