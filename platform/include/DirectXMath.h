// DirectXMath: the vector and matrix library of Direct3D programs, in portable scalar C++.
#pragma once

#include "directxmath/types.h"
#include "directxmath/convert.h"
#include "directxmath/vector.h"
#include "directxmath/matrix.h"
