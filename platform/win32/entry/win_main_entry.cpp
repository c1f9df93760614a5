// The process entry for programs written with WinMain, wWinMain or the console's wmain. A program
// with its own main never links this file: the linker takes it from the library only to supply
// a missing main. Everything else happens in the library (win32/program_entry.h), so the same
// object serves programs linking the static libraries and the shared one.
#include "win32/entry/program_entry.h"

// Weak references: the one the program defines resolves, the others stay null. wmain, unlike
// main, is an ordinary C++ function here, so each of the forms Microsoft's compiler accepts (no
// parameters, the arguments, the arguments and the environment) is a symbol of its own.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) __attribute__((weak));
int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) __attribute__((weak));
int wmain() __attribute__((weak));
int wmain(int, wchar_t**) __attribute__((weak));
int wmain(int, wchar_t**, wchar_t**) __attribute__((weak));

namespace {

using NoArguments = int (*)();
using Arguments = int (*)(int, wchar_t**);
using ArgumentsAndEnvironment = int (*)(int, wchar_t**, wchar_t**);

int callWideMain(int argc, wchar_t** argv, wchar_t** envp) {
    if (ArgumentsAndEnvironment withEnvironment = wmain) return withEnvironment(argc, argv, envp);
    if (Arguments withArguments = wmain) return withArguments(argc, argv);
    return NoArguments(wmain)();
}

bool definesWideMain() {
    return ArgumentsAndEnvironment(wmain) != nullptr || Arguments(wmain) != nullptr || NoArguments(wmain) != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    return TesseraRunProgram(argc, argv, WinMain, wWinMain, definesWideMain() ? callWideMain : nullptr);
}
