// Objects whose release may delete GL objects, handed over by a thread other than the one the
// device's GL context is current on. Deferred contexts and command lists may be released on the
// threads that record them; what they still hold is kept here and released on the GL thread,
// where deleting GL names and the immediate context's caches of them is safe.
#pragma once

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::d3d11 {

class GlThreadReleases {
public:
    // The thread constructing this is the GL thread.
    GlThreadReleases() : glThread(std::this_thread::get_id()) {}

    bool onGlThread() const { return std::this_thread::get_id() == glThread; }

    // Keeps the object alive until releaseAll runs on the GL thread.
    void keep(std::shared_ptr<void> held) {
        const std::lock_guard<std::mutex> hold(lock);
        kept.push_back(std::move(held));
    }

    // On the GL thread: lets go of everything kept so far.
    void releaseAll() {
        std::vector<std::shared_ptr<void>> releasing;
        {
            const std::lock_guard<std::mutex> hold(lock);
            releasing.swap(kept);
        }
    }

private:
    const std::thread::id glThread;
    std::mutex lock;
    std::vector<std::shared_ptr<void>> kept;
};

}  // namespace platform::d3d11
