// SystemParametersInfo: the accessibility settings a program saves, changes and restores, the
// wheel settings and the work area, and the caret's blink time. Settings changed here last as
// long as the process.
#include <windows.h>

#include <mutex>

#include "win32/user/display.h"

namespace {

struct Settings {
    // A Windows installation's defaults: each shortcut available and its hot key armed.
    DWORD stickyKeys = SKF_AVAILABLE | SKF_HOTKEYACTIVE | SKF_CONFIRMHOTKEY | SKF_HOTKEYSOUND | SKF_INDICATOR |
                       SKF_AUDIBLEFEEDBACK | SKF_TRISTATE | SKF_TWOKEYSOFF;
    DWORD toggleKeys = TKF_AVAILABLE | TKF_HOTKEYACTIVE | TKF_CONFIRMHOTKEY | TKF_HOTKEYSOUND;
    FILTERKEYS filterKeys{sizeof(FILTERKEYS),
                          FKF_AVAILABLE | FKF_HOTKEYACTIVE | FKF_CONFIRMHOTKEY | FKF_HOTKEYSOUND | FKF_INDICATOR |
                              FKF_CLICKON,
                          1000, 500, 500, 0};
    UINT wheelScrollLines = 3;
    UINT wheelScrollChars = 3;
    BOOL screenSaverActive = TRUE;
};

std::mutex settingsMutex;
Settings settings;

BOOL invalid() {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

// The STICKYKEYS and TOGGLEKEYS records: cbSize and the parameter both give the record's size.
template <typename Record>
BOOL exchangeFlags(UINT parameter, PVOID value, DWORD& flags, bool set) {
    auto* record = static_cast<Record*>(value);
    if (record == nullptr || parameter != sizeof(Record) || record->cbSize != sizeof(Record)) return invalid();
    if (set) flags = record->dwFlags;
    else record->dwFlags = flags;
    return TRUE;
}

template <typename Value>
BOOL read(PVOID destination, const Value& value) {
    if (destination == nullptr) return invalid();
    *static_cast<Value*>(destination) = value;
    return TRUE;
}

}  // namespace

BOOL WINAPI SystemParametersInfoW(UINT action, UINT parameter, PVOID value, UINT) {
    std::lock_guard<std::mutex> lock(settingsMutex);
    switch (action) {
        case SPI_GETSTICKYKEYS: return exchangeFlags<STICKYKEYS>(parameter, value, settings.stickyKeys, false);
        case SPI_SETSTICKYKEYS: return exchangeFlags<STICKYKEYS>(parameter, value, settings.stickyKeys, true);
        case SPI_GETTOGGLEKEYS: return exchangeFlags<TOGGLEKEYS>(parameter, value, settings.toggleKeys, false);
        case SPI_SETTOGGLEKEYS: return exchangeFlags<TOGGLEKEYS>(parameter, value, settings.toggleKeys, true);
        case SPI_GETFILTERKEYS:
        case SPI_SETFILTERKEYS: {
            auto* record = static_cast<FILTERKEYS*>(value);
            if (record == nullptr || parameter != sizeof(FILTERKEYS) || record->cbSize != sizeof(FILTERKEYS))
                return invalid();
            if (action == SPI_SETFILTERKEYS) settings.filterKeys = *record;
            else *record = settings.filterKeys;
            return TRUE;
        }
        case SPI_GETWHEELSCROLLLINES: return read(value, settings.wheelScrollLines);
        case SPI_SETWHEELSCROLLLINES: settings.wheelScrollLines = parameter; return TRUE;
        case SPI_GETWHEELSCROLLCHARS: return read(value, settings.wheelScrollChars);
        case SPI_SETWHEELSCROLLCHARS: settings.wheelScrollChars = parameter; return TRUE;
        case SPI_GETSCREENSAVEACTIVE: return read(value, settings.screenSaverActive);
        case SPI_SETSCREENSAVEACTIVE: settings.screenSaverActive = parameter ? TRUE : FALSE; return TRUE;
        // No desktop toolbars reserve space, so the work area is the primary monitor.
        case SPI_GETWORKAREA: return read(value, platform::win32::displayRect(0));
        case SPI_GETKEYBOARDDELAY: return read(value, UINT{1});
        case SPI_GETKEYBOARDSPEED: return read(value, DWORD{31});
        case SPI_GETMOUSESPEED: return read(value, int{10});
        case SPI_GETSCREENREADER: return read(value, BOOL{FALSE});
        case SPI_GETFONTSMOOTHING: return read(value, BOOL{TRUE});
        default: return invalid();
    }
}

BOOL WINAPI SystemParametersInfoA(UINT action, UINT parameter, PVOID value, UINT update) {
    return SystemParametersInfoW(action, parameter, value, update);
}

// Windows' default blink interval.
UINT WINAPI GetCaretBlinkTime() { return 530; }
