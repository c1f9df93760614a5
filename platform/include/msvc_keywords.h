// The Microsoft C++ keywords that Windows programs and headers write, mapped onto their GCC and
// Clang equivalents. On x86-64 every calling-convention keyword names the one convention there
// is, so they vanish; __declspec forms become attributes or decl-specifiers with the same effect.
#pragma once

#if !defined(_MSC_VER)

#ifndef __cdecl
#define __cdecl
#endif
#ifndef __stdcall
#define __stdcall
#endif
#ifndef __fastcall
#define __fastcall
#endif
#ifndef __thiscall
#define __thiscall
#endif
#ifndef __vectorcall
#define __vectorcall
#endif
#ifndef _cdecl
#define _cdecl
#endif
#ifndef _stdcall
#define _stdcall
#endif
#ifndef __w64
#define __w64
#endif
#ifndef __ptr64
#define __ptr64
#endif
#ifndef __unaligned
#define __unaligned
#endif

#ifndef __forceinline
#define __forceinline inline __attribute__((always_inline))
#endif
#ifndef __inline
#define __inline inline
#endif

// Sized integer keywords; written as macros so that "unsigned __int64" still reads as a type.
#ifndef __int8
#define __int8 char
#endif
#ifndef __int16
#define __int16 short
#endif
#ifndef __int32
#define __int32 int
#endif
#ifndef __int64
#define __int64 long long
#endif

#ifndef __pragma
#define __pragma(text) _Pragma(#text)
#endif
#ifndef __noop
#define __noop(...) ((void)0)
#endif
#ifndef __assume
#define __assume(condition) ((condition) ? (void)0 : __builtin_unreachable())
#endif
#ifndef __debugbreak
#define __debugbreak() __builtin_trap()
#endif
#ifndef __FUNCTIONW__
#define __FUNCTIONW__ L"" __FUNCTION__
#endif
// The source file's name as a wide string literal.
#ifndef __FILEW__
#define TESSERA_WIDE_LITERAL_(text) L##text
#define TESSERA_WIDE_LITERAL(text) TESSERA_WIDE_LITERAL_(text)
#define __FILEW__ TESSERA_WIDE_LITERAL(__FILE__)
#endif

// __declspec(x) pastes its first token onto a prefix, so each supported form is one macro below;
// align(n) keeps its argument. selectany becomes "inline", which gives a variable defined in a
// header one definition across the program, as selectany does.
#ifndef __declspec
#define __declspec(specifier) TESSERA_DECLSPEC_##specifier
#endif
#define TESSERA_DECLSPEC_align(bytes) __attribute__((aligned(bytes)))
#define TESSERA_DECLSPEC_novtable
#define TESSERA_DECLSPEC_selectany inline
#define TESSERA_DECLSPEC_noinline __attribute__((noinline))
#define TESSERA_DECLSPEC_noreturn __attribute__((noreturn))
#define TESSERA_DECLSPEC_nothrow __attribute__((nothrow))
#define TESSERA_DECLSPEC_noalias
#define TESSERA_DECLSPEC_restrict
#define TESSERA_DECLSPEC_safebuffers
#define TESSERA_DECLSPEC_empty_bases
#define TESSERA_DECLSPEC_allocator
#define TESSERA_DECLSPEC_thread thread_local
#define TESSERA_DECLSPEC_dllimport
#define TESSERA_DECLSPEC_dllexport __attribute__((visibility("default")))
#define TESSERA_DECLSPEC_uuid(text)
#define TESSERA_DECLSPEC_code_seg(name)
#define TESSERA_DECLSPEC_deprecated __attribute__((deprecated))

#endif  // !_MSC_VER
