/*
 * Builds the offset list by asking Offset for each index; empty below one token.
 */
#include "match/TokenLayout.h"

namespace match {

std::vector<float> TokenLayout::Offsets(int n) {
    std::vector<float> offsets;
    for (int j = 0; j < n; ++j) {
        offsets.push_back(Offset(n, j));
    }
    return offsets;
}

}  // namespace match
