// Included before the headers whose GUIDs a file defines; DEFINE_GUID defines them everywhere.
#pragma once

#include "guiddef.h"
