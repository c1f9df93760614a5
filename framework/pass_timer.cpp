/*
 * Times passes with a ring of query sets used in turn. A frame calls beginFrame, endPass after
 * each pass, then endFrame, which marks the slot pending and steps to the next. A slot is read
 * when the ring comes back to it or when finish is called. If query creation failed, the frame
 * calls do nothing and finish finds no pending slot.
 */
#include "pass_timer.h"

#include <chrono>
#include <thread>

#include "release_and_null.h"

PassTimer::PassTimer(ID3D11Device* device, ID3D11DeviceContext* context, std::size_t expectedFrames)
    : context(context) {
    // The first failure stops further creation, and the queries not reached stay null.
    for (FrameQueries& frame : ring) valid = valid && createQueries(device, frame);
    results.reserve(expectedFrames);
}

PassTimer::~PassTimer() {
    for (FrameQueries& frame : ring) {
        releaseAndNull(frame.disjoint);
        releaseAndNull(frame.start);
        for (ID3D11Query*& query : frame.passEnds) releaseAndNull(query);
    }
}

bool PassTimer::createQueries(ID3D11Device* device, FrameQueries& frame) {
    D3D11_QUERY_DESC desc = {D3D11_QUERY_TIMESTAMP_DISJOINT, 0};
    if (FAILED(device->CreateQuery(&desc, &frame.disjoint))) return false;
    desc.Query = D3D11_QUERY_TIMESTAMP;
    if (FAILED(device->CreateQuery(&desc, &frame.start))) return false;
    for (ID3D11Query*& query : frame.passEnds) {
        if (FAILED(device->CreateQuery(&desc, &query))) return false;
    }
    return true;
}

void PassTimer::beginFrame() {
    if (!valid) return;
    FrameQueries& frame = ring[current];
    // The ring wrapped onto a frame not read yet: its results are due first.
    if (frame.pending) collect(frame);
    frame.passCount = 0;
    // The disjoint query needs both Begin and End; a timestamp query takes only End, which records
    // the moment the GPU reaches it.
    context->Begin(frame.disjoint);
    context->End(frame.start);
}

void PassTimer::endPass(const char* name) {
    if (!valid) return;
    FrameQueries& frame = ring[current];
    if (frame.passCount == maxPasses) return;
    frame.names[frame.passCount] = name;
    context->End(frame.passEnds[frame.passCount]);
    ++frame.passCount;
}

void PassTimer::endFrame() {
    if (!valid) return;
    FrameQueries& frame = ring[current];
    context->End(frame.disjoint);
    frame.pending = true;
    current = (current + 1) % framesInFlight;
}

const std::vector<PassTimer::FrameTimes>& PassTimer::finish() {
    // Oldest first, so the results stay in frame order.
    for (std::size_t i = 0; i < framesInFlight; ++i) {
        // The current slot is the one used longest ago: with current = 2 the order is 2, 3, 0, 1.
        FrameQueries& frame = ring[(current + i) % framesInFlight];
        if (frame.pending) collect(frame);
    }
    return results;
}

// S_FALSE means the result is not ready yet. Flags of 0 let GetData flush queued commands, so the
// query being waited for does get submitted.
template <typename Data>
void PassTimer::waitFor(ID3D11Query* query, Data& data) {
    // A short sleep between polls keeps the wait from adding CPU time to what is measured.
    while (context->GetData(query, &data, sizeof(data), 0) == S_FALSE) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

void PassTimer::collect(FrameQueries& frame) {
    // Cleared before the early return below, so a frame that is left out is not collected again.
    frame.pending = false;
    D3D11_QUERY_DATA_TIMESTAMP_DISJOINT clock = {};
    waitFor(frame.disjoint, clock);
    UINT64 previous = 0;
    waitFor(frame.start, previous);
    if (clock.Disjoint || clock.Frequency == 0) return;

    FrameTimes times;
    times.passCount = frame.passCount;
    for (std::size_t i = 0; i < frame.passCount; ++i) {
        UINT64 end = 0;
        waitFor(frame.passEnds[i], end);
        times.names[i] = frame.names[i];
        // Ticks become milliseconds through the frequency: 50,000 ticks at 25,000,000 per second
        // are 2 ms. The comparison keeps the unsigned subtraction from wrapping to a huge value.
        times.milliseconds[i] = end > previous ? double(end - previous) * 1000.0 / double(clock.Frequency) : 0.0;
        previous = end;
    }
    results.push_back(times);
}
