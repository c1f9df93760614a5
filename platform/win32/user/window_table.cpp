#include "win32/user/window_table.h"

#include <map>

namespace platform::win32 {
namespace {

std::map<HWND, WindowRecord>& windows() {
    static std::map<HWND, WindowRecord> table;
    return table;
}

// Handles look like Windows' own: small multiples of four, starting away from zero.
std::uintptr_t nextHandleValue = 0x10010;

}  // namespace

HWND addWindow(WindowRecord record) {
    record.handle = reinterpret_cast<HWND>(nextHandleValue);
    nextHandleValue += 4;
    windows()[record.handle] = record;
    return record.handle;
}

void removeWindow(HWND window) { windows().erase(window); }

WindowRecord* findWindow(HWND window) {
    if (window == nullptr) return nullptr;
    const auto found = windows().find(window);
    return found == windows().end() ? nullptr : &found->second;
}

WindowRecord* findWindowBySdlId(std::uint32_t sdlWindowId) {
    for (auto& entry : windows()) {
        if (entry.second.sdlWindowId == sdlWindowId) return &entry.second;
    }
    return nullptr;
}

std::vector<HWND> allWindows() {
    std::vector<HWND> handles;
    for (const auto& entry : windows()) handles.push_back(entry.first);
    return handles;
}

bool classHasWindows(const WindowClass* windowClass) {
    for (const auto& entry : windows()) {
        if (entry.second.windowClass == windowClass) return true;
    }
    return false;
}

}  // namespace platform::win32
