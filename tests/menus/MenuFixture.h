// A fresh app run on the headless harness with house ads installed and the menu scenes (and
// the classic match) registered. Load times and fill are the defaults unless a test changes them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ads/VM_AdMobAd.h"
#include "core/IAdsService.h"
#include "core/Service.h"
#include "engine/Engine.h"
#include "engine/TapArea.h"
#include "platform/ads/HouseAdsService.h"
#include "platform/headless/Harness.h"
#include "scenes/LudoInGameScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SplashScene.h"
#include "storage/LocalStorage.h"
#include "storage/PlayerProfile.h"
#include "storage/Settings.h"

namespace menus::testing {

class MenuFixture : public ::testing::Test {
protected:
    MenuFixture() {
        storage::LocalStorage::ResetInstance();
        storage::Settings::ResetForFreshRun();
        ads::VM_AdMobAd::Reset();
        core::Service<core::IAdsService>::Install(&adsService);
        scenes::RegisterSplashScene();
        scenes::RegisterMainMenuScene();
        scenes::RegisterLudoInGameScene();
    }
    ~MenuFixture() override {
        ads::VM_AdMobAd::Reset();
        core::Service<core::IAdsService>::Install(nullptr);
        storage::LocalStorage::ResetInstance();
    }

    // A player who has been here before: the nickname screen stays away.
    void ReturningPlayer() {
        storage::PlayerProfile::SetisProfileInit(true);
        storage::PlayerProfile::SetIsShowPrivacy(false);
    }
    void OpenMainMenu() {
        harness.LoadScene(scenes::MAIN_MENU_SCENE);
        harness.Frames(3);
    }
    bool Shown(const std::string& path) const { return harness.IsShown(path); }
    bool Tap(const std::string& path) { return harness.Tap(path); }
    // Taps whatever tap area of that name is found first, depth first.
    bool TapDeep(const std::string& name) { return harness.Tap(harness.FindDeepAs<engine::TapArea>(name)); }
    size_t TapSounds() { return harness.Audio().CountOf("Sounds/Effects/Tap"); }

    platform::Harness harness;
    platform::HouseAdsService adsService;
};

}  // namespace menus::testing
