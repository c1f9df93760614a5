// What the effect writes, checked on the pixel read back. Included with a `\` separator and
// another letter case than on disk; it includes its neighbour a folder up the same way.
#pragma once

#include "..\RESOURCE.H"

inline ExitCode checkPixel(const unsigned char* pixel) {
    return pixel[0] == 255 && pixel[1] == 128 && pixel[2] == 0 ? kPixelRight : kPixelWrong;
}
