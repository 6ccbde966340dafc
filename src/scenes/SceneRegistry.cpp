/*
 * Registers the game's scenes and decides which one opens first. The choice lives in one
 * process-wide string that starts as the splash; ApplyCommandLine overwrites it and FirstScene
 * returns a copy. Options must therefore be applied before FirstScene is asked, and its answer is
 * what PrepareFirstScene expects.
 */
#include "scenes/SceneRegistry.h"

#include <cstdio>

#include "classic/QuickStart.h"
#include "scenes/LudoInGameScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/OrvinScene.h"
#include "scenes/SnakesLaddersInGameScene.h"
#include "snakes/QuickStart.h"
#include "scenes/SplashScene.h"
#include "menus/MenuSounds.h"
#include "storage/Settings.h"
#include "variant/OrvinManagerScript.h"
#include "variant/QuickStart.h"

namespace scenes {

namespace {
// The string outlives each call, so a second ApplyCommandLine starts from the scene the first one
// chose, not from the splash.
std::string& FirstSceneSlot() {
    static std::string first = SPLASH_SCENE;
    return first;
}

// The value after `--scene`, if given.
const std::string* SceneOption(const std::vector<std::string>& args) {
    // Writing i + 1 < size() avoids underflow on an empty list and skips a `--scene` that comes
    // last without a value. The first match wins, and the pointer is good only as long as args.
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--scene") return &args[i + 1];
    return nullptr;
}
}  // namespace

void RegisterAllScenes() {
    RegisterSplashScene();
    RegisterMainMenuScene();
    RegisterLudoInGameScene();
    RegisterSnakesLaddersInGameScene();
    RegisterOrvinScene();
}

bool ApplyCommandLine(const std::vector<std::string>& args) {
    std::string error;
    switch (classic::ApplyQuickStart(args, error)) {
        case classic::QuickStartResult::Ready: FirstSceneSlot() = "LudoInGame"; break;
        case classic::QuickStartResult::Malformed:
            std::fprintf(stderr, "ludo-parvel: %s\n", error.c_str());
            return false;
        case classic::QuickStartResult::NotAsked: break;
    }
    std::string snakesError;
    // False alone is no failure: with an empty error it means that no snakes match was asked for.
    if (snakes::ApplyQuickStart(args, &snakesError)) {
        FirstSceneSlot() = "SnakesLaddersInGame";
    } else if (!snakesError.empty()) {
        std::fprintf(stderr, "ludo-parvel: %s\n", snakesError.c_str());
        return false;
    }
    std::string variantError;
    switch (variant::ApplyQuickStart(args, variantError)) {
        case variant::QuickStartResult::Ready: FirstSceneSlot() = variant::OrvinManagerScript::SCENE; break;
        case variant::QuickStartResult::Malformed:
            std::fprintf(stderr, "ludo-parvel: %s\n", variantError.c_str());
            return false;
        case variant::QuickStartResult::NotAsked: break;
    }
    // Comes after the quick starts, so an explicit scene overrides theirs. The name is not checked
    // here.
    if (const std::string* scene = SceneOption(args)) FirstSceneSlot() = *scene;
    // The seat options mean nothing on their own: say so rather than open the splash.
    if (!args.empty() && FirstSceneSlot() == SPLASH_SCENE) {
        std::fprintf(stderr, "ludo-parvel: a quick start needs --match classic, snakes or variant with its seats\n");
        return false;
    }
    return true;
}

std::string FirstScene() { return FirstSceneSlot(); }

void PrepareFirstScene(const std::string& first) {
    if (first == SPLASH_SCENE) return;  // the splash makes them itself
    const bool isNewMusic = CreateStartUpObjects();
    if (isNewMusic && first != MAIN_MENU_SCENE && storage::Settings::get().isGameMusic()) {
        menus::MenuSounds::PlayMusic(menus::MenuSounds::FindMusicPlayer());
    }
}

}  // namespace scenes
