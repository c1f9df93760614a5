// The Active Input Method Manager's header. No input method is active here (see imm.h), so the
// header brings the input method manager's declarations that programs including it use; the
// Active IMM COM interfaces are not declared, as there is no Active IMM object to serve them.
#pragma once

#include "imm.h"
#include "unknwn.h"
