// The Windows Runtime C++ Template Library as classic Win32 programs use it: ComPtr.
#pragma once

#include "wrl/client.h"
