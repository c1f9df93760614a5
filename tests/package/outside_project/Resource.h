// The program's exit codes. Its source includes this file as "resource.h", as Windows programs
// often spell it.
#pragma once

enum ExitCode { kPixelRight = 0, kNoDevice = 1, kNoDevice11_1 = 2, kNoShaders = 3, kPixelWrong = 4 };
