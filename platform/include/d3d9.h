// Direct3D 9 as far as Direct3D 11 programs use it: the types of d3d9types.h. No Direct3D 9
// device is served; a program that loads d3d9.dll at run time finds no such module.
#pragma once

#include "d3d9types.h"
