// Message boxes: an SDL message box when there is a desktop to show it on, otherwise the text
// on standard error and the default button's answer, so a program without a display still
// reports what it had to say. While a box waits for its answer the calling thread runs a modal
// loop, as Windows does: the thread's other windows keep receiving their messages, and the
// owner is disabled until the box closes.
#include <SDL.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "common/wide_string.h"
#include "win32/test_hooks.h"
#include "win32/user/video.h"
#include "win32/user/window_registry.h"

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

// Gets the answer on a thread of its own (the box waits for its user there) while this thread
// dispatches its messages. A WM_QUIT that arrives meanwhile is posted again once the box has
// closed, so the program's own loop still sees it.
int answerModally(HWND owner, const std::function<int()>& answer) {
    struct Exchange {
        std::mutex mutex;
        std::condition_variable answered;
        std::optional<int> result;
    } exchange;
    const bool disableOwner = owner != nullptr && IsWindowEnabled(owner);
    if (disableOwner) EnableWindow(owner, FALSE);

    std::thread asker([&] {
        const int result = answer();
        std::lock_guard<std::mutex> lock(exchange.mutex);
        exchange.result = result;
        exchange.answered.notify_all();
    });
    std::optional<int> quitCode;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quitCode = static_cast<int>(message.wParam);
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        std::unique_lock<std::mutex> lock(exchange.mutex);
        if (exchange.answered.wait_for(lock, std::chrono::milliseconds(5), [&] { return exchange.result.has_value(); }))
            break;
    }
    asker.join();
    if (disableOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
    if (quitCode) PostQuitMessage(*quitCode);
    return *exchange.result;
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
    if (interceptor) {
        const platform::win32::MessageBoxCall call{owner, wideText, wideCaption, type};
        const auto answerer = interceptor;
        return answerModally(owner, [&] { return answerer(call); });
    }

    const std::string utf8Text = platform::utf8FromWide(wideText.c_str());
    const std::string utf8Caption = platform::utf8FromWide(wideCaption.c_str());
    const std::vector<Button> buttons = buttonsOf(type);
    if (platform::win32::desktopAvailable()) {
        const int noAnswer = -1;
        const int chosen = answerModally(owner, [&] {
            return showSdlMessageBox(owner, utf8Text, utf8Caption, type, buttons).value_or(noAnswer);
        });
        if (chosen != noAnswer) return chosen;
    }
    std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
    std::fflush(stderr);
    return buttons[defaultButtonIndex(type, buttons.size())].result;
}
