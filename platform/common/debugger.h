// Whether a debugger traces the process, and a breakpoint that stops only when one does (what
// __debugbreak does for a program run under a debugger on Windows; a program run without one
// carries on, where an unhandled SIGTRAP would end it).
#pragma once

namespace platform {

// True while a tracer (gdb, lldb, strace) is attached, as /proc/self/status reports it.
bool debuggerAttached();

// Raises SIGTRAP when a debugger is attached; does nothing otherwise.
void breakIntoDebugger();

}  // namespace platform
