// Measures how long the GPU spends on each pass of a frame with Direct3D timestamp queries: a
// TIMESTAMP_DISJOINT query brackets the frame, one TIMESTAMP marks its start and one the end of
// every pass. A pass's time is the span from the previous mark to its own. Each frame's queries
// are read back a few frames later, so measuring never waits on work still in flight.
#pragma once

#include <d3d11.h>

#include <array>
#include <cstddef>
#include <vector>

class PassTimer {
public:
    static constexpr std::size_t maxPasses = 8;

    // The GPU times of one frame's passes, in milliseconds, in the order they ended.
    struct FrameTimes {
        std::size_t passCount = 0;
        std::array<const char*, maxPasses> names{};
        std::array<double, maxPasses> milliseconds{};
    };

    // Room for expectedFrames results is reserved up front, so a measured frame allocates
    // nothing.
    PassTimer(ID3D11Device* device, ID3D11DeviceContext* context, std::size_t expectedFrames);
    ~PassTimer();
    PassTimer(const PassTimer&) = delete;
    PassTimer& operator=(const PassTimer&) = delete;

    // False when the device could not create the queries; the timer then records nothing.
    bool isValid() const { return valid; }

    void beginFrame();
    // Marks the end of a pass; name must outlive the timer (a string literal). Passes past
    // maxPasses in one frame are not timed.
    void endPass(const char* name);
    void endFrame();

    // Waits for every frame still in flight and returns all frames measured so far; frames the
    // GPU reported as disjoint (an unreliable clock) are left out.
    const std::vector<FrameTimes>& finish();

private:
    struct FrameQueries {
        ID3D11Query* disjoint = nullptr;
        ID3D11Query* start = nullptr;
        std::array<ID3D11Query*, maxPasses> passEnds{};
        std::array<const char*, maxPasses> names{};
        std::size_t passCount = 0;
        bool pending = false;
    };
    static constexpr std::size_t framesInFlight = 4;

    bool createQueries(ID3D11Device* device, FrameQueries& frame);
    // Waits for one frame's results and appends them.
    void collect(FrameQueries& frame);
    template <typename Data>
    void waitFor(ID3D11Query* query, Data& data);

    ID3D11DeviceContext* context;
    std::array<FrameQueries, framesInFlight> ring;
    std::size_t current = 0;
    bool valid = true;
    std::vector<FrameTimes> results;
};
