// The COM run time: apartments, object creation and task memory.
#pragma once

#include "combaseapi.h"
