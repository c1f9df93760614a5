// The debugging calls of the kernel: whether a debugger is attached, and a breakpoint for it.
#include <windows.h>

#include "common/debugger.h"

BOOL WINAPI IsDebuggerPresent() { return platform::debuggerAttached() ? TRUE : FALSE; }

void WINAPI DebugBreak() { platform::breakIntoDebugger(); }
