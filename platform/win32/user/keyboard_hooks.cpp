// Low-level keyboard hooks. Procedures run on the thread that pumps messages, which is where
// Windows calls a low-level hook too: in the installing thread's message loop.
#include "win32/user/keyboard_hooks.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace platform::win32 {
namespace {

struct Hook {
    HHOOK handle;
    HOOKPROC procedure;
};

std::mutex hooksMutex;
std::vector<Hook> hooks;  // newest last
std::uintptr_t lastHandle = 0;

// The chain being run on this thread and the position CallNextHookEx continues from.
thread_local const std::vector<Hook>* runningChain = nullptr;
thread_local size_t runningPosition = 0;

LRESULT runFrom(size_t position, int code, WPARAM wParam, LPARAM lParam) {
    const std::vector<Hook>& chain = *runningChain;
    if (position >= chain.size()) return 0;
    const size_t saved = runningPosition;
    runningPosition = position;
    const LRESULT result = chain[position].procedure(code, wParam, lParam);
    runningPosition = saved;
    return result;
}

}  // namespace

bool keyboardHooksConsume(WPARAM message, const KBDLLHOOKSTRUCT& key) {
    std::vector<Hook> chain;
    {
        std::lock_guard<std::mutex> lock(hooksMutex);
        if (hooks.empty()) return false;
        chain.assign(hooks.rbegin(), hooks.rend());
    }
    KBDLLHOOKSTRUCT copy = key;
    const std::vector<Hook>* saved = runningChain;
    runningChain = &chain;
    const LRESULT result = runFrom(0, HC_ACTION, message, reinterpret_cast<LPARAM>(&copy));
    runningChain = saved;
    return result != 0;
}

}  // namespace platform::win32

using namespace platform::win32;

HHOOK WINAPI SetWindowsHookExW(int hookType, HOOKPROC procedure, HINSTANCE, DWORD) {
    if (hookType != WH_KEYBOARD_LL) {
        SetLastError(ERROR_INVALID_HOOK_FILTER);
        return nullptr;
    }
    if (procedure == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(hooksMutex);
    const HHOOK handle = reinterpret_cast<HHOOK>(++lastHandle);
    hooks.push_back(Hook{handle, procedure});
    return handle;
}

HHOOK WINAPI SetWindowsHookExA(int hookType, HOOKPROC procedure, HINSTANCE module, DWORD threadId) {
    return SetWindowsHookExW(hookType, procedure, module, threadId);
}

BOOL WINAPI UnhookWindowsHookEx(HHOOK hook) {
    std::lock_guard<std::mutex> lock(hooksMutex);
    const auto found = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.handle == hook; });
    if (found == hooks.end()) {
        SetLastError(ERROR_INVALID_HOOK_HANDLE);
        return FALSE;
    }
    hooks.erase(found);
    return TRUE;
}

// The hook argument is ignored, as on current Windows: the chain continues after the procedure
// that is running.
LRESULT WINAPI CallNextHookEx(HHOOK, int code, WPARAM wParam, LPARAM lParam) {
    if (runningChain == nullptr) return 0;
    return runFrom(runningPosition + 1, code, wParam, lParam);
}
