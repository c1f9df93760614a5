// The Win32 API subset the renderer and Dear ImGui's Win32 back-end use.
#pragma once

#include "windef.h"
#include "winerror.h"
#include "unknwn.h"
#include "guiddef.h"
#include "winnt.h"
#include "winbase.h"
#include "wingdi.h"
#include "winuser.h"
#include "winreg.h"
#include "winver.h"
#include "msvc_crt.h"
