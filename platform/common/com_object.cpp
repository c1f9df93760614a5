#include "com_object.h"

namespace platform {

std::atomic<long>& liveComObjectCount() {
    static std::atomic<long> count{0};
    return count;
}

}  // namespace platform
