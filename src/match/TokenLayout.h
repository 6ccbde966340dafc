// How one to seven tokens (and, beyond the table, more) stand side by side on one square:
// their scale, horizontal offsets and draw depths. Plain data, no engine; the snakes and the
// variant boards use the same table.
#pragma once

#include <vector>

namespace match {

class TokenLayout {
public:
    struct Depths {
        int iRing;
        int iBody;
        int iLabel;
    };

    // Scale of every token when n tokens share a square (n >= 1).
    static float Scale(int n);
    // Horizontal offsets in the square's local units, in holder order.
    static std::vector<float> Offsets(int n);
    // The j-th of those offsets (0 <= j < n), without building the list.
    static float Offset(int n, int j);
    // Depths of the j-th token (from 0) on a square of depth iTileDepth: later tokens draw above.
    static Depths DepthsFor(int iTileDepth, int j) { return {iTileDepth, iTileDepth + 2 + j, iTileDepth + 3 + j}; }
};

}  // namespace match
