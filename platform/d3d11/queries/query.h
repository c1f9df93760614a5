// ID3D11Query and ID3D11Predicate over GL query objects and fences.
//
// EVENT is a fence placed at End. OCCLUSION and OCCLUSION_PREDICATE count samples;
// TIMESTAMP is a GL timestamp in nanoseconds, so TIMESTAMP_DISJOINT reports a 1 GHz clock
// that never jumps. PIPELINE_STATISTICS reads the eleven counters of
// GL_ARB_pipeline_statistics_query. SO_STATISTICS counts the primitives the last
// vertex-processing stage generated as the storage stream output needs, and sums the
// primitives each stream-output draw wrote while the query was open (see
// stream_output_fill.h). The overflow predicates are GL transform-feedback overflow queries
// (GL 4.6 or GL_ARB_transform_feedback_overflow_query).
//
// GL allows one active query per target, and OCCLUSION and OCCLUSION_PREDICATE share theirs:
// two such queries cannot be open at once, as they can in D3D.
#pragma once

#include <d3d11.h>

#include <memory>
#include <vector>

#include "d3d11/device/device_child.h"
#include "d3d11/gl/gl.h"
#include "d3d11/resources/stream_output_fill.h"

namespace platform::d3d11 {

// Every query is built as a predicate, which adds nothing to ID3D11Query; only the predicate
// kinds answer QueryInterface for ID3D11Predicate.
class Query final : public DeviceChild<ID3D11Predicate, ID3D11Query, ID3D11Asynchronous> {
public:
    // Validates the description as CreateQuery does: E_INVALIDARG for an unknown query or
    // flag, E_NOTIMPL for what the layer cannot count; S_FALSE for a null out-pointer.
    static HRESULT create(Device& device, const D3D11_QUERY_DESC* desc, ID3D11Query** query);
    // CreatePredicate: only OCCLUSION_PREDICATE and the overflow predicates.
    static HRESULT createPredicate(Device& device, const D3D11_QUERY_DESC* desc, ID3D11Predicate** predicate);

    bool isPredicate() const;
    // SO_STATISTICS of stream 0 (or of all streams): the stream-output draws count into it.
    bool countsWrittenPrimitives() const;
    // The statistics above and the overflow predicates of stream 0 or of all streams.
    bool watchesStreamOutput() const;
    bool isIssued() const { return state == State::Issued; }
    // The GL query a predicate's conditional rendering waits on.
    GLuint conditionQuery() const { return queries.empty() ? 0 : queries[0]; }
    void addWrittenPrimitives(std::shared_ptr<const WrittenPrimitives> draw);
    // A draw found a stream-output buffer already full, so GL never saw it overflow.
    void markOverflow();

    UINT STDMETHODCALLTYPE GetDataSize() override;
    void STDMETHODCALLTYPE GetDesc(D3D11_QUERY_DESC* pDesc) override;

    // The context's Begin, End and GetData on this query.
    void begin();
    void end();
    HRESULT getData(DebugLayer& debug, void* data, UINT dataSize, UINT flags);

private:
    enum class State { Unused, Building, Issued };

    Query(DeviceServices& device, const D3D11_QUERY_DESC& desc, std::vector<GLenum> targets);
    ~Query() override;

    void* findInterface(REFIID riid) override;
    static HRESULT validate(Device& device, const D3D11_QUERY_DESC* desc, const char* call);

    bool hasBegin() const { return desc.Query != D3D11_QUERY_EVENT && desc.Query != D3D11_QUERY_TIMESTAMP; }
    GLuint stream() const;
    // Whether every GL result is in; flushes first unless the caller said not to.
    bool resultsAvailable(bool flush);
    void makeNames();
    bool namesMade() const { return !queries.empty() && queries[0] != 0; }
    void writeResults(void* data);

    D3D11_QUERY_DESC desc;
    std::vector<GLenum> targets;  // one GL query per target; none for EVENT
    std::vector<GLuint> queries;
    std::vector<std::shared_ptr<const WrittenPrimitives>> writtenPrimitives;
    bool overflowMarked = false;
    GLsync fence = nullptr;
    State state = State::Unused;
};

}  // namespace platform::d3d11
