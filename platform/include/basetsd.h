// Conversions between handles, pointers and the sized integer types, as programs use them to
// pass a number through a pointer-sized field (a window's user data, a thread parameter) and
// back. Narrowing conversions truncate; widening ones sign- or zero-extend as their names say.
#pragma once

#include "windef.h"

typedef LONG_PTR SSIZE_T;
typedef ULONG_PTR* PULONG_PTR;
typedef DWORD_PTR* PDWORD_PTR;
typedef ULONGLONG DWORD64;
typedef std::int64_t LONG64;
typedef std::uint64_t ULONG64;
typedef unsigned char UCHAR;
typedef UCHAR* PUCHAR;

typedef union _ULARGE_INTEGER {
    struct {
        DWORD LowPart;
        DWORD HighPart;
    };
    struct {
        DWORD LowPart;
        DWORD HighPart;
    } u;
    ULONGLONG QuadPart;
} ULARGE_INTEGER, *PULARGE_INTEGER;

inline ULONG HandleToULong(const void* handle) {
    return static_cast<ULONG>(reinterpret_cast<ULONG_PTR>(handle));
}
inline LONG HandleToLong(const void* handle) {
    return static_cast<LONG>(reinterpret_cast<LONG_PTR>(handle));
}
inline void* ULongToHandle(ULONG value) { return reinterpret_cast<void*>(static_cast<ULONG_PTR>(value)); }
inline void* LongToHandle(LONG value) { return reinterpret_cast<void*>(static_cast<LONG_PTR>(value)); }

inline ULONG PtrToUlong(const void* pointer) {
    return static_cast<ULONG>(reinterpret_cast<ULONG_PTR>(pointer));
}
inline unsigned int PtrToUint(const void* pointer) {
    return static_cast<unsigned int>(reinterpret_cast<ULONG_PTR>(pointer));
}
inline unsigned short PtrToUshort(const void* pointer) {
    return static_cast<unsigned short>(reinterpret_cast<ULONG_PTR>(pointer));
}
inline LONG PtrToLong(const void* pointer) {
    return static_cast<LONG>(reinterpret_cast<LONG_PTR>(pointer));
}
inline int PtrToInt(const void* pointer) { return static_cast<int>(reinterpret_cast<LONG_PTR>(pointer)); }
inline short PtrToShort(const void* pointer) { return static_cast<short>(reinterpret_cast<LONG_PTR>(pointer)); }

inline void* ULongToPtr(ULONG value) { return reinterpret_cast<void*>(static_cast<ULONG_PTR>(value)); }
inline void* UIntToPtr(unsigned int value) { return reinterpret_cast<void*>(static_cast<ULONG_PTR>(value)); }
inline void* LongToPtr(LONG value) { return reinterpret_cast<void*>(static_cast<LONG_PTR>(value)); }
inline void* IntToPtr(int value) { return reinterpret_cast<void*>(static_cast<LONG_PTR>(value)); }
inline void* Ptr32ToPtr(const void* pointer) { return const_cast<void*>(pointer); }

inline ULONG ULongPtrToULong(ULONG_PTR value) { return static_cast<ULONG>(value); }
inline ULONG LongToULong(LONG value) { return static_cast<ULONG>(value); }
inline LONG ULongToLong(ULONG value) { return static_cast<LONG>(value); }
