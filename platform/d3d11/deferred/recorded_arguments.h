// Copies of the arguments a recorded call is replayed with: references to the interfaces it was
// given and the values its pointers pointed to, kept until the command list is released.
#pragma once

#include <unknwn.h>

#include <vector>

#include "common/com_object.h"

namespace platform::d3d11 {

// Interfaces passed as an array; a null array holds as many null pointers.
template <typename Interface>
class HeldInterfaces {
public:
    HeldInterfaces(Interface* const* items, UINT count) : raw(count, nullptr) {
        held.reserve(count);
        for (UINT i = 0; i < count; ++i) {
            raw[i] = items ? items[i] : nullptr;
            held.push_back(ComRef<Interface>::share(raw[i]));
        }
    }
    Interface* const* get() const { return raw.data(); }
    UINT count() const { return UINT(raw.size()); }

private:
    std::vector<Interface*> raw;
    std::vector<ComRef<Interface>> held;
};

// Values passed as an optional array; a null array replays as null.
template <typename T>
class CopiedValues {
public:
    CopiedValues(const T* items, UINT count) : present(items != nullptr) {
        if (items) values.assign(items, items + count);
    }
    const T* get() const { return present ? values.data() : nullptr; }

private:
    std::vector<T> values;
    bool present;
};

template <typename Interface>
HeldInterfaces<Interface> holdAll(Interface* const* items, UINT count) {
    return HeldInterfaces<Interface>(items, count);
}

template <typename T>
CopiedValues<T> copyOf(const T* items, UINT count) {
    return CopiedValues<T>(items, count);
}

template <typename Interface>
ComRef<Interface> hold(Interface* item) {
    return ComRef<Interface>::share(item);
}

}  // namespace platform::d3d11
