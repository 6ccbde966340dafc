/*
 * Exact field-by-field equality of draw items, and of whole lists in order, where the first
 * difference settles the answer.
 */
#include "platform/sdl/DrawListCompare.h"

#include <algorithm>

namespace platform {

bool DrawListCompare::IsSameItem(const engine::DrawItem& a, const engine::DrawItem& b) {
    const auto& t = a.transform;
    const auto& u = b.transform;
    // Floats are compared exactly, so the smallest movement counts as a change. Clip bounds count
    // only when both items are clipped; otherwise leftover values there are ignored.
    return a.kind == b.kind && t.a == u.a && t.b == u.b && t.c == u.c && t.d == u.d && t.tx == u.tx && t.ty == u.ty &&
           a.fWidth == b.fWidth && a.fHeight == b.fHeight && a.color == b.color && a.hasClip == b.hasClip &&
           (!a.hasClip || (a.clip.fMinX == b.clip.fMinX && a.clip.fMinY == b.clip.fMinY && a.clip.fMaxX == b.clip.fMaxX &&
                           a.clip.fMaxY == b.clip.fMaxY)) &&
           a.sprite == b.sprite && a.fFill == b.fFill && a.fill == b.fill && a.isFillClockwise == b.isFillClockwise &&
           a.isFlipX == b.isFlipX && a.text == b.text && a.fFontSize == b.fFontSize && a.isBold == b.isBold &&
           a.align == b.align;
}

bool DrawListCompare::IsSame(const std::vector<engine::DrawItem>& a, const std::vector<engine::DrawItem>& b) {
    // The sizes must be tested first, as std::equal would otherwise read past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), IsSameItem);
}

}  // namespace platform
