#include "SimMatches.h"

#include <string>

#include "classic/LudoInGameScript.h"
#include "classic/QuickStart.h"
#include "engine/Random.h"
#include "match/PodiumScreen.h"
#include "snakes/QuickStart.h"
#include "snakes/SnakesAndLadderGameScript.h"
#include "storage/Settings.h"
#include "variant/OrvinLudoInGameScript.h"
#include "variant/OrvinManagerScript.h"
#include "variant/QuickStart.h"

namespace sim {

namespace {
constexpr double CLASSIC_TIME_LIMIT = 4 * 3600.0;  // game seconds
constexpr double SNAKES_TIME_LIMIT = 3 * 3600.0;
constexpr double VARIANT_TIME_LIMIT = 3 * 3600.0;

template <class Controller>
bool IsPodiumUp() {
    auto* live = Controller::Instance;
    return live != nullptr && live->podiumScreen != nullptr && live->podiumScreen->ActiveSelf();
}

enum class Controller { MadeByTheScreen, MadeLater };

// Loads the screen, runs its first frame (which starts its scripts: before it nothing is
// scheduled to jump to) and then game time until the controller's results panel is up. A
// screen that makes its controller at once has failed when it has none after that frame.
template <class Script>
MatchSeconds RunScreen(platform::Harness& harness, const std::string& scene, double fLimit, Controller made) {
    harness.LoadScene(scene);
    const double fStart = harness.Now();
    harness.Frame();
    if (made == Controller::MadeByTheScreen && Script::Instance == nullptr) return std::nullopt;
    if (!harness.RunUntil(IsPodiumUp<Script>, fLimit)) return std::nullopt;
    return harness.Now() - fStart;
}
}  // namespace

MatchSeconds PlayClassicMatch(platform::Harness& harness, int iSeats, uint64_t iSeed) {
    engine::Random::Seed(iSeed);
    classic::ApplyComputerOnlyMatch(iSeats);
    return RunScreen<classic::LudoInGameScript>(harness, "LudoInGame", CLASSIC_TIME_LIMIT, Controller::MadeByTheScreen);
}

MatchSeconds PlaySnakesMatch(platform::Harness& harness, int iSeats, int iBoard, uint64_t iSeed, int* iBoardType) {
    engine::Random::Seed(iSeed);
    snakes::ApplyComputerOnlyMatch(iSeats);
    if (iBoard >= 0) storage::Settings::get().iTypeOFSLIndex = iBoard;
    if (iBoardType != nullptr) *iBoardType = storage::Settings::get().iTypeOFSLIndex;
    return RunScreen<snakes::SnakesAndLadderGameScript>(harness, "SnakesLaddersInGame", SNAKES_TIME_LIMIT,
                                                        Controller::MadeByTheScreen);
}

MatchSeconds PlayVariantMatch(platform::Harness& harness, int iSeats, uint64_t iSeed) {
    engine::Random::Seed(iSeed);
    std::string error;
    variant::ApplyQuickStart({"--match", "variant", "--computer-only", std::to_string(iSeats)}, error);
    return RunScreen<variant::OrvinLudoInGameScript>(harness, variant::OrvinManagerScript::SCENE, VARIANT_TIME_LIMIT,
                                                      Controller::MadeLater);
}

}  // namespace sim
