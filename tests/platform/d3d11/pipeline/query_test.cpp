// Queries: creation arguments, data sizes, the Begin/End/GetData protocol and its error codes,
// and what each query counts for a known draw.
#include <gtest/gtest.h>

#include <cstdint>

#include "stage_fixture.h"

namespace d3d11_test {
namespace {

const char* const kPositionShader = R"(
struct VertexInput { float3 position : POSITION; float2 uv : TEXCOORD0; };
float4 main(VertexInput input) : SV_Position { return float4(input.position, 1.0); }
)";

const char* const kWhiteShader = R"(
float4 main(float4 position : SV_Position) : SV_Target { return float4(1, 1, 1, 1); }
)";

constexpr UINT kSize = 8;

class QueryTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        target = createTarget(kSize, kSize);
        white = pixelShader(kWhiteShader);
        context->PSSetShader(white.get(), nullptr, 0);
        setRasterizer(D3D11_CULL_NONE, TRUE);
        bindVertices(kPositionShader, fullScreenQuad(), D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    }

    void drawQuad() { context->Draw(6, 0); }

    Target target;
    ComRef<ID3D11PixelShader> white;
};

TEST_F(QueryTest, CreateQueryValidatesTheDescription) {
    const struct {
        D3D11_QUERY query;
        UINT miscFlags;
        HRESULT expected;
    } cases[] = {
        {D3D11_QUERY_EVENT, 0, S_OK},
        {D3D11_QUERY_OCCLUSION_PREDICATE, D3D11_QUERY_MISC_PREDICATEHINT, S_OK},
        {D3D11_QUERY_SO_STATISTICS_STREAM3, 0, S_OK},
        {D3D11_QUERY(16), 0, E_INVALIDARG},
        {D3D11_QUERY_OCCLUSION, D3D11_QUERY_MISC_PREDICATEHINT, E_INVALIDARG},  // not a predicate
        {D3D11_QUERY_EVENT, 0x2, E_INVALIDARG},
        {D3D11_QUERY_SO_OVERFLOW_PREDICATE, D3D11_QUERY_MISC_PREDICATEHINT, S_OK},
        {D3D11_QUERY_SO_OVERFLOW_PREDICATE_STREAM1, 0, S_OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "query " << c.query << ", flags " << c.miscFlags);
        const D3D11_QUERY_DESC desc{c.query, c.miscFlags};
        static ID3D11Query* const kUnwritten = reinterpret_cast<ID3D11Query*>(std::uintptr_t(0x10));
        ID3D11Query* query = kUnwritten;
        EXPECT_EQ(device->CreateQuery(&desc, &query), c.expected);
        EXPECT_EQ(query == nullptr, FAILED(c.expected));
        if (SUCCEEDED(c.expected) && query && query != kUnwritten) query->Release();
        // A null out-pointer asks for validation only.
        EXPECT_EQ(device->CreateQuery(&desc, nullptr), c.expected == S_OK ? S_FALSE : c.expected);
    }
    ID3D11Query* query = nullptr;
    EXPECT_EQ(device->CreateQuery(nullptr, &query), E_INVALIDARG);
}

TEST_F(QueryTest, DescriptionDataSizeAndInterfaces) {
    const struct {
        D3D11_QUERY query;
        UINT dataSize;
    } cases[] = {
        {D3D11_QUERY_EVENT, sizeof(BOOL)},
        {D3D11_QUERY_OCCLUSION, sizeof(UINT64)},
        {D3D11_QUERY_TIMESTAMP, sizeof(UINT64)},
        {D3D11_QUERY_TIMESTAMP_DISJOINT, sizeof(D3D11_QUERY_DATA_TIMESTAMP_DISJOINT)},
        {D3D11_QUERY_PIPELINE_STATISTICS, sizeof(D3D11_QUERY_DATA_PIPELINE_STATISTICS)},
        {D3D11_QUERY_OCCLUSION_PREDICATE, sizeof(BOOL)},
        {D3D11_QUERY_SO_STATISTICS, sizeof(D3D11_QUERY_DATA_SO_STATISTICS)},
        {D3D11_QUERY_SO_STATISTICS_STREAM0, sizeof(D3D11_QUERY_DATA_SO_STATISTICS)},
        {D3D11_QUERY_SO_OVERFLOW_PREDICATE, sizeof(BOOL)},
        {D3D11_QUERY_SO_OVERFLOW_PREDICATE_STREAM3, sizeof(BOOL)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "query " << c.query);
        ComRef<ID3D11Query> query = createQuery(c.query);
        ASSERT_TRUE(query);
        EXPECT_EQ(query->GetDataSize(), c.dataSize);
        D3D11_QUERY_DESC desc{D3D11_QUERY(99), 99};
        query->GetDesc(&desc);
        EXPECT_EQ(desc.Query, c.query);
        EXPECT_EQ(desc.MiscFlags, 0u);
        ID3D11Asynchronous* asynchronous = nullptr;
        ASSERT_EQ(query->QueryInterface(__uuidof(ID3D11Asynchronous), reinterpret_cast<void**>(&asynchronous)), S_OK);
        EXPECT_EQ(asynchronous, static_cast<ID3D11Asynchronous*>(query.get()));
        asynchronous->Release();
        // Only the predicate kinds are predicates.
        const bool predicate = c.query == D3D11_QUERY_OCCLUSION_PREDICATE || c.query == D3D11_QUERY_SO_OVERFLOW_PREDICATE ||
                               c.query == D3D11_QUERY_SO_OVERFLOW_PREDICATE_STREAM3;
        ID3D11Predicate* asPredicate = nullptr;
        EXPECT_EQ(query->QueryInterface(__uuidof(ID3D11Predicate), reinterpret_cast<void**>(&asPredicate)),
                  predicate ? S_OK : E_NOINTERFACE);
        if (asPredicate) asPredicate->Release();
    }
}

TEST_F(QueryTest, GetDataRejectsMisuse) {
    ComRef<ID3D11Query> occlusion = createQuery(D3D11_QUERY_OCCLUSION);
    UINT64 samples = 0;
    // Never issued, then still open between Begin and End.
    EXPECT_EQ(context->GetData(occlusion.get(), &samples, sizeof(samples), 0), DXGI_ERROR_INVALID_CALL);
    context->Begin(occlusion.get());
    EXPECT_EQ(context->GetData(occlusion.get(), &samples, sizeof(samples), 0), DXGI_ERROR_INVALID_CALL);
    drawQuad();
    context->End(occlusion.get());

    const struct {
        void* data;
        UINT size;
        UINT flags;
        const char* what;
    } invalid[] = {
        {&samples, sizeof(UINT32), 0, "size of another query's data"},
        {nullptr, sizeof(samples), 0, "a size without a destination"},
        {&samples, sizeof(samples), 0x2, "an unknown flag"},
    };
    for (const auto& c : invalid) EXPECT_EQ(context->GetData(occlusion.get(), c.data, c.size, c.flags), E_INVALIDARG) << c.what;
    EXPECT_EQ(context->GetData(nullptr, &samples, sizeof(samples), 0), E_INVALIDARG);

    EXPECT_EQ(queryResult<UINT64>(occlusion.get()), UINT64(kSize) * kSize);
    // Once in, the result stays readable, also as a bare status check.
    EXPECT_EQ(context->GetData(occlusion.get(), nullptr, 0, D3D11_ASYNC_GETDATA_DONOTFLUSH), S_OK);
}

TEST_F(QueryTest, EventSignalsOnceTheWorkBeforeEndIsDone) {
    ComRef<ID3D11Query> event = createQuery(D3D11_QUERY_EVENT);
    BOOL done = FALSE;
    EXPECT_EQ(context->GetData(event.get(), &done, sizeof(done), 0), DXGI_ERROR_INVALID_CALL);
    context->Begin(event.get());  // ignored: an event only marks the point of End
    drawQuad();
    context->End(event.get());
    EXPECT_EQ(queryResult<BOOL>(event.get()), TRUE);
}

TEST_F(QueryTest, OcclusionCountsSamplesAndRestartsAtBegin) {
    ComRef<ID3D11Query> occlusion = createQuery(D3D11_QUERY_OCCLUSION);
    context->Begin(occlusion.get());
    drawQuad();
    // Beginning again abandons the draw counted so far.
    context->Begin(occlusion.get());
    context->Draw(3, 0);  // the lower-left half
    context->End(occlusion.get());
    const UINT64 samples = queryResult<UINT64>(occlusion.get());
    EXPECT_GT(samples, 0u);
    EXPECT_LT(samples, UINT64(kSize) * kSize);

    // End without Begin covers nothing.
    context->End(occlusion.get());
    EXPECT_EQ(queryResult<UINT64>(occlusion.get()), 0u);
}

TEST_F(QueryTest, OcclusionPredicateTellsWhetherAnySamplePassed) {
    ComRef<ID3D11Query> predicate = createQuery(D3D11_QUERY_OCCLUSION_PREDICATE);
    for (const UINT vertexCount : {6u, 0u}) {
        context->Begin(predicate.get());
        context->Draw(vertexCount, 0);
        context->End(predicate.get());
        EXPECT_EQ(queryResult<BOOL>(predicate.get()), vertexCount > 0 ? TRUE : FALSE) << vertexCount << " vertices";
    }
}

TEST_F(QueryTest, StreamOutputStatisticsCountGeneratedPrimitivesAndWriteNone) {
    ComRef<ID3D11Query> statistics = createQuery(D3D11_QUERY_SO_STATISTICS);
    context->Begin(statistics.get());
    drawQuad();
    drawQuad();
    context->End(statistics.get());
    const auto counted = queryResult<D3D11_QUERY_DATA_SO_STATISTICS>(statistics.get());
    EXPECT_EQ(counted.PrimitivesStorageNeeded, 4u);
    EXPECT_EQ(counted.NumPrimitivesWritten, 0u);
}

TEST_F(QueryTest, PipelineStatisticsCountTheInputAssembler) {
    ComRef<ID3D11Query> statistics = createQuery(D3D11_QUERY_PIPELINE_STATISTICS);
    context->Begin(statistics.get());
    drawQuad();
    context->End(statistics.get());
    const auto counted = queryResult<D3D11_QUERY_DATA_PIPELINE_STATISTICS>(statistics.get());
    EXPECT_EQ(counted.IAVertices, 6u);
    EXPECT_EQ(counted.IAPrimitives, 2u);
    EXPECT_EQ(counted.CInvocations, 2u);
    EXPECT_GE(counted.PSInvocations, UINT64(kSize) * kSize);
    EXPECT_EQ(counted.GSInvocations, 0u);
    EXPECT_EQ(counted.HSInvocations, 0u);
    EXPECT_EQ(counted.CSInvocations, 0u);
}

TEST_F(QueryTest, TimestampsAdvanceOnANanosecondClock) {
    ComRef<ID3D11Query> disjoint = createQuery(D3D11_QUERY_TIMESTAMP_DISJOINT);
    ComRef<ID3D11Query> before = createQuery(D3D11_QUERY_TIMESTAMP);
    ComRef<ID3D11Query> after = createQuery(D3D11_QUERY_TIMESTAMP);
    context->Begin(disjoint.get());
    context->End(before.get());
    drawQuad();
    context->End(after.get());
    context->End(disjoint.get());
    const auto clock = queryResult<D3D11_QUERY_DATA_TIMESTAMP_DISJOINT>(disjoint.get());
    EXPECT_EQ(clock.Frequency, 1000000000u);
    EXPECT_EQ(clock.Disjoint, FALSE);
    EXPECT_LE(queryResult<UINT64>(before.get()), queryResult<UINT64>(after.get()));
}

}  // namespace
}  // namespace d3d11_test
