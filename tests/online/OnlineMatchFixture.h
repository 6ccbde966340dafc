// An online classic match on one device, on the headless harness: the fake room service with
// this player in a room, and relays that stand in for the room's players. The local relay
// delivers what it sends back to its own seat on the next frame, as the service does;
// the others' decisions are fed in by the test. Header only.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ads/VM_AdMobAd.h"
#include "classic/GotuScript.h"
#include "classic/ISeatRelay.h"
#include "classic/LudoInGameScript.h"
#include "classic/PlayerScript.h"
#include "core/Service.h"
#include "engine/Scenes.h"
#include "platform/headless/FakeRoomServer.h"
#include "platform/headless/FakeRoomService.h"
#include "platform/headless/Harness.h"
#include "scenes/LudoInGameScene.h"
#include "storage/PlayerProfile.h"
#include "storage/Settings.h"

namespace onlinetest {

class TestRelay : public classic::ISeatRelay {
public:
    TestRelay(engine::EventQueue& events, bool isMine, int iOwner, std::string name)
        : m_events(events), isMineFlag(isMine), iOwner(iOwner), name(std::move(name)) {}

    bool IsMine() const override { return isMineFlag; }
    int OwnerId() const override { return iOwner; }
    const std::string& PlayerName() const override { return name; }
    void SendRollDai(int v) override {
        listSent.push_back("roll:" + std::to_string(v));
        ToAll([this, v] { if (_CallbackRollDaiOn) _CallbackRollDaiOn(v); });
    }
    void SendGotuOnTap(const std::string& gotu) override {
        listSent.push_back("token:" + gotu);
        ToAll([this, gotu] {
            for (const auto& handler : _CallbackGotuOn) {
                if (handler) handler(gotu);
            }
        });
    }
    // The end of a turn is only announced: every device passes the turn by itself.
    void SendPlayerCallBack(int v) override { listSent.push_back("end:" + std::to_string(v)); }
    void SendTimerOver() override {
        listSent.push_back("timeover");
        ToAll([this] { if (_CallbackTimeOver) _CallbackTimeOver(0); });
    }
    void SendPlayEmoji(const std::string& emoji) override {
        listSent.push_back("emoji:" + emoji);
        ToAll([this, emoji] { if (_PlayEmojiCallBackRPC) _PlayEmojiCallBackRPC(emoji); });
    }
    int Count(const std::string& message) const {
        return static_cast<int>(std::count(listSent.begin(), listSent.end(), message));
    }

    std::vector<std::string> listSent;

private:
    void ToAll(std::function<void()> deliver) { m_events.Post(std::move(deliver)); }

    engine::EventQueue& m_events;
    bool isMineFlag;
    int iOwner;
    std::string name;
};

class OnlineMatchTest : public ::testing::Test {
protected:
    static constexpr const char* LOCAL_NAME = "Asha";

    // A match of the local player and `others` opponents, the local player's relay first in
    // view-id order unless iLocal says otherwise (first, its seat has the first turn).
    void OpenMatch(int others, int iStake = 70, int iLocal = 0) {
        OpenScene(iStake);
        StartMatch(others, iLocal);
    }

    // The lobby's end on the open match screen: the relays bound to their seats. The local
    // player comes iLocal-th in view-id order (its seat is then not the first colour).
    void StartMatch(int others, int iLocal = 0) {
        relays.clear();
        std::vector<std::string> names = {"Bruno", "Chen", "Dara"};
        names.insert(names.begin() + iLocal, LOCAL_NAME);
        for (int i = 0; i <= others; ++i) {
            relays.push_back(std::make_unique<TestRelay>(harness->Engine().Events(), i == iLocal, i + 1,
                                                         names[static_cast<size_t>(i)]));
            game->listOnlinePlayers.push_back({relays.back().get(), nullptr, (i + 1) * 1000 + 1});
        }
        storage::Settings::MaxOnLinePlayers = others + 1;
        game->ReadyForGame(true);
        harness->Frame();
        ASSERT_EQ(static_cast<int>(game->Players.size()), others + 1);
    }

    // The match screen again in the same run (the app went home in between).
    void ReopenScene() {
        harness->LoadScene("LudoInGame");
        harness->Frame();
        game = classic::LudoInGameScript::Instance;
        ASSERT_NE(game, nullptr);
    }

    // The match screen in online mode, the lobby not yet done.
    void OpenScene(int iStake = 70) {
        harness.reset();
        ads::VM_AdMobAd::Reset();
        harness = std::make_unique<platform::Harness>();
        service = std::make_unique<platform::FakeRoomService>(server, harness->Engine().Events());
        core::Service<core::IMultiplayerService>::Install(service.get());
        ASSERT_TRUE(service->Connect("1.16"));
        harness->Frames(3);
        ASSERT_TRUE(service->CreateRoom("12345", {}));
        harness->Frames(2);
        ASSERT_TRUE(service->InRoom());
        storage::PlayerProfile::SetPlayerName(LOCAL_NAME);
        storage::Settings::isOnLineMode = true;
        storage::Settings::PlayerBetAmounts = iStake;
        scenes::RegisterLudoInGameScene();
        engine::Scenes::Register("MainMenu", [](engine::Node&) {});
        harness->LoadScene("LudoInGame");
        harness->Frame();
        game = classic::LudoInGameScript::Instance;
        ASSERT_NE(game, nullptr);
    }

    void TearDown() override {
        storage::Settings::isOnLineMode = false;
        storage::Settings::isDisconnet = false;
        harness.reset();
        core::Service<core::IMultiplayerService>::Install(nullptr);
        service.reset();
        ads::VM_AdMobAd::Reset();
    }

    // [SECTION] Playing a match on
    using Step = classic::PlayerScript::TurnStep;

    // The local seat is offered its die or its tokens.
    bool LocalOffered() const {
        const classic::PlayerScript* local = LocalSeat();
        if (local == nullptr || local != game->SelectedPlayer || local->isDecisionSent || local->IsBusy()) return false;
        if (local->turnStep == Step::AwaitRoll) return local->m_Button->IsEnabled() && local->m_Button->ActiveInHierarchy();
        return local->turnStep == Step::AwaitChoice && !OfferedTokens(*local).empty();
    }
    static std::vector<classic::GotuScript*> OfferedTokens(const classic::PlayerScript& seat) {
        std::vector<classic::GotuScript*> offered;
        for (classic::GotuScript* gotu : seat.arrGotu) {
            if (gotu->isTouchEnable && (gotu->boxCollider->IsEnabled() || !seat.isMine)) offered.push_back(gotu);
        }
        return offered;
    }
    // The stand-in player in turn, when the match waits for its message (as the room's messages
    // would be applied: its die waits or its tokens are offered, and nothing plays out).
    classic::PlayerScript* RemoteWaiting() const {
        classic::PlayerScript* seat = game->SelectedPlayer;
        if (seat == nullptr || seat->isMine || !seat->_CallBack || seat->IsBusy()) return nullptr;
        return IsDeciding(*seat) ? seat : nullptr;
    }
    // The stand-in player's die or tokens wait for it (a lost turn may come there).
    static bool IsDeciding(const classic::PlayerScript& seat) {
        return seat.turnStep == Step::AwaitRoll || seat.turnStep == Step::AwaitChoice;
    }
    // Its message, as its device would send it: a roll of iRoll, or the offered token iPick
    // (counted round the offered ones). Its turn then passes by itself.
    static void RemoteDecides(classic::PlayerScript& seat, int iRoll, int iPick) {
        classic::ISeatRelay& relay = *seat._HeroScript;
        if (seat.turnStep == Step::AwaitRoll) {
            relay._CallbackRollDaiOn(iRoll);
            return;
        }
        const std::vector<classic::GotuScript*> offered = OfferedTokens(seat);
        if (offered.empty()) return;
        const std::string name = offered[static_cast<size_t>(iPick) % offered.size()]->gotuName;
        for (const auto& handler : relay._CallbackGotuOn) {
            if (handler) handler(name);
        }
    }
    // Plays on until done() holds or the match ends: `local` acts whenever the local seat is
    // offered its die or tokens (returning false it lets the timer run out instead), `remote`
    // whenever a stand-in player's decision is awaited. False if the match stalled.
    bool PlayOn(const std::function<bool()>& local, const std::function<void(classic::PlayerScript&)>& remote,
                const std::function<bool()>& done = [] { return false; }, double fLimit = 4 * 3600.0) {
        const double fEnd = harness->Now() + fLimit;
        while (!game->isGameOver && !done()) {
            const bool isReady = harness->RunUntil(
                [&] { return game->isGameOver || done() || LocalOffered() || RemoteWaiting() != nullptr; },
                fEnd - harness->Now());
            if (!isReady) {
                ADD_FAILURE() << "the match waits for nobody";
                return false;
            }
            if (game->isGameOver || done()) break;
            if (LocalOffered()) {
                if (!local()) {
                    const int iLife = LocalSeat()->iLife;
                    if (!harness->RunUntil([&] { return LocalSeat()->iLife < iLife; }, 15.0)) {
                        ADD_FAILURE() << "the local timer did not run out";
                        return false;
                    }
                }
            } else if (classic::PlayerScript* seat = RemoteWaiting()) {
                remote(*seat);
            }
            harness->Frame();
        }
        return true;
    }

    classic::PlayerScript* Seat(int i) const { return game->Players[static_cast<size_t>(i)]; }
    classic::PlayerScript* LocalSeat() const {
        for (classic::PlayerScript* seat : game->Players) {
            if (seat->isMine) return seat;
        }
        return nullptr;
    }
    TestRelay& LocalRelay() {
        for (const auto& relay : relays) {
            if (relay->IsMine()) return *relay;
        }
        return *relays.front();
    }
    bool AtMainMenu() const { return harness->CurrentScene() == "MainMenu"; }
    int MainMenuLoads() const {
        const auto& history = harness->Engine().SceneHistory();
        return static_cast<int>(std::count(history.begin(), history.end(), std::string("MainMenu")));
    }

    platform::FakeRoomServer server;
    std::unique_ptr<platform::Harness> harness;
    std::unique_ptr<platform::FakeRoomService> service;
    std::vector<std::unique_ptr<TestRelay>> relays;
    classic::LudoInGameScript* game = nullptr;
};

}  // namespace onlinetest
