#include "SimMatches.h"

#include "classic/LudoInGameScript.h"
#include "classic/PodiumScreen.h"
#include "classic/QuickStart.h"
#include "engine/Random.h"
#include "snakes/QuickStart.h"
#include "snakes/SnakesAndLadderGameScript.h"
#include "storage/Settings.h"

namespace sim {

namespace {
constexpr double CLASSIC_TIME_LIMIT = 4 * 3600.0;  // game seconds
constexpr double SNAKES_TIME_LIMIT = 3 * 3600.0;

// Loads the screen, runs its first frame (which starts its scripts: before it nothing is
// scheduled to jump to) and then game time until isOver() or the limit.
template <class IsOver>
MatchSeconds RunScreen(platform::Harness& harness, const std::string& scene, bool (*isStarted)(), IsOver isOver,
                       double fLimit) {
    harness.LoadScene(scene);
    const double fStart = harness.Now();
    harness.Frame();
    if (!isStarted() || !harness.RunUntil(isOver, fLimit)) return std::nullopt;
    return harness.Now() - fStart;
}
}  // namespace

MatchSeconds PlayClassicMatch(platform::Harness& harness, int iSeats, uint64_t iSeed, const ClassicRoll& onRoll) {
    engine::Random::Seed(iSeed);
    classic::ApplyComputerOnlyMatch(iSeats);
    classic::LudoInGameScript::_OnRoll = onRoll;
    const MatchSeconds fSeconds = RunScreen(
        harness, "LudoInGame", [] { return classic::LudoInGameScript::Instance != nullptr; },
        [] {
            auto* live = classic::LudoInGameScript::Instance;
            return live != nullptr && live->podiumScreen != nullptr && live->podiumScreen->ActiveSelf();
        },
        CLASSIC_TIME_LIMIT);
    classic::LudoInGameScript::_OnRoll = nullptr;
    return fSeconds;
}

SnakesMatch PlaySnakesMatch(platform::Harness& harness, int iSeats, uint64_t iSeed, const SnakesRoll& onRoll) {
    engine::Random::Seed(iSeed);
    snakes::ApplyComputerOnlyMatch(iSeats);
    SnakesMatch match;
    match.iBoardType = storage::Settings::get().iTypeOFSLIndex;
    snakes::SnakesAndLadderGameScript::_OnRoll = onRoll;
    match.fSeconds = RunScreen(
        harness, "SnakesLaddersInGame", [] { return snakes::SnakesAndLadderGameScript::Instance != nullptr; },
        [] {
            auto* live = snakes::SnakesAndLadderGameScript::Instance;
            return live != nullptr && live->podiumScreen != nullptr && live->podiumScreen->ActiveSelf();
        },
        SNAKES_TIME_LIMIT);
    snakes::SnakesAndLadderGameScript::_OnRoll = nullptr;
    return match;
}

}  // namespace sim
