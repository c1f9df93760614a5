// Direct2D as far as Direct3D 11 programs use it: the plain value types its calls take and the
// codes of its facility (D2DERR_*, from winerror.h). No Direct2D factory is served; a program
// that loads d2d1.dll at run time finds no such module.
#pragma once

#include "d3d9types.h"
#include "winerror.h"

typedef struct D2D_POINT_2U {
    UINT32 x;
    UINT32 y;
} D2D_POINT_2U;

typedef struct D2D_POINT_2F {
    FLOAT x;
    FLOAT y;
} D2D_POINT_2F;

typedef struct D2D_SIZE_U {
    UINT32 width;
    UINT32 height;
} D2D_SIZE_U;

typedef struct D2D_SIZE_F {
    FLOAT width;
    FLOAT height;
} D2D_SIZE_F;

typedef struct D2D_RECT_U {
    UINT32 left;
    UINT32 top;
    UINT32 right;
    UINT32 bottom;
} D2D_RECT_U;

typedef struct D2D_RECT_F {
    FLOAT left;
    FLOAT top;
    FLOAT right;
    FLOAT bottom;
} D2D_RECT_F;

typedef D3DCOLORVALUE D2D_COLOR_F;

typedef D2D_POINT_2U D2D1_POINT_2U;
typedef D2D_POINT_2F D2D1_POINT_2F;
typedef D2D_SIZE_U D2D1_SIZE_U;
typedef D2D_SIZE_F D2D1_SIZE_F;
typedef D2D_RECT_U D2D1_RECT_U;
typedef D2D_RECT_F D2D1_RECT_F;
typedef D2D_COLOR_F D2D1_COLOR_F;
