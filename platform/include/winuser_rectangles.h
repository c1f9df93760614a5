// The rectangle helpers of USER. A rectangle holds the points left <= x < right and
// top <= y < bottom; one with right <= left or bottom <= top is empty. The helpers that take
// a destination return FALSE for a null argument and leave the destination untouched.
#pragma once

#include "windef.h"

BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL WINAPI SetRectEmpty(LPRECT rect);
BOOL WINAPI CopyRect(LPRECT destination, const RECT* source);
BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy);
BOOL WINAPI InflateRect(LPRECT rect, int dx, int dy);
// Each writes an empty (all-zero) rectangle and returns FALSE when the result is empty.
BOOL WINAPI IntersectRect(LPRECT destination, const RECT* source1, const RECT* source2);
BOOL WINAPI UnionRect(LPRECT destination, const RECT* source1, const RECT* source2);
// source1 less source2 where that leaves a rectangle; source1 itself otherwise.
BOOL WINAPI SubtractRect(LPRECT destination, const RECT* source1, const RECT* source2);
BOOL WINAPI PtInRect(const RECT* rect, POINT point);
BOOL WINAPI IsRectEmpty(const RECT* rect);
BOOL WINAPI EqualRect(const RECT* rect1, const RECT* rect2);
