// Releases a COM interface the caller owns and clears the pointer, so that a second release or a
// later use finds null instead of a dangling object. A null pointer is left as it is.
#pragma once

template <typename Object>
void releaseAndNull(Object*& object) {
    if (object) {
        object->Release();
        object = nullptr;
    }
}
