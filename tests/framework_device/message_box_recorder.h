// Answers every MessageBoxW with OK, without showing it, and keeps the calls for the test to
// inspect; the normal behaviour returns when the recorder goes.
#pragma once

#include <windows.h>

#include <vector>

#include "win32/test_hooks.h"

class MessageBoxRecorder {
public:
    MessageBoxRecorder() {
        platform::win32::setMessageBoxInterceptor([this](const platform::win32::MessageBoxCall& call) {
            calls.push_back(call);
            return IDOK;
        });
    }
    ~MessageBoxRecorder() { platform::win32::setMessageBoxInterceptor(nullptr); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    std::vector<platform::win32::MessageBoxCall> calls;
};
