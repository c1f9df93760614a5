// The common controls' start-up and the common dialogs, which end as cancelled: there is no
// chooser to show them with.
#include <commctrl.h>
#include <commdlg.h>

namespace {

thread_local DWORD lastDialogError = 0;

template <typename Record>
BOOL cancelled(const Record* dialog) {
    lastDialogError = dialog == nullptr || dialog->lStructSize != sizeof(Record) ? CDERR_STRUCTSIZE : 0;
    return FALSE;
}

}  // namespace

void WINAPI InitCommonControls() {}

BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls) {
    return controls != nullptr && controls->dwSize == sizeof(INITCOMMONCONTROLSEX) ? TRUE : FALSE;
}

BOOL WINAPI GetOpenFileNameW(LPOPENFILENAMEW dialog) { return cancelled(dialog); }
BOOL WINAPI GetSaveFileNameW(LPOPENFILENAMEW dialog) { return cancelled(dialog); }
BOOL WINAPI ChooseColorW(LPCHOOSECOLORW dialog) { return cancelled(dialog); }
DWORD WINAPI CommDlgExtendedError() { return lastDialogError; }
