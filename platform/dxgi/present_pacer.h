// Vertical sync where the GL driver does not wait for it. On Windows, Present(SyncInterval > 0)
// shows a frame at a vertical blank and holds the program to the output's refresh rate divided
// by the interval. A GL driver that returns from a swap at once (Xvfb, compositors that ignore
// the swap interval) would let such a program run as fast as it can draw, so the swap chain
// keeps the output's vertical blanks on the monotonic clock (one every refresh period, counted
// from the clock's zero) and, for each present, works out when it may be shown: the vertical
// blank SyncInterval refreshes after the previous present's. Whether the driver waited is
// measured from each swap: one that took half a period or more did, and the next present
// leaves the waiting to it.
//
// The pacer only decides; times are seconds on the monotonic clock, passed in, so that its
// decisions can be checked without a clock.
#pragma once

namespace platform::d3d11 {

class PresentPacer {
public:
    // A refresh rate of zero or less takes 60 Hz, as outputs that report none run.
    explicit PresentPacer(double refreshHz);

    double period() const { return refreshPeriod; }
    // The vertical blank at or after `seconds`, and the last one at or before it.
    double nextVBlank(double seconds) const;
    double lastVBlank(double seconds) const;

    // When a present with this interval, asked for at `now`, may be shown: `now` for interval
    // 0, for the first present and for a frame that comes late; otherwise the vertical blank
    // `interval` refreshes after the one the previous present was shown at.
    double presentTime(double now, unsigned interval) const;
    // Until when the swap chain itself waits before swapping a present due at `presentAt`: a
    // driver whose last swap with a nonzero interval waited for a vertical blank waits the last
    // refresh by itself.
    double waitBeforeSwap(double presentAt) const { return driverWaits ? presentAt - refreshPeriod : presentAt; }
    bool driverWaitsForVBlank() const { return driverWaits; }
    // Records a present whose swap was issued at `swapStart` and returned at `swapEnd`: a swap
    // that waited for a vertical blank showed the frame when it returned, one that did not when
    // it was issued.
    void presented(double swapStart, double swapEnd, unsigned interval);

    // The monotonic clock in seconds, and a sleep until a time on it.
    static double now();
    static void sleepUntil(double seconds);

private:
    double refreshPeriod;
    bool anyPresent = false;
    double previousVBlank = 0.0;
    bool driverWaits = false;
};

}  // namespace platform::d3d11
