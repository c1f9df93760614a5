// DEFINE_GUID: a named GUID with its value. Every use defines it as an inline variable, one
// object for the whole program however many files name it, so <initguid.h> is needed nowhere
// and harms nothing.
#pragma once

#include "unknwn.h"

#define DEFINE_GUID(name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8) \
    inline constexpr GUID name = {l, w1, w2, {b1, b2, b3, b4, b5, b6, b7, b8}}
