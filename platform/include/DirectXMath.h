// DirectXMath: the vector and matrix library of Direct3D programs, in portable scalar C++.
#pragma once

#include "directxmath/types.h"
#include "directxmath/convert.h"
#include "directxmath/vector.h"
#include "directxmath/comparison.h"
#include "directxmath/matrix.h"
#include "directxmath/right_handed.h"
#include "directxmath/quaternion.h"
#include "directxmath/bits.h"
#include "directxmath/vector_comparison.h"
#include "directxmath/rounding.h"
#include "directxmath/constants.h"
#include "directxmath/plane.h"
#include "directxmath/quaternion_operations.h"
