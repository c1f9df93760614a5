// Direct3D 10.1 as far as Direct3D 11 programs use it: its feature levels and the codes of its
// facility (from winerror.h). No Direct3D 10.1 device is served; a program that loads
// d3d10_1.dll at run time finds no such module.
#pragma once

#include "d3dcommon.h"
#include "winerror.h"

typedef enum D3D10_FEATURE_LEVEL1 {
    D3D10_FEATURE_LEVEL_10_0 = 0xa000,
    D3D10_FEATURE_LEVEL_10_1 = 0xa100,
    D3D10_FEATURE_LEVEL_9_1 = 0x9100,
    D3D10_FEATURE_LEVEL_9_2 = 0x9200,
    D3D10_FEATURE_LEVEL_9_3 = 0x9300
} D3D10_FEATURE_LEVEL1;
