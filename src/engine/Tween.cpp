/*
 * Maps a tween's progress to its eased share, holding results at exactly 0 and 1 outside the
 * range.
 */
#include "engine/Tween.h"

namespace engine {

float ApplyEase(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::EaseIn: return t * t;
        case Ease::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
        // Two mirrored halves: 0.25 gives 0.125, 0.75 gives 0.875.
        case Ease::EaseInOut: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    }
    return t;
}

}  // namespace engine
