#include "shader_file_fixture.h"

#include <cstdlib>

#include "common/wide_string.h"
#include "win32/test_hooks.h"

void ShaderFileTest::SetUp() {
    D3D11Test::SetUp();
    platform::win32::setMessageBoxInterceptor([](const platform::win32::MessageBoxCall& call) -> int {
        ADD_FAILURE() << "unexpected message box " << platform::utf8FromWide(call.caption.c_str()) << ": "
                      << platform::utf8FromWide(call.text.c_str());
        std::abort();
    });
}

void ShaderFileTest::TearDown() {
    platform::win32::setMessageBoxInterceptor(nullptr);
    D3D11Test::TearDown();
}

std::wstring ShaderFileTest::compiledFile(const std::string& relativePath, const char* source, const char* profile) {
    return files.write(relativePath, compile(source, profile)).wstring();
}
