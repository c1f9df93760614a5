// Characters and their case, by Unicode's simple case mapping whatever the program's locale.
// A "string" argument whose high word is zero is one character in its low word, as documented.
#pragma once

#include "windef.h"

LPWSTR WINAPI CharUpperW(LPWSTR text);
LPWSTR WINAPI CharLowerW(LPWSTR text);
DWORD WINAPI CharUpperBuffW(LPWSTR text, DWORD length);
DWORD WINAPI CharLowerBuffW(LPWSTR text, DWORD length);
// Narrow text is UTF-8; its ASCII letters change case, other bytes stay as they are.
LPSTR WINAPI CharUpperA(LPSTR text);
LPSTR WINAPI CharLowerA(LPSTR text);
// Steps through text by character: a wide character holds a code point, and narrow text steps by
// UTF-8 sequence (a byte that starts none is a character of its own). CharNext stays on the
// terminating null; CharPrev stays on the start.
LPWSTR WINAPI CharNextW(LPCWSTR current);
LPWSTR WINAPI CharPrevW(LPCWSTR start, LPCWSTR current);
LPSTR WINAPI CharNextA(LPCSTR current);
LPSTR WINAPI CharPrevA(LPCSTR start, LPCSTR current);
BOOL WINAPI IsCharAlphaW(WCHAR character);
BOOL WINAPI IsCharAlphaNumericW(WCHAR character);
BOOL WINAPI IsCharUpperW(WCHAR character);
BOOL WINAPI IsCharLowerW(WCHAR character);

#define CharUpper CharUpperW
#define CharNext CharNextW
#define CharPrev CharPrevW
#define CharLower CharLowerW
#define CharUpperBuff CharUpperBuffW
#define CharLowerBuff CharLowerBuffW
#define IsCharAlpha IsCharAlphaW
#define IsCharAlphaNumeric IsCharAlphaNumericW
