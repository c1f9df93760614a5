// The clipboard over SDL's clipboard text. Only text formats are offered: CF_UNICODETEXT is
// UTF-16 in a global block (wchar_t here), CF_TEXT and CF_OEMTEXT UTF-8.
#include <SDL.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "common/wide_string.h"
#include "win32/user/window_registry.h"

namespace {

struct Clipboard {
    bool open = false;
    std::thread::id openedBy;
    HWND openWindow = nullptr;
    HWND owner = nullptr;
    std::map<UINT, HGLOBAL> handedOut;  // blocks GetClipboardData returned, freed with the clipboard's contents
};

std::mutex clipboardMutex;
Clipboard clipboard;

bool isText(UINT format) { return format == CF_UNICODETEXT || format == CF_TEXT || format == CF_OEMTEXT; }

bool openedHere() { return clipboard.open && clipboard.openedBy == std::this_thread::get_id(); }

void releaseHandedOut() {
    for (const auto& entry : clipboard.handedOut) GlobalFree(entry.second);
    clipboard.handedOut.clear();
}

HGLOBAL blockHolding(const void* bytes, size_t size) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (block == nullptr) return nullptr;
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    return block;
}

// The text of a block, read no further than its size even if it lacks its terminator.
template <typename Character>
std::basic_string<Character> textOf(HGLOBAL block) {
    const size_t characters = GlobalSize(block) / sizeof(Character);
    const auto* text = static_cast<const Character*>(GlobalLock(block));
    std::basic_string<Character> result;
    if (text != nullptr) {
        size_t length = 0;
        while (length < characters && text[length] != 0) ++length;
        result.assign(text, length);
    }
    GlobalUnlock(block);
    return result;
}

BOOL notOpen() {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return FALSE;
}

}  // namespace

BOOL WINAPI OpenClipboard(HWND newOwner) {
    if (newOwner != nullptr && !IsWindow(newOwner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(clipboardMutex);
    if (clipboard.open && !(openedHere() && clipboard.openWindow == newOwner)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    clipboard.open = true;
    clipboard.openedBy = std::this_thread::get_id();
    clipboard.openWindow = newOwner;
    return TRUE;
}

BOOL WINAPI CloseClipboard() {
    std::lock_guard<std::mutex> lock(clipboardMutex);
    if (!openedHere()) return notOpen();
    clipboard.open = false;
    clipboard.openWindow = nullptr;
    return TRUE;
}

BOOL WINAPI EmptyClipboard() {
    std::lock_guard<std::mutex> lock(clipboardMutex);
    if (!openedHere()) return notOpen();
    releaseHandedOut();
    clipboard.owner = clipboard.openWindow;
    if (platform::win32::initialiseVideo()) SDL_SetClipboardText("");
    return TRUE;
}

HANDLE WINAPI GetClipboardData(UINT format) {
    std::lock_guard<std::mutex> lock(clipboardMutex);
    if (!openedHere()) return notOpen(), nullptr;
    if (!isText(format) || !platform::win32::initialiseVideo() || !SDL_HasClipboardText()) return nullptr;
    char* utf8 = SDL_GetClipboardText();
    const std::string text = utf8 ? utf8 : "";
    SDL_free(utf8);
    HGLOBAL block;
    if (format == CF_UNICODETEXT) {
        const std::wstring wide = platform::wideFromUtf8(text.c_str());
        block = blockHolding(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    } else {
        block = blockHolding(text.c_str(), text.size() + 1);
    }
    if (block == nullptr) return nullptr;
    if (HGLOBAL previous = clipboard.handedOut[format]) GlobalFree(previous);
    clipboard.handedOut[format] = block;
    return block;
}

HANDLE WINAPI SetClipboardData(UINT format, HANDLE memory) {
    std::lock_guard<std::mutex> lock(clipboardMutex);
    if (!openedHere()) return notOpen(), nullptr;
    if (!isText(format) || memory == nullptr || GlobalSize(memory) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::string text = format == CF_UNICODETEXT ? platform::utf8FromWide(textOf<wchar_t>(memory).c_str())
                                                      : textOf<char>(memory);
    if (!platform::win32::initialiseVideo() || SDL_SetClipboardText(text.c_str()) != 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // The clipboard owns the block from now on.
    GlobalFree(memory);
    releaseHandedOut();
    return memory;
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format) {
    return isText(format) && platform::win32::initialiseVideo() && SDL_HasClipboardText() ? TRUE : FALSE;
}

int WINAPI CountClipboardFormats() { return IsClipboardFormatAvailable(CF_UNICODETEXT) ? 3 : 0; }

HWND WINAPI GetClipboardOwner() {
    std::lock_guard<std::mutex> lock(clipboardMutex);
    return clipboard.owner;
}
