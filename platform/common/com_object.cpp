#include "com_object.h"

namespace platform {

long& liveComObjectCount() {
    static long count = 0;
    return count;
}

}  // namespace platform
