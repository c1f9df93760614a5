// DXGI 1.6 adds no interface this layer serves; the header exists so that programs including it
// build, and reach everything up to DXGI 1.2 through it.
#pragma once

#include "dxgi1_5.h"
