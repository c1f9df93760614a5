// The Microsoft C run-time extensions the renderer calls: the "secure" file functions and
// aligned allocation. Windows declares them in <stdio.h> and <malloc.h>; here <windows.h>
// brings them in.
#pragma once

#include <cstddef>
#include <cstdio>

#include "msvc_crt_strings.h"

#ifndef _countof
#define _countof(array) (sizeof(array) / sizeof((array)[0]))
#endif

// Opens filename like fopen. Returns 0 and the stream in *file, or an errno code with *file
// null; EINVAL when an argument is null.
errno_t fopen_s(std::FILE** file, const char* filename, const char* mode);

// Like fscanf, except that every %s, %c and %[ conversion that assigns takes two arguments:
// the buffer, then its capacity in characters as an unsigned. A field that does not fit is
// still consumed from the stream; the buffer is left holding an empty string and the
// conversion fails, ending the call.
int fscanf_s(std::FILE* stream, const char* format, ...);

// Allocates size bytes aligned to alignment, which must be a power of two (otherwise null is
// returned and errno is EINVAL). Free the block with _aligned_free only.
void* _aligned_malloc(std::size_t size, std::size_t alignment);
void _aligned_free(void* block);
