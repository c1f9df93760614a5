#include "textures/image_decode_ahead.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "textures/file_bytes.h"
#include "textures/mip_chain.h"

namespace platform {
namespace {

constexpr std::size_t kMostWaiting = 64;

struct Job {
    std::string path;
    bool started = false;
    bool finished = false;
    std::vector<std::uint8_t> bytes;
    PreparedImage prepared;
};

// The workers and the jobs queued for them, in the order they were asked for: a loader usually
// takes files in that same order.
class DecodeAhead {
public:
    ~DecodeAhead() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        for (std::thread& worker : workers) worker.join();
    }

    void queue(const std::string& path) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping || jobs.size() >= kMostWaiting || jobs.count(path)) return;
            auto job = std::make_shared<Job>();
            job->path = path;
            jobs.emplace(path, job);
            waiting.push_back(job);
            startWorkerIfNeeded();
        }
        changed.notify_all();
    }

    std::optional<PreparedImage> take(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        std::unique_lock<std::mutex> lock(mutex);
        const auto found = jobs.find(path);
        if (found == jobs.end()) return std::nullopt;
        const std::shared_ptr<Job> job = found->second;
        jobs.erase(found);
        if (!job->started) {
            waiting.erase(std::find(waiting.begin(), waiting.end(), job));
            return std::nullopt;
        }
        changed.wait(lock, [&job] { return job->finished; });
        if (job->bytes != bytes) return std::nullopt;
        return std::move(job->prepared);
    }

    void finish() {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return waiting.empty() && busy == 0; });
    }

private:
    void startWorkerIfNeeded() {
        // Workers leave a core to the thread that asks, which has its own work meanwhile.
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const std::size_t most = std::clamp(cores - 1, 1u, 4u);
        if (workers.size() < std::min(most, waiting.size() + busy)) workers.emplace_back([this] { work(); });
    }

    void work() {
        std::unique_lock<std::mutex> lock(mutex);
        while (true) {
            changed.wait(lock, [this] { return stopping || !waiting.empty(); });
            if (stopping) return;
            const std::shared_ptr<Job> job = waiting.front();
            waiting.pop_front();
            job->started = true;
            ++busy;
            lock.unlock();
            std::vector<std::uint8_t> bytes;
            PreparedImage prepared;
            if (SUCCEEDED(readFileBytes(job->path.c_str(), bytes))) prepared = prepareImage(bytes.data(), bytes.size());
            lock.lock();
            --busy;
            job->bytes = std::move(bytes);
            job->prepared = std::move(prepared);
            job->finished = true;
            changed.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, std::shared_ptr<Job>> jobs;
    std::deque<std::shared_ptr<Job>> waiting;
    std::vector<std::thread> workers;
    std::size_t busy = 0;
    bool stopping = false;
};

DecodeAhead& decodeAhead() {
    static DecodeAhead instance;
    return instance;
}

}  // namespace

PreparedImage prepareImage(const std::uint8_t* bytes, std::size_t size) {
    PreparedImage prepared;
    prepared.result = decodeImage(bytes, size, prepared.image);
    if (SUCCEEDED(prepared.result)) {
        prepared.levelsBelow = mipLevelsBelow(prepared.image.rgba.data(), prepared.image.width,
                                              prepared.image.height, std::size_t(prepared.image.width) * 4);
    }
    return prepared;
}

void prepareImageFileAhead(const std::string& path) { decodeAhead().queue(path); }

std::optional<PreparedImage> takeImagePreparedAhead(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return decodeAhead().take(path, bytes);
}

void finishImagesPreparedAhead() { decodeAhead().finish(); }

}  // namespace platform
