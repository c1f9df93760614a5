// A Windows program with a plain main: it links beside the layer's entry library and runs its
// own main, with the Win32 calls still available.
#include <windows.h>

#include <cstring>

int main(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[2], "second word") != 0) return 3;
    return GetModuleHandleW(nullptr) != nullptr ? 0 : 2;
}
