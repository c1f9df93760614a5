// Clipboard text over SDL's clipboard. A program opens the clipboard, reads or replaces its
// contents as global memory blocks, and closes it again; CF_TEXT is UTF-8 here, as all narrow
// text is.
#pragma once

#include "global_memory.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_UNICODETEXT 13
#define CF_HDROP 15
#define CF_LOCALE 16

// FALSE with ERROR_ACCESS_DENIED while another window has it open.
BOOL WINAPI OpenClipboard(HWND newOwner);
// FALSE with ERROR_CLIPBOARD_NOT_OPEN unless this thread opened it.
BOOL WINAPI CloseClipboard();
BOOL WINAPI EmptyClipboard();
// A block the clipboard owns (do not free it), valid until the clipboard is emptied or closed.
HANDLE WINAPI GetClipboardData(UINT format);
// The clipboard takes the block: the program must not use it afterwards.
HANDLE WINAPI SetClipboardData(UINT format, HANDLE memory);
BOOL WINAPI IsClipboardFormatAvailable(UINT format);
int WINAPI CountClipboardFormats();
HWND WINAPI GetClipboardOwner();
