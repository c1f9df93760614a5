// The runs of a line in visual order, by the Unicode bidirectional algorithm: a line without
// right-to-left characters in a left-to-right paragraph is one run; otherwise ICU's algorithm,
// loaded when a line first needs it, orders the runs.
#pragma once

#include <string>
#include <vector>

namespace platform::win32::uniscribe {

struct BidirectionalRun {
    int start;   // first character, in logical order
    int length;
    bool rightToLeft;
};

// The runs from left to right. Without ICU the line stays one left-to-right run.
std::vector<BidirectionalRun> visualRuns(const std::wstring& text, bool rightToLeftParagraph);

}  // namespace platform::win32::uniscribe
