// The one source of chance the match rules draw from: a uniform integer in the half-open range
// [a, b). The scripts bind it to the engine's seeded generator; tests bind scripted draws.
#pragma once

#include <functional>

namespace match {

using RandomRange = std::function<int(int a, int b)>;

}  // namespace match
