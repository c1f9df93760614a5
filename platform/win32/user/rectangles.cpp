// The rectangle helpers: plain arithmetic on RECT, with USER's rules for empty rectangles.
#include <windows.h>

namespace {

bool empty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

// Coordinates wrap as 32-bit two's complement numbers do on Windows, never overflowing.
LONG shifted(LONG value, int by) { return static_cast<LONG>(static_cast<ULONG>(value) + static_cast<ULONG>(by)); }

BOOL writeEmpty(LPRECT destination) {
    *destination = RECT{0, 0, 0, 0};
    return FALSE;
}

}  // namespace

BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (rect == nullptr) return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL WINAPI SetRectEmpty(LPRECT rect) {
    if (rect == nullptr) return FALSE;
    *rect = RECT{0, 0, 0, 0};
    return TRUE;
}

BOOL WINAPI CopyRect(LPRECT destination, const RECT* source) {
    if (destination == nullptr || source == nullptr) return FALSE;
    *destination = *source;
    return TRUE;
}

BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy) {
    if (rect == nullptr) return FALSE;
    rect->left = shifted(rect->left, dx);
    rect->right = shifted(rect->right, dx);
    rect->top = shifted(rect->top, dy);
    rect->bottom = shifted(rect->bottom, dy);
    return TRUE;
}

BOOL WINAPI InflateRect(LPRECT rect, int dx, int dy) {
    if (rect == nullptr) return FALSE;
    rect->left = shifted(rect->left, -dx);
    rect->right = shifted(rect->right, dx);
    rect->top = shifted(rect->top, -dy);
    rect->bottom = shifted(rect->bottom, dy);
    return TRUE;
}

BOOL WINAPI IntersectRect(LPRECT destination, const RECT* source1, const RECT* source2) {
    if (destination == nullptr) return FALSE;
    if (source1 == nullptr || source2 == nullptr) return writeEmpty(destination);
    const RECT overlap{source1->left > source2->left ? source1->left : source2->left,
                       source1->top > source2->top ? source1->top : source2->top,
                       source1->right < source2->right ? source1->right : source2->right,
                       source1->bottom < source2->bottom ? source1->bottom : source2->bottom};
    if (empty(*source1) || empty(*source2) || empty(overlap)) return writeEmpty(destination);
    *destination = overlap;
    return TRUE;
}

BOOL WINAPI UnionRect(LPRECT destination, const RECT* source1, const RECT* source2) {
    if (destination == nullptr) return FALSE;
    if (source1 == nullptr || source2 == nullptr) return writeEmpty(destination);
    // An empty rectangle adds nothing to the union.
    const bool empty1 = empty(*source1);
    const bool empty2 = empty(*source2);
    if (empty1 && empty2) return writeEmpty(destination);
    if (empty1) return *destination = *source2, TRUE;
    if (empty2) return *destination = *source1, TRUE;
    *destination = RECT{source1->left < source2->left ? source1->left : source2->left,
                        source1->top < source2->top ? source1->top : source2->top,
                        source1->right > source2->right ? source1->right : source2->right,
                        source1->bottom > source2->bottom ? source1->bottom : source2->bottom};
    return TRUE;
}

BOOL WINAPI SubtractRect(LPRECT destination, const RECT* source1, const RECT* source2) {
    if (destination == nullptr) return FALSE;
    if (source1 == nullptr || source2 == nullptr) return writeEmpty(destination);
    RECT result = *source1;
    if (empty(result)) return writeEmpty(destination);
    RECT overlap;
    if (IntersectRect(&overlap, source1, source2)) {
        // Only an overlap spanning the full width or height trims an edge.
        const bool spansWidth = overlap.left == result.left && overlap.right == result.right;
        const bool spansHeight = overlap.top == result.top && overlap.bottom == result.bottom;
        if (spansWidth && spansHeight) return writeEmpty(destination);
        if (spansWidth) {
            if (overlap.top == result.top) result.top = overlap.bottom;
            else if (overlap.bottom == result.bottom) result.bottom = overlap.top;
        } else if (spansHeight) {
            if (overlap.left == result.left) result.left = overlap.right;
            else if (overlap.right == result.right) result.right = overlap.left;
        }
    }
    *destination = result;
    return TRUE;
}

BOOL WINAPI PtInRect(const RECT* rect, POINT point) {
    if (rect == nullptr) return FALSE;
    return point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

BOOL WINAPI IsRectEmpty(const RECT* rect) { return rect == nullptr || empty(*rect) ? TRUE : FALSE; }

BOOL WINAPI EqualRect(const RECT* rect1, const RECT* rect2) {
    if (rect1 == nullptr || rect2 == nullptr) return FALSE;
    return rect1->left == rect2->left && rect1->top == rect2->top && rect1->right == rect2->right &&
                   rect1->bottom == rect2->bottom
               ? TRUE
               : FALSE;
}
