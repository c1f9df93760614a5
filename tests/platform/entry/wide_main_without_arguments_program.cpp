// A console program whose wmain takes no parameters, a form Microsoft's compiler accepts: the
// entry library still calls it.
#include <windows.h>

int wmain() { return 0; }
