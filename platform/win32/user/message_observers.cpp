// The observers of retrieved messages. The list is copied before the observers run, so an
// observer may add or remove observers, and other threads may, while it runs.
#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "win32/user/message_queue.h"
#include "win32/user/window_registry.h"

namespace platform::win32 {
namespace {

using Observer = std::pair<RetrievedMessageObserver, void*>;

std::mutex observersMutex;
std::vector<Observer> observers;

}  // namespace

void addRetrievedMessageObserver(RetrievedMessageObserver observer, void* observerData) {
    std::lock_guard<std::mutex> lock(observersMutex);
    observers.emplace_back(observer, observerData);
}

void removeRetrievedMessageObserver(RetrievedMessageObserver observer, void* observerData) {
    std::lock_guard<std::mutex> lock(observersMutex);
    const auto found = std::find(observers.begin(), observers.end(), Observer{observer, observerData});
    if (found != observers.end()) observers.erase(found);
}

void notifyRetrievedMessageObservers(const MSG& message) {
    std::vector<Observer> current;
    {
        std::lock_guard<std::mutex> lock(observersMutex);
        if (observers.empty()) return;
        current = observers;
    }
    for (const Observer& observer : current) observer.first(message, observer.second);
}

}  // namespace platform::win32
