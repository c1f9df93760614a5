// Objects whose release may delete GL objects, handed over by a thread other than the one the
// device's GL context is current on: device children released for the last time there, and what
// deferred contexts hold. They are kept here and released on the GL thread, where deleting GL
// names and the immediate context's caches of them is safe.
#pragma once

#include <atomic>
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
        anyKept.store(true, std::memory_order_release);
    }

    // Lets go of everything kept so far when called on the GL thread. Cheap when nothing is.
    void releaseAll() {
        if (!anyKept.load(std::memory_order_acquire) || !onGlThread()) return;
        std::vector<std::shared_ptr<void>> releasing;
        {
            const std::lock_guard<std::mutex> hold(lock);
            releasing.swap(kept);
            anyKept.store(false, std::memory_order_relaxed);
        }
    }

private:
    const std::thread::id glThread;
    std::mutex lock;
    std::vector<std::shared_ptr<void>> kept;
    std::atomic<bool> anyKept{false};
};

}  // namespace platform::d3d11
