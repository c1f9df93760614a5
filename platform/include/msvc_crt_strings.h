// The Microsoft C run time's string, path and number functions. The "secure" (_s) forms check
// their arguments as documented for a program whose invalid-parameter handler lets it go on:
// they return EINVAL (a null pointer, a zero size) or ERANGE (a destination too small), set errno
// to the same, and leave a destination they could write to holding an empty string. The wide
// printf forms read %s and %c as wide, %S and %C as narrow, as Microsoft's do; I64, I32 and I
// size prefixes are understood in both widths.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cwchar>

typedef int errno_t;
typedef std::size_t rsize_t;

#define _TRUNCATE ((std::size_t)-1)
#define STRUNCATE 80
#define _NLSCMPERROR 2147483647

#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

// The length of a string, reading at most size characters: 0 for a null pointer, size when no
// terminator comes within them.
size_t strnlen_s(const char* text, size_t size);
size_t wcsnlen_s(const wchar_t* text, size_t size);

errno_t strcpy_s(char* destination, rsize_t size, const char* source);
errno_t wcscpy_s(wchar_t* destination, rsize_t size, const wchar_t* source);
// count may be _TRUNCATE: as much as fits, STRUNCATE when that was not all.
errno_t strncpy_s(char* destination, rsize_t size, const char* source, rsize_t count);
errno_t wcsncpy_s(wchar_t* destination, rsize_t size, const wchar_t* source, rsize_t count);
errno_t strcat_s(char* destination, rsize_t size, const char* source);
errno_t wcscat_s(wchar_t* destination, rsize_t size, const wchar_t* source);
errno_t strncat_s(char* destination, rsize_t size, const char* source, rsize_t count);
errno_t wcsncat_s(wchar_t* destination, rsize_t size, const wchar_t* source, rsize_t count);
// The destination is zeroed when the source is null or the destination too small.
errno_t memcpy_s(void* destination, rsize_t size, const void* source, rsize_t count);
errno_t memmove_s(void* destination, rsize_t size, const void* source, rsize_t count);

// The count of characters written without the null, or -1 (the buffer emptied, errno ERANGE or
// EINVAL). The _snprintf_s forms take a count that may be _TRUNCATE.
int sprintf_s(char* buffer, std::size_t size, const char* format, ...);
int vsprintf_s(char* buffer, std::size_t size, const char* format, va_list arguments);
int swprintf_s(wchar_t* buffer, std::size_t size, const wchar_t* format, ...);
int vswprintf_s(wchar_t* buffer, std::size_t size, const wchar_t* format, va_list arguments);
int _snprintf_s(char* buffer, std::size_t size, std::size_t count, const char* format, ...);
int _vsnprintf_s(char* buffer, std::size_t size, std::size_t count, const char* format, va_list arguments);
int _snwprintf_s(wchar_t* buffer, std::size_t size, std::size_t count, const wchar_t* format, ...);
int _vsnwprintf_s(wchar_t* buffer, std::size_t size, std::size_t count, const wchar_t* format, va_list arguments);
// swprintf with Microsoft's reading of the format (-1 when the text does not fit), for the
// program's calls and std::swprintf alike.
int _tessera_swprintf(wchar_t* buffer, std::size_t size, const wchar_t* format, ...);
#define swprintf _tessera_swprintf
namespace std {
using ::_tessera_swprintf;
}

// Case-blind comparisons fold ASCII letters, as the "C" locale does; _NLSCMPERROR for null.
int _stricmp(const char* a, const char* b);
int _strnicmp(const char* a, const char* b, std::size_t count);
int _wcsicmp(const wchar_t* a, const wchar_t* b);
int _wcsnicmp(const wchar_t* a, const wchar_t* b, std::size_t count);
#define stricmp _stricmp
#define strnicmp _strnicmp
#define wcsicmp _wcsicmp

errno_t _strlwr_s(char* text, std::size_t size);
errno_t _strupr_s(char* text, std::size_t size);
errno_t _wcslwr_s(wchar_t* text, std::size_t size);
errno_t _wcsupr_s(wchar_t* text, std::size_t size);
char* _strlwr(char* text);
char* _strupr(char* text);
wchar_t* _wcslwr(wchar_t* text);
wchar_t* _wcsupr(wchar_t* text);
char* _strdup(const char* text);
wchar_t* _wcsdup(const wchar_t* text);

// Numbers out of range come back clamped, with errno ERANGE.
int _wtoi(const wchar_t* text);
long _wtol(const wchar_t* text);
long long _wtoi64(const wchar_t* text);
long long _atoi64(const char* text);
double _wtof(const wchar_t* text);

// Splits a path into drive ("C:"), folder (up to the last separator), file name and extension
// (from the last dot of the file name). A part whose buffer is null (with a size of 0) is not
// wanted; a part that does not fit empties them all and gives ERANGE.
errno_t _splitpath_s(const char* path, char* drive, std::size_t driveSize, char* directory, std::size_t directorySize,
                     char* name, std::size_t nameSize, char* extension, std::size_t extensionSize);
errno_t _wsplitpath_s(const wchar_t* path, wchar_t* drive, std::size_t driveSize, wchar_t* directory,
                      std::size_t directorySize, wchar_t* name, std::size_t nameSize, wchar_t* extension,
                      std::size_t extensionSize);
// Joins the parts, adding the ':' after the drive, the '\' after the folder and the '.' before
// the extension where they are missing.
errno_t _makepath_s(char* path, std::size_t size, const char* drive, const char* directory, const char* name,
                    const char* extension);
errno_t _wmakepath_s(wchar_t* path, std::size_t size, const wchar_t* drive, const wchar_t* directory,
                     const wchar_t* name, const wchar_t* extension);

// The forms C++ programs call on arrays, whose size the compiler knows.
template <std::size_t size> errno_t strcpy_s(char (&destination)[size], const char* source) {
    return strcpy_s(destination, size, source);
}
template <std::size_t size> errno_t wcscpy_s(wchar_t (&destination)[size], const wchar_t* source) {
    return wcscpy_s(destination, size, source);
}
template <std::size_t size> errno_t strncpy_s(char (&destination)[size], const char* source, rsize_t count) {
    return strncpy_s(destination, size, source, count);
}
template <std::size_t size> errno_t wcsncpy_s(wchar_t (&destination)[size], const wchar_t* source, rsize_t count) {
    return wcsncpy_s(destination, size, source, count);
}
template <std::size_t size> errno_t strcat_s(char (&destination)[size], const char* source) {
    return strcat_s(destination, size, source);
}
template <std::size_t size> errno_t wcscat_s(wchar_t (&destination)[size], const wchar_t* source) {
    return wcscat_s(destination, size, source);
}
template <std::size_t size> errno_t _wcslwr_s(wchar_t (&text)[size]) { return _wcslwr_s(text, size); }
template <std::size_t size> errno_t _wcsupr_s(wchar_t (&text)[size]) { return _wcsupr_s(text, size); }
template <std::size_t size> errno_t _strlwr_s(char (&text)[size]) { return _strlwr_s(text, size); }
template <std::size_t size> errno_t _strupr_s(char (&text)[size]) { return _strupr_s(text, size); }
template <std::size_t size, typename... Arguments>
int sprintf_s(char (&buffer)[size], const char* format, Arguments... arguments) {
    return sprintf_s(buffer, size, format, arguments...);
}
template <std::size_t size, typename... Arguments>
int swprintf_s(wchar_t (&buffer)[size], const wchar_t* format, Arguments... arguments) {
    return swprintf_s(buffer, size, format, arguments...);
}
template <std::size_t size, typename... Arguments>
int _snprintf_s(char (&buffer)[size], std::size_t count, const char* format, Arguments... arguments) {
    return _snprintf_s(buffer, size, count, format, arguments...);
}
template <std::size_t size, typename... Arguments>
int _snwprintf_s(wchar_t (&buffer)[size], std::size_t count, const wchar_t* format, Arguments... arguments) {
    return _snwprintf_s(buffer, size, count, format, arguments...);
}
template <std::size_t size>
int vswprintf_s(wchar_t (&buffer)[size], const wchar_t* format, va_list arguments) {
    return vswprintf_s(buffer, size, format, arguments);
}
template <std::size_t size>
int vsprintf_s(char (&buffer)[size], const char* format, va_list arguments) {
    return vsprintf_s(buffer, size, format, arguments);
}
template <std::size_t size, typename... Arguments>
int _tessera_swprintf(wchar_t (&buffer)[size], const wchar_t* format, Arguments... arguments) {
    return _tessera_swprintf(buffer, size, format, arguments...);
}
template <std::size_t driveSize, std::size_t directorySize, std::size_t nameSize, std::size_t extensionSize>
errno_t _wsplitpath_s(const wchar_t* path, wchar_t (&drive)[driveSize], wchar_t (&directory)[directorySize],
                      wchar_t (&name)[nameSize], wchar_t (&extension)[extensionSize]) {
    return _wsplitpath_s(path, drive, driveSize, directory, directorySize, name, nameSize, extension, extensionSize);
}
template <std::size_t driveSize, std::size_t directorySize, std::size_t nameSize, std::size_t extensionSize>
errno_t _splitpath_s(const char* path, char (&drive)[driveSize], char (&directory)[directorySize],
                     char (&name)[nameSize], char (&extension)[extensionSize]) {
    return _splitpath_s(path, drive, driveSize, directory, directorySize, name, nameSize, extension, extensionSize);
}
template <std::size_t size>
errno_t _wmakepath_s(wchar_t (&path)[size], const wchar_t* drive, const wchar_t* directory, const wchar_t* name,
                     const wchar_t* extension) {
    return _wmakepath_s(path, size, drive, directory, name, extension);
}
template <std::size_t size>
errno_t _makepath_s(char (&path)[size], const char* drive, const char* directory, const char* name,
                    const char* extension) {
    return _makepath_s(path, size, drive, directory, name, extension);
}
