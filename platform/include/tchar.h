// Generic-text mappings of the C run time; this layer builds Unicode programs, so they are wide.
#pragma once

#include "winnt.h"

typedef wchar_t _TCHAR;
#define __T(text) L##text
#define _T(text) __T(text)
#define _TEXT(text) __T(text)
