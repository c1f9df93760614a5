// The process entry for programs written with WinMain, wWinMain or the console's wmain. A program
// with its own main never links this file: the linker takes it from the library only to supply
// a missing main. Everything else happens in the library (win32/program_entry.h), so the same
// object serves programs linking the static libraries and the shared one.
#include "win32/program_entry.h"

// Weak references: the one the program defines resolves, the others stay null.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) __attribute__((weak));
int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) __attribute__((weak));
int wmain(int, wchar_t**) __attribute__((weak));

int main(int argc, char** argv) { return TesseraRunProgram(argc, argv, WinMain, wWinMain, wmain); }
