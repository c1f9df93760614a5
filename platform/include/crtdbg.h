// The debug heap's controls of the Microsoft C run time. The heap here is the C library's, which
// keeps no debug records, so the controls are remembered and answered as documented but change
// nothing, and no leaks are ever reported; assertions check in programs built with _DEBUG.
#pragma once

#include <cstdio>
#include <cstdlib>

#define _CRTDBG_ALLOC_MEM_DF 0x01
#define _CRTDBG_DELAY_FREE_MEM_DF 0x02
#define _CRTDBG_CHECK_ALWAYS_DF 0x04
#define _CRTDBG_RESERVED_DF 0x08
#define _CRTDBG_CHECK_CRT_DF 0x10
#define _CRTDBG_LEAK_CHECK_DF 0x20
#define _CRTDBG_REPORT_FLAG -1

#define _CRT_WARN 0
#define _CRT_ERROR 1
#define _CRT_ASSERT 2
#define _CRT_ERRCNT 3

#define _CRTDBG_MODE_FILE 0x1
#define _CRTDBG_MODE_DEBUG 0x2
#define _CRTDBG_MODE_WNDW 0x4
#define _CRTDBG_REPORT_MODE -1

namespace tessera_crt_debug {
inline int flags = _CRTDBG_ALLOC_MEM_DF;
inline int reportModes[_CRT_ERRCNT] = {_CRTDBG_MODE_DEBUG, _CRTDBG_MODE_WNDW, _CRTDBG_MODE_WNDW};
inline long breakAllocation = -1;

[[noreturn]] inline void failedAssertion(const char* file, int line, const char* expression) {
    std::fprintf(stderr, "%s(%d): Assertion failed: %s\n", file, line, expression ? expression : "");
    std::abort();
}
}  // namespace tessera_crt_debug

// The previous flags; _CRTDBG_REPORT_FLAG only asks for them.
inline int _CrtSetDbgFlag(int newFlags) {
    const int previous = tessera_crt_debug::flags;
    if (newFlags != _CRTDBG_REPORT_FLAG) tessera_crt_debug::flags = newFlags;
    return previous;
}

// The previous mode of the report type, or -1 for a type or mode that does not exist.
inline int _CrtSetReportMode(int reportType, int reportMode) {
    if (reportType < 0 || reportType >= _CRT_ERRCNT) return -1;
    const int previous = tessera_crt_debug::reportModes[reportType];
    if (reportMode == _CRTDBG_REPORT_MODE) return previous;
    if (reportMode & ~(_CRTDBG_MODE_FILE | _CRTDBG_MODE_DEBUG | _CRTDBG_MODE_WNDW)) return -1;
    tessera_crt_debug::reportModes[reportType] = reportMode;
    return previous;
}

inline long _CrtSetBreakAlloc(long allocation) {
    const long previous = tessera_crt_debug::breakAllocation;
    tessera_crt_debug::breakAllocation = allocation;
    return previous;
}

// TRUE when leaks were found; the C library's heap reports none.
inline int _CrtDumpMemoryLeaks() { return 0; }
inline int _CrtCheckMemory() { return 1; }

#ifdef _DEBUG
#define _ASSERT(expression) \
    ((expression) ? (void)0 : tessera_crt_debug::failedAssertion(__FILE__, __LINE__, nullptr))
#define _ASSERTE(expression) \
    ((expression) ? (void)0 : tessera_crt_debug::failedAssertion(__FILE__, __LINE__, #expression))
#define _RPT0(type, message) std::fprintf(stderr, "%s", message)
#define _RPT1(type, format, a) std::fprintf(stderr, format, a)
#define _RPT2(type, format, a, b) std::fprintf(stderr, format, a, b)
#define _RPT3(type, format, a, b, c) std::fprintf(stderr, format, a, b, c)
#define _RPT4(type, format, a, b, c, d) std::fprintf(stderr, format, a, b, c, d)
#else
#define _ASSERT(expression) ((void)0)
#define _ASSERTE(expression) ((void)0)
#define _RPT0(type, message) ((void)0)
#define _RPT1(type, format, a) ((void)0)
#define _RPT2(type, format, a, b) ((void)0)
#define _RPT3(type, format, a, b, c) ((void)0)
#define _RPT4(type, format, a, b, c, d) ((void)0)
#endif
