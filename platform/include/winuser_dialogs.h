// Dialog-box calls and DrawText's format flags. Windows here have no child controls, so the
// calls that address a dialog item answer as Windows does for a window without that item.
#pragma once

#include "windef.h"

typedef INT_PTR(CALLBACK* DLGPROC)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define DS_MODALFRAME 0x80L
#define DS_SETFONT 0x40L
#define DS_CENTER 0x0800L

#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002

// Null with ERROR_CONTROL_ID_NOT_FOUND.
HWND WINAPI GetDlgItem(HWND dialog, int itemId);
int WINAPI GetDlgCtrlID(HWND window);
BOOL WINAPI SetDlgItemTextW(HWND dialog, int itemId, LPCWSTR text);
UINT WINAPI GetDlgItemTextW(HWND dialog, int itemId, LPWSTR text, int maxCount);
BOOL WINAPI SetDlgItemInt(HWND dialog, int itemId, UINT value, BOOL isSigned);
UINT WINAPI GetDlgItemInt(HWND dialog, int itemId, BOOL* translated, BOOL isSigned);
LRESULT WINAPI SendDlgItemMessageW(HWND dialog, int itemId, UINT message, WPARAM wParam, LPARAM lParam);
BOOL WINAPI CheckDlgButton(HWND dialog, int buttonId, UINT check);
UINT WINAPI IsDlgButtonChecked(HWND dialog, int buttonId);
BOOL WINAPI EnableWindow(HWND window, BOOL enable);
BOOL WINAPI IsWindowEnabled(HWND window);
// Dialog templates are resources, which programs here do not carry: -1 (or null) with
// ERROR_RESOURCE_NAME_NOT_FOUND.
INT_PTR WINAPI DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC procedure,
                               LPARAM initParam);
HWND WINAPI CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC procedure,
                               LPARAM initParam);
BOOL WINAPI EndDialog(HWND dialog, INT_PTR result);
#define DialogBoxW(instance, templateName, parent, procedure) \
    DialogBoxParamW(instance, templateName, parent, procedure, 0L)
#define CreateDialogW(instance, templateName, parent, procedure) \
    CreateDialogParamW(instance, templateName, parent, procedure, 0L)
#define DialogBox DialogBoxW
#define DialogBoxParam DialogBoxParamW
#define CreateDialog CreateDialogW
#define CreateDialogParam CreateDialogParamW
#define SetDlgItemText SetDlgItemTextW
#define GetDlgItemText GetDlgItemTextW
#define SendDlgItemMessage SendDlgItemMessageW

// Keyboard accelerator tables are resources too: none loads, and no message is translated.
DECLARE_HANDLE(HACCEL);
typedef struct tagACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
} ACCEL, *LPACCEL;
HACCEL WINAPI LoadAcceleratorsW(HINSTANCE instance, LPCWSTR tableName);
HACCEL WINAPI CreateAcceleratorTableW(LPACCEL accelerators, int count);
BOOL WINAPI DestroyAcceleratorTable(HACCEL table);
// 0 (the message is not an accelerator's) unless the table translates it.
int WINAPI TranslateAcceleratorW(HWND window, HACCEL table, LPMSG message);
#define LoadAccelerators LoadAcceleratorsW
#define CreateAcceleratorTable CreateAcceleratorTableW
#define TranslateAccelerator TranslateAcceleratorW

#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_INTERNAL 0x00001000
#define DT_EDITCONTROL 0x00002000
#define DT_PATH_ELLIPSIS 0x00004000
#define DT_END_ELLIPSIS 0x00008000
#define DT_MODIFYSTRING 0x00010000
#define DT_RTLREADING 0x00020000
#define DT_WORD_ELLIPSIS 0x00040000
#define DT_NOFULLWIDTHCHARBREAK 0x00080000
#define DT_HIDEPREFIX 0x00100000
#define DT_PREFIXONLY 0x00200000
