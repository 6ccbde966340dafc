/*
 * Builds the splash screen and makes the objects that outlive it. The start-up objects are
 * registered as named templates and the scripts are handed only those names, so
 * RegisterSplashScene has to run before anything is made from them. The builders lay out nodes and
 * keep plain pointers to them in script fields, while the node tree owns the nodes.
 * CreateStartUpObjects makes the start-up objects without building the splash.
 */
#include "scenes/SplashScene.h"

#include "ads/GlimzoAdScript.h"
#include "ads/VM_AdMobAd.h"
#include "audio/Loop_BG_Sound_Manager.h"
#include "content/BuiltInDocuments.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"
#include "menus/ExitScreenScript.h"
#include "menus/GameInitializer.h"
#include "menus/GameManager.h"
#include "menus/LudoSplashScript.h"
#include "menus/MenuSounds.h"
#include "scenes/MainMenuScene.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Vec2;

constexpr const char* GAME_MANAGER_TEMPLATE = "Prefabs/GameManager";
constexpr const char* AD_MANAGER_TEMPLATE = "Prefabs/VM_AdMobAd";
constexpr const char* MUSIC_TEMPLATE = "Prefabs/LoopBGSoundManager";

// The invitation banner slides in from the top over a tap catcher.
std::unique_ptr<engine::Node> MakeGameManager() {
    // The pointers stored at the end refer to children of this manager, so they hold only as long
    // as it keeps those children. Depth 850 puts the banner well above the splash panel at 10 and
    // the privacy notice at 60.
    auto manager = std::make_unique<menus::GameManager>();
    manager->SetPanelDepth(850);
    auto* catcher = manager->Add<engine::TapArea>("m_TapCatcher", Vec2{1080, 1920});
    catcher->Add<engine::Sprite>("Dim", "Backdrop", Vec2{1080, 1920})->SetAlpha(0.5f);
    // Catcher and banner both start inactive. A catcher left on would cover the whole screen and
    // take the taps meant for what lies below.
    catcher->SetActive(false);
    auto* banner = manager->Add<engine::Node>("m_InviteBanner");
    banner->SetPosition(0, 760);
    banner->SetDepth(2);
    banner->Add<engine::Sprite>("Bg", "Panel_Small", Vec2{1000, 300});
    auto* icon = banner->Add<engine::Sprite>("Icon", "Icon_Friends", Vec2{160, 160});
    icon->SetPosition(-360, 0);
    icon->SetDepth(1);
    auto* title = banner->Add<engine::Label>("Title", "Your friends are waiting!", 48.0f, Color::Hex(0xFFC107));
    title->SetBold(true);
    title->SetPosition(70, 70);
    title->SetDepth(1);
    auto* line = banner->Add<engine::Label>("Line", "Invite them to a game of Ludo.", 38.0f);
    line->SetPosition(70, 5);
    line->SetDepth(1);
    auto* playNow = banner->Add<engine::Button>("m_PlayNowButton", "Btn_Green", Vec2{300, 100}, "Play now", 44.0f);
    playNow->SetPosition(70, -80);
    playNow->SetDepth(2);
    banner->SetActive(false);
    manager->m_InviteBanner = banner;
    manager->m_PlayNowButton = playNow;
    manager->m_TapCatcher = catcher;
    return manager;
}

// Stores factories only, so no object is made here. What a factory makes is handed over as a
// unique_ptr, which makes the receiver its owner.
void RegisterStartUpTemplates() {
    engine::Resources::RegisterTemplate(GAME_MANAGER_TEMPLATE, [] { return MakeGameManager(); });
    engine::Resources::RegisterTemplate(AD_MANAGER_TEMPLATE, [] { return std::make_unique<ads::VM_AdMobAd>(); });
    engine::Resources::RegisterTemplate(MUSIC_TEMPLATE, [] { return std::make_unique<audio::Loop_BG_Sound_Manager>(); });
}

// Returns the notice hidden and hands its OK button back through okButton, so the caller can give
// both to its script. The notice hangs beside the splash panel, not under it, and its depth of 60
// lifts it over that panel's 10.
engine::Node* BuildPrivacyNotice(engine::Node& parent, engine::TapArea*& okButton) {
    auto* notice = parent.Add<engine::Node>("m_PrivacyContainer");
    notice->SetPanelDepth(60);
    notice->Add<engine::Sprite>("Backdrop", "Backdrop", Vec2{1080, 1920});
    // It gets no tap handler: it is there to keep taps from reaching the splash under the notice.
    notice->Add<engine::TapArea>("Blocker", Vec2{1080, 1920});
    auto* card = notice->Add<engine::Node>("Card");
    card->SetDepth(1);
    card->Add<engine::Sprite>("Bg", "Panel_Bg", Vec2{960, 900});
    auto* title = card->Add<engine::Label>("Title", "Your privacy", 60.0f, Color::Hex(0xFFC107));
    title->SetBold(true);
    title->SetPosition(0, 340);
    title->SetDepth(1);
    auto* body = card->Add<engine::Label>(
        "Body",
        "Your nickname, avatar, coins and settings are kept on this device only.\n\n"
        "When you play online, the players of your room see your nickname, avatar and coins.\n\n"
        "Our ads only show this game's own modes and collect nothing about you.",
        38.0f);
    // The card is 960 wide, so a text width of 820 leaves 70 free on each side.
    body->SetMaxWidth(820);
    body->SetPosition(0, 40);
    body->SetDepth(1);
    okButton = card->Add<engine::Button>("m_PrivacyOkButton", "Btn_Green", Vec2{360, 130}, "OK", 52.0f);
    okButton->SetPosition(0, -330);
    okButton->SetDepth(2);
    notice->SetActive(false);
    return notice;
}

}  // namespace

void BuildSplashScene(engine::Node& sceneRoot) {
    // The whole tree is built and wired on a detached node and handed to the scene in the last
    // step, so the script fields are filled before the scripts join the scene.
    auto staging = std::make_unique<engine::Node>("Staging");
    engine::Node& root = *staging;
    BuildMenuBackground(root);

    auto* initializer = root.Add<menus::GameInitializer>("GameInitializer");
    initializer->prfb_GameManager = GAME_MANAGER_TEMPLATE;
    initializer->prfb_AdManager = AD_MANAGER_TEMPLATE;

    auto* splash = root.Add<menus::LudoSplashScript>("LudoSplash");
    splash->prfb_LoopBGSoundManager = MUSIC_TEMPLATE;
    splash->SetPanelDepth(10);
    auto* logo = splash->Add<engine::Sprite>("Logo", "Logo", Vec2{900, 420});
    logo->SetPosition(0, 420);
    logo->SetScale(0.8f);
    logo->TweenScale({1, 1}, 0.5f, engine::Ease::EaseOut);
    auto* tagline = splash->Add<engine::Label>("Tagline", "Roll the die. Race your friends.", 44.0f);
    tagline->SetPosition(0, 140);
    auto* playHolder = splash->Add<engine::Node>("PlayHolder");
    playHolder->SetPosition(0, -260);
    // The endless pulse runs on the holder, which leaves the button's own scale untouched.
    playHolder->TweenScale({1.06f, 1.06f}, 0.8f, engine::Ease::EaseInOut, engine::Loop::PingPong);
    auto* play = playHolder->Add<engine::Button>("m_PlayButton", "Btn_Green", Vec2{480, 156}, "PLAY", 60.0f);
    splash->m_PlayButton = play;
    auto* hint = splash->Add<engine::Label>("Hint", "Classic Ludo  -  Snakes and Ladders  -  Online", 36.0f,
                                            Color::White().WithAlpha(0.75f));
    hint->SetPosition(0, -520);

    // The script's own button field is passed by reference, so this one line fills both the
    // container and the button.
    splash->m_PrivacyContainer = BuildPrivacyNotice(root, splash->m_PrivacyOkButton);
    splash->m_ExitScreen = BuildExitScreen(root, 90);
    MoveIntoScene(std::move(staging), sceneRoot);
}

bool CreateStartUpObjects() {
    // This initializer is a local helper that never joins a node tree; it is used just for the
    // call that makes the persistent objects.
    menus::GameInitializer initializer;
    initializer.prfb_GameManager = GAME_MANAGER_TEMPLATE;
    initializer.prfb_AdManager = AD_MANAGER_TEMPLATE;
    initializer.CreatePersistentObjects();
    engine::Engine* engine = engine::Engine::Current();
    // The result speaks of the music player alone: false also covers no engine, a player that
    // already exists and a template that yields nothing.
    if (engine == nullptr || engine->Find(menus::MenuSounds::MUSIC_PLAYER_NAME) != nullptr) return false;
    std::unique_ptr<engine::Node> player = engine::Resources::Instantiate(MUSIC_TEMPLATE);
    if (!player) return false;
    // The name is what the check above looks for, so without it a second call would add a second
    // player.
    player->SetName(menus::MenuSounds::MUSIC_PLAYER_NAME);
    engine->PersistentRoot().AddChild(std::move(player));
    return true;
}

void RegisterSplashScene() {
    content::RegisterBuiltInDocuments();
    RegisterStartUpTemplates();
    engine::Scenes::Register(SPLASH_SCENE, BuildSplashScene);
}

}  // namespace scenes
