// Message boxes: an SDL message box when there is a desktop to show it on, otherwise the text
// on standard error and the default button's answer, so a program without a display still
// reports what it had to say.
#include <SDL.h>

#include <cstdio>
#include <vector>

#include "common/wide_string.h"
#include "test_hooks.h"
#include "video.h"
#include "window_registry.h"

namespace {

std::function<int(const platform::win32::MessageBoxCall&)> interceptor;

struct Button {
    int result;
    const char* label;
};

// The buttons of each MB_ type, in the order Windows shows them.
std::vector<Button> buttonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
        case MB_ABORTRETRYIGNORE: return {{IDABORT, "Abort"}, {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}};
        case MB_YESNOCANCEL: return {{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}};
        case MB_YESNO: return {{IDYES, "Yes"}, {IDNO, "No"}};
        case MB_RETRYCANCEL: return {{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}};
        case MB_CANCELTRYCONTINUE: return {{IDCANCEL, "Cancel"}, {IDTRYAGAIN, "Try Again"}, {IDCONTINUE, "Continue"}};
        default: return {{IDOK, "OK"}};
    }
}

std::size_t defaultButtonIndex(UINT type, std::size_t buttonCount) {
    const std::size_t index = (type & MB_DEFMASK) >> 8;
    return index < buttonCount ? index : 0;
}

Uint32 sdlFlagsOf(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONHAND: return SDL_MESSAGEBOX_ERROR;
        case MB_ICONEXCLAMATION: return SDL_MESSAGEBOX_WARNING;
        default: return SDL_MESSAGEBOX_INFORMATION;
    }
}

// Returns the chosen button's result, or nothing if SDL could not show the box.
std::optional<int> showSdlMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type,
                                     const std::vector<Button>& buttons) {
    const std::size_t defaultIndex = defaultButtonIndex(type, buttons.size());
    std::vector<SDL_MessageBoxButtonData> sdlButtons;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Uint32 flags = 0;
        if (i == defaultIndex) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (buttons[i].result == IDCANCEL || buttons.size() == 1) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        sdlButtons.push_back(SDL_MessageBoxButtonData{flags, buttons[i].result, buttons[i].label});
    }
    const SDL_MessageBoxData data{sdlFlagsOf(type), platform::win32::sdlWindowOf(owner), caption.c_str(), text.c_str(),
                                  static_cast<int>(sdlButtons.size()), sdlButtons.data(), nullptr};
    int chosen = 0;
    if (SDL_ShowMessageBox(&data, &chosen) != 0 || chosen < 0) return std::nullopt;
    return chosen;
}

}  // namespace

namespace platform::win32 {

void setMessageBoxInterceptor(std::function<int(const MessageBoxCall&)> newInterceptor) {
    interceptor = std::move(newInterceptor);
}

}  // namespace platform::win32

int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    const std::wstring wideText = text ? text : L"";
    // A null caption means "Error", as on Windows.
    const std::wstring wideCaption = caption ? caption : L"Error";
    if (interceptor) return interceptor(platform::win32::MessageBoxCall{owner, wideText, wideCaption, type});

    const std::string utf8Text = platform::utf8FromWide(wideText.c_str());
    const std::string utf8Caption = platform::utf8FromWide(wideCaption.c_str());
    const std::vector<Button> buttons = buttonsOf(type);
    if (platform::win32::desktopAvailable()) {
        if (const auto chosen = showSdlMessageBox(owner, utf8Text, utf8Caption, type, buttons)) return *chosen;
    }
    std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
    std::fflush(stderr);
    return buttons[defaultButtonIndex(type, buttons.size())].result;
}
