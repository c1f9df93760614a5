// DirectWrite as far as Direct3D 11 programs use it: the codes of its facility (DWRITE_E_*, from
// winerror.h). No DirectWrite factory is served; a program that loads dwrite.dll at run time
// finds no such module, and the layer's text is measured and drawn through GDI and Uniscribe.
#pragma once

#include "winerror.h"

typedef enum DWRITE_FACTORY_TYPE {
    DWRITE_FACTORY_TYPE_SHARED,
    DWRITE_FACTORY_TYPE_ISOLATED
} DWRITE_FACTORY_TYPE;
