// File version information, read from a file's version resource. No file here carries one (the
// layer's programs and libraries are ELF files, and other files have no resources), so the
// calls answer as Windows does for a file without a version resource: GetFileVersionInfoSize
// returns 0 and GetFileVersionInfo FALSE, with ERROR_RESOURCE_TYPE_NOT_FOUND for a file that
// exists and the file system's error (ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND) for one that
// does not.
#pragma once

#include "windef.h"
#include "winnt.h"

#define VS_VERSION_INFO 1
#define VS_USER_DEFINED 100

#define VS_FFI_SIGNATURE 0xFEEF04BDL
#define VS_FFI_STRUCVERSION 0x00010000L
#define VS_FFI_FILEFLAGSMASK 0x0000003FL

#define VS_FF_DEBUG 0x00000001L
#define VS_FF_PRERELEASE 0x00000002L
#define VS_FF_PATCHED 0x00000004L
#define VS_FF_PRIVATEBUILD 0x00000008L
#define VS_FF_INFOINFERRED 0x00000010L
#define VS_FF_SPECIALBUILD 0x00000020L

#define VOS_UNKNOWN 0x00000000L
#define VOS_NT 0x00040000L
#define VOS__WINDOWS32 0x00000004L
#define VOS_NT_WINDOWS32 0x00040004L

#define VFT_UNKNOWN 0x00000000L
#define VFT_APP 0x00000001L
#define VFT_DLL 0x00000002L
#define VFT_DRV 0x00000003L
#define VFT_FONT 0x00000004L
#define VFT_VXD 0x00000005L
#define VFT_STATIC_LIB 0x00000007L

#define FILE_VER_GET_LOCALISED 0x01
#define FILE_VER_GET_NEUTRAL 0x02
#define FILE_VER_GET_PREFETCHED 0x04

typedef struct tagVS_FIXEDFILEINFO {
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
} VS_FIXEDFILEINFO;

// The handle out-parameter is set to zero, as the system does; it is unused.
DWORD WINAPI GetFileVersionInfoSizeW(LPCWSTR fileName, LPDWORD handle);
DWORD WINAPI GetFileVersionInfoSizeA(LPCSTR fileName, LPDWORD handle);
DWORD WINAPI GetFileVersionInfoSizeExW(DWORD flags, LPCWSTR fileName, LPDWORD handle);
DWORD WINAPI GetFileVersionInfoSizeExA(DWORD flags, LPCSTR fileName, LPDWORD handle);
BOOL WINAPI GetFileVersionInfoW(LPCWSTR fileName, DWORD handle, DWORD bytes, LPVOID data);
BOOL WINAPI GetFileVersionInfoA(LPCSTR fileName, DWORD handle, DWORD bytes, LPVOID data);
BOOL WINAPI GetFileVersionInfoExW(DWORD flags, LPCWSTR fileName, DWORD handle, DWORD bytes, LPVOID data);
BOOL WINAPI GetFileVersionInfoExA(DWORD flags, LPCSTR fileName, DWORD handle, DWORD bytes, LPVOID data);
// No block GetFileVersionInfo fills exists, so no name is found in one: FALSE, with the value
// pointer and length cleared.
BOOL WINAPI VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, PUINT length);
BOOL WINAPI VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, PUINT length);

#define GetFileVersionInfoSize GetFileVersionInfoSizeW
#define GetFileVersionInfoSizeEx GetFileVersionInfoSizeExW
#define GetFileVersionInfo GetFileVersionInfoW
#define GetFileVersionInfoEx GetFileVersionInfoExW
#define VerQueryValue VerQueryValueW
