#include "d3d11/queries/query.h"

#include <cstring>
#include <iterator>
#include <new>

#include "d3d11/device/device.h"
#include "d3d11/gl/gl_context.h"

namespace platform::d3d11 {
namespace {

constexpr UINT64 kNanosecondsPerSecond = 1000000000;

// In the order of the members of D3D11_QUERY_DATA_PIPELINE_STATISTICS.
constexpr GLenum kPipelineStatistics[] = {
    GL_VERTICES_SUBMITTED_ARB,           GL_PRIMITIVES_SUBMITTED_ARB,
    GL_VERTEX_SHADER_INVOCATIONS_ARB,    GL_GEOMETRY_SHADER_INVOCATIONS,
    GL_GEOMETRY_SHADER_PRIMITIVES_EMITTED_ARB, GL_CLIPPING_INPUT_PRIMITIVES_ARB,
    GL_CLIPPING_OUTPUT_PRIMITIVES_ARB,   GL_FRAGMENT_SHADER_INVOCATIONS_ARB,
    GL_TESS_CONTROL_SHADER_PATCHES_ARB,  GL_TESS_EVALUATION_SHADER_INVOCATIONS_ARB,
    GL_COMPUTE_SHADER_INVOCATIONS_ARB,
};
constexpr std::size_t kPipelineStatisticCount = sizeof(kPipelineStatistics) / sizeof(kPipelineStatistics[0]);
static_assert(sizeof(D3D11_QUERY_DATA_PIPELINE_STATISTICS) == kPipelineStatisticCount * sizeof(UINT64));

bool isOverflowPredicate(D3D11_QUERY query) {
    return query == D3D11_QUERY_SO_OVERFLOW_PREDICATE || query == D3D11_QUERY_SO_OVERFLOW_PREDICATE_STREAM0 ||
           query == D3D11_QUERY_SO_OVERFLOW_PREDICATE_STREAM1 || query == D3D11_QUERY_SO_OVERFLOW_PREDICATE_STREAM2 ||
           query == D3D11_QUERY_SO_OVERFLOW_PREDICATE_STREAM3;
}

// The GL query targets that together answer the query; empty for EVENT (a fence) and
// TIMESTAMP_DISJOINT (nothing to measure).
std::vector<GLenum> glTargetsOf(D3D11_QUERY query) {
    switch (query) {
        case D3D11_QUERY_OCCLUSION: return {GL_SAMPLES_PASSED};
        case D3D11_QUERY_OCCLUSION_PREDICATE: return {GL_ANY_SAMPLES_PASSED};
        case D3D11_QUERY_TIMESTAMP: return {GL_TIMESTAMP};
        case D3D11_QUERY_PIPELINE_STATISTICS: return {std::begin(kPipelineStatistics), std::end(kPipelineStatistics)};
        case D3D11_QUERY_SO_STATISTICS:
        case D3D11_QUERY_SO_STATISTICS_STREAM0:
        case D3D11_QUERY_SO_STATISTICS_STREAM1:
        case D3D11_QUERY_SO_STATISTICS_STREAM2:
        case D3D11_QUERY_SO_STATISTICS_STREAM3: return {GL_PRIMITIVES_GENERATED};
        case D3D11_QUERY_SO_OVERFLOW_PREDICATE: return {GL_TRANSFORM_FEEDBACK_OVERFLOW};
        case D3D11_QUERY_SO_OVERFLOW_PREDICATE_STREAM0:
        case D3D11_QUERY_SO_OVERFLOW_PREDICATE_STREAM1:
        case D3D11_QUERY_SO_OVERFLOW_PREDICATE_STREAM2:
        case D3D11_QUERY_SO_OVERFLOW_PREDICATE_STREAM3: return {GL_TRANSFORM_FEEDBACK_STREAM_OVERFLOW};
        default: return {};
    }
}

template <typename T>
void copyOut(void* destination, const T& value) {
    std::memcpy(destination, &value, sizeof(T));
}

}  // namespace

HRESULT Query::validate(Device& device, const D3D11_QUERY_DESC* desc, const char* kCreateQuery) {
    DebugLayer& debug = device.debugLayer();
    if (!desc) return debug.fail(E_INVALIDARG, msg::CreateQueryNullDesc, kCreateQuery);
    if (UINT(desc->Query) > UINT(D3D11_QUERY_SO_OVERFLOW_PREDICATE_STREAM3)) {
        return debug.fail(E_INVALIDARG, msg::CreateQueryUnknownQuery, kCreateQuery, int(desc->Query));
    }
    const bool predicate = desc->Query == D3D11_QUERY_OCCLUSION_PREDICATE || isOverflowPredicate(desc->Query);
    if ((desc->MiscFlags & ~UINT(D3D11_QUERY_MISC_PREDICATEHINT)) != 0 ||
        ((desc->MiscFlags & D3D11_QUERY_MISC_PREDICATEHINT) != 0 && !predicate)) {
        return debug.fail(E_INVALIDARG, msg::CreateQueryMiscFlags, kCreateQuery, desc->MiscFlags, int(desc->Query));
    }
    if (isOverflowPredicate(desc->Query) && !device.glContext().transformFeedbackOverflowQueries) {
        return debug.fail(E_NOTIMPL, msg::CreateQueryNoOverflowQueries, kCreateQuery);
    }
    if (desc->Query == D3D11_QUERY_PIPELINE_STATISTICS && !device.glContext().pipelineStatisticsQueries) {
        return debug.fail(E_NOTIMPL, msg::CreateQueryNoPipelineStatistics, kCreateQuery);
    }
    return S_OK;
}

HRESULT Query::create(Device& device, const D3D11_QUERY_DESC* desc, ID3D11Query** query) {
    if (query) *query = nullptr;
    const HRESULT valid = validate(device, desc, "ID3D11Device::CreateQuery");
    if (FAILED(valid)) return valid;
    if (!query) return S_FALSE;
    try {
        *query = new Query(device, *desc, glTargetsOf(desc->Query));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT Query::createPredicate(Device& device, const D3D11_QUERY_DESC* desc, ID3D11Predicate** predicate) {
    if (predicate) *predicate = nullptr;
    constexpr const char* kCreatePredicate = "ID3D11Device::CreatePredicate";
    if (desc && desc->Query != D3D11_QUERY_OCCLUSION_PREDICATE && !isOverflowPredicate(desc->Query)) {
        return device.debugLayer().fail(E_INVALIDARG, msg::CreatePredicateNotPredicate, kCreatePredicate,
                                        int(desc->Query));
    }
    const HRESULT valid = validate(device, desc, kCreatePredicate);
    if (FAILED(valid)) return valid;
    if (!predicate) return S_FALSE;
    try {
        *predicate = new Query(device, *desc, glTargetsOf(desc->Query));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

Query::Query(DeviceServices& device, const D3D11_QUERY_DESC& desc, std::vector<GLenum> glTargets)
    : DeviceChild(device), desc(desc), targets(std::move(glTargets)), queries(targets.size(), 0) {}

Query::~Query() {
    if (namesMade()) glDeleteQueries(GLsizei(queries.size()), queries.data());
    if (fence) glDeleteSync(fence);
}

// GL query objects belong to the context that first uses them, not to its share group, so they
// are made by the immediate context's first Begin or End, whichever thread created the query.
void Query::makeNames() {
    if (!queries.empty() && !namesMade()) glGenQueries(GLsizei(queries.size()), queries.data());
}

void* Query::findInterface(REFIID riid) {
    if (riid == __uuidof(ID3D11Predicate) && !isPredicate()) return nullptr;
    return DeviceChild::findInterface(riid);
}

bool Query::isPredicate() const {
    return desc.Query == D3D11_QUERY_OCCLUSION_PREDICATE || isOverflowPredicate(desc.Query);
}

bool Query::countsWrittenPrimitives() const {
    return desc.Query == D3D11_QUERY_SO_STATISTICS || desc.Query == D3D11_QUERY_SO_STATISTICS_STREAM0;
}

bool Query::watchesStreamOutput() const {
    return countsWrittenPrimitives() || desc.Query == D3D11_QUERY_SO_OVERFLOW_PREDICATE ||
           desc.Query == D3D11_QUERY_SO_OVERFLOW_PREDICATE_STREAM0;
}

void Query::markOverflow() {
    if (state == State::Building && isOverflowPredicate(desc.Query)) overflowMarked = true;
}

void Query::addWrittenPrimitives(std::shared_ptr<const WrittenPrimitives> draw) {
    if (state == State::Building && countsWrittenPrimitives()) writtenPrimitives.push_back(std::move(draw));
}

UINT STDMETHODCALLTYPE Query::GetDataSize() {
    if (isPredicate()) return sizeof(BOOL);
    switch (desc.Query) {
        case D3D11_QUERY_EVENT: return sizeof(BOOL);
        case D3D11_QUERY_OCCLUSION:
        case D3D11_QUERY_TIMESTAMP: return sizeof(UINT64);
        case D3D11_QUERY_TIMESTAMP_DISJOINT: return sizeof(D3D11_QUERY_DATA_TIMESTAMP_DISJOINT);
        case D3D11_QUERY_PIPELINE_STATISTICS: return sizeof(D3D11_QUERY_DATA_PIPELINE_STATISTICS);
        default: return sizeof(D3D11_QUERY_DATA_SO_STATISTICS);
    }
}

void STDMETHODCALLTYPE Query::GetDesc(D3D11_QUERY_DESC* pDesc) {
    if (pDesc) *pDesc = desc;
}

GLuint Query::stream() const {
    switch (desc.Query) {
        case D3D11_QUERY_SO_STATISTICS_STREAM1:
        case D3D11_QUERY_SO_OVERFLOW_PREDICATE_STREAM1: return 1;
        case D3D11_QUERY_SO_STATISTICS_STREAM2:
        case D3D11_QUERY_SO_OVERFLOW_PREDICATE_STREAM2: return 2;
        case D3D11_QUERY_SO_STATISTICS_STREAM3:
        case D3D11_QUERY_SO_OVERFLOW_PREDICATE_STREAM3: return 3;
        default: return 0;
    }
}

void Query::begin() {
    // EVENT and TIMESTAMP mark a point in the command stream at End; the runtime ignores Begin.
    if (!hasBegin()) return;
    makeNames();
    // Beginning an open query again abandons what it counted so far.
    if (state == State::Building) {
        for (std::size_t i = 0; i < targets.size(); ++i) glEndQueryIndexed(targets[i], stream());
    }
    for (std::size_t i = 0; i < targets.size(); ++i) glBeginQueryIndexed(targets[i], stream(), queries[i]);
    writtenPrimitives.clear();
    overflowMarked = false;
    state = State::Building;
}

void Query::end() {
    makeNames();
    if (desc.Query == D3D11_QUERY_EVENT) {
        if (fence) glDeleteSync(fence);
        fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    } else if (desc.Query == D3D11_QUERY_TIMESTAMP) {
        glQueryCounter(queries[0], GL_TIMESTAMP);
    } else {
        // End without Begin counts an empty stretch of commands, as if Begin came just before.
        if (state != State::Building) begin();
        for (std::size_t i = 0; i < targets.size(); ++i) glEndQueryIndexed(targets[i], stream());
    }
    state = State::Issued;
}

bool Query::resultsAvailable(bool flush) {
    if (desc.Query == D3D11_QUERY_EVENT) {
        const GLenum status = glClientWaitSync(fence, flush ? GL_SYNC_FLUSH_COMMANDS_BIT : 0, 0);
        return status == GL_ALREADY_SIGNALED || status == GL_CONDITION_SATISFIED;
    }
    if (flush) glFlush();
    for (GLuint query : queries) {
        GLuint available = GL_FALSE;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT_AVAILABLE, &available);
        if (!available) return false;
    }
    for (const std::shared_ptr<const WrittenPrimitives>& draw : writtenPrimitives) {
        if (!draw->available()) return false;
    }
    return true;
}

void Query::writeResults(void* data) {
    auto result = [this](std::size_t index) {
        GLuint64 value = 0;
        glGetQueryObjectui64v(queries[index], GL_QUERY_RESULT, &value);
        return UINT64(value);
    };
    switch (desc.Query) {
        case D3D11_QUERY_EVENT: copyOut(data, BOOL(TRUE)); break;
        case D3D11_QUERY_OCCLUSION:
        case D3D11_QUERY_TIMESTAMP: copyOut(data, result(0)); break;
        case D3D11_QUERY_OCCLUSION_PREDICATE:
        case D3D11_QUERY_SO_OVERFLOW_PREDICATE:
        case D3D11_QUERY_SO_OVERFLOW_PREDICATE_STREAM0:
        case D3D11_QUERY_SO_OVERFLOW_PREDICATE_STREAM1:
        case D3D11_QUERY_SO_OVERFLOW_PREDICATE_STREAM2:
        case D3D11_QUERY_SO_OVERFLOW_PREDICATE_STREAM3: copyOut(data, BOOL(result(0) != 0 || overflowMarked)); break;
        case D3D11_QUERY_TIMESTAMP_DISJOINT:
            copyOut(data, D3D11_QUERY_DATA_TIMESTAMP_DISJOINT{kNanosecondsPerSecond, FALSE});
            break;
        case D3D11_QUERY_PIPELINE_STATISTICS: {
            UINT64 counters[kPipelineStatisticCount];
            for (std::size_t i = 0; i < kPipelineStatisticCount; ++i) counters[i] = result(i);
            std::memcpy(data, counters, sizeof(counters));
            break;
        }
        default: {
            UINT64 written = 0;
            for (const std::shared_ptr<const WrittenPrimitives>& draw : writtenPrimitives) written += draw->count();
            copyOut(data, D3D11_QUERY_DATA_SO_STATISTICS{written, result(0)});
            break;
        }
    }
}

HRESULT STDMETHODCALLTYPE Device::CreateQuery(const D3D11_QUERY_DESC* pQueryDesc, ID3D11Query** ppQuery) {
    return Query::create(*this, pQueryDesc, ppQuery);
}

HRESULT Query::getData(DebugLayer& debug, void* data, UINT dataSize, UINT flags) {
    if ((!data && dataSize != 0) || (dataSize != 0 && dataSize != GetDataSize())) {
        return debug.fail(E_INVALIDARG, msg::GetDataSize, dataSize, data ? "" : " with pData null", GetDataSize());
    }
    if ((flags & ~UINT(D3D11_ASYNC_GETDATA_DONOTFLUSH)) != 0) return debug.fail(E_INVALIDARG, msg::GetDataFlags, flags);
    // Nothing to report before End, or while the query is still open.
    if (state != State::Issued) return debug.fail(DXGI_ERROR_INVALID_CALL, msg::GetDataBeforeEnd);
    if (!resultsAvailable((flags & D3D11_ASYNC_GETDATA_DONOTFLUSH) == 0)) return S_FALSE;
    if (data && dataSize != 0) writeResults(data);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Device::CreatePredicate(const D3D11_QUERY_DESC* pPredicateDesc,
                                                  ID3D11Predicate** ppPredicate) {
    return Query::createPredicate(*this, pPredicateDesc, ppPredicate);
}

HRESULT STDMETHODCALLTYPE Device::CreateCounter(const D3D11_COUNTER_DESC* pCounterDesc, ID3D11Counter** ppCounter) {
    if (ppCounter) *ppCounter = nullptr;
    if (!pCounterDesc) return debugLayer().fail(E_INVALIDARG, msg::CreateCounterNullDesc);
    return debugLayer().fail(E_INVALIDARG, msg::CreateCounterOutOfRange, unsigned(pCounterDesc->Counter));
}

void STDMETHODCALLTYPE Device::CheckCounterInfo(D3D11_COUNTER_INFO* pCounterInfo) {
    if (!pCounterInfo) return;
    *pCounterInfo = {};
    pCounterInfo->NumDetectableParallelUnits = 1;
}

HRESULT STDMETHODCALLTYPE Device::CheckCounter(const D3D11_COUNTER_DESC* pDesc, D3D11_COUNTER_TYPE*, UINT*, LPSTR,
                                               UINT*, LPSTR, UINT*, LPSTR, UINT*) {
    if (!pDesc) return debugLayer().fail(E_INVALIDARG, msg::CheckCounterNullDesc);
    return debugLayer().fail(E_INVALIDARG, msg::CheckCounterOutOfRange, unsigned(pDesc->Counter));
}

}  // namespace platform::d3d11
