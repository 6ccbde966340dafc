// ludo-shots' online match states: the turn timer's ring, a lost turn with the waiting
// indicator, the emoji picker and a flight, the signal indicator at four pings and the online
// results. The room is the in-process fake; stand-in relays play the other seats.
#include "OnlineShots.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "classic/GotuScript.h"
#include "classic/ISeatRelay.h"
#include "classic/LudoInGameScript.h"
#include "classic/PlayerScript.h"
#include "core/Service.h"
#include "engine/Input.h"
#include "match/PauseScreenScript.h"
#include "match/ReplayPlayer.h"
#include "online/OnlinePodiumScreen.h"
#include "engine/EventQueue.h"
#include "platform/headless/FakeRoomServer.h"
#include "platform/headless/FakeRoomService.h"
#include "scenes/MainMenuScene.h"
#include "storage/PlayerProfile.h"
#include "storage/Settings.h"

namespace shots {

namespace {

// A player's mailbox as the shots need it: the decisions it sends come back on the next frame,
// as the room hands every decision back to its sender.
class ShotRelay : public classic::ISeatRelay {
public:
    ShotRelay(engine::EventQueue& events, bool isMine, int iOwner, std::string name)
        : m_events(events), isMineFlag(isMine), iOwner(iOwner), name(std::move(name)) {}
    bool IsMine() const override { return isMineFlag; }
    int OwnerId() const override { return iOwner; }
    const std::string& PlayerName() const override { return name; }
    void SendRollDai(int v) override { m_events.Post([this, v] { if (_CallbackRollDaiOn) _CallbackRollDaiOn(v); }); }
    void SendGotuOnTap(const std::string& gotu) override {
        m_events.Post([this, gotu] {
            for (const auto& handler : _CallbackGotuOn) {
                if (handler) handler(gotu);
            }
        });
    }
    void SendPlayerCallBack(int) override {}  // only announced: every device passes the turn itself
    void SendTimerOver() override { m_events.Post([this] { if (_CallbackTimeOver) _CallbackTimeOver(0); }); }
    void SendPlayEmoji(const std::string& e) override {
        m_events.Post([this, e] { if (_PlayEmojiCallBackRPC) _PlayEmojiCallBackRPC(e); });
    }

private:
    engine::EventQueue& m_events;
    bool isMineFlag;
    int iOwner;
    std::string name;
};

// One online match of four on the open harness, for the length of a shot.
class OnlineMatch {
public:
    explicit OnlineMatch(platform::Harness& h) : harness(h), service(server, h.Engine().Events()) {
        core::Service<core::IMultiplayerService>::Install(&service);
        service.Connect("1.16");
        harness.Frames(3);
        service.CreateRoom("24680", {});
        harness.Frames(2);
        storage::PlayerProfile::SetPlayerName("Asha");
        storage::Settings::isOnLineMode = true;
        storage::Settings::PlayerBetAmounts = 140;
        storage::Settings::MaxOnLinePlayers = 4;
        harness.LoadScene("LudoInGame");
        harness.Frame();
        game = classic::LudoInGameScript::Instance;
        const char* names[4] = {"Asha", "Bruno", "Chen", "Dara"};
        for (int i = 0; i < 4; ++i) {
            relays.push_back(std::make_unique<ShotRelay>(harness.Engine().Events(), i == 0, i + 1, names[i]));
            game->listOnlinePlayers.push_back({relays.back().get(), nullptr, (i + 1) * 1000 + 1});
        }
        game->ReadyForGame(true);
        harness.Advance(3.2);  // the loading panel is gone
    }
    ~OnlineMatch() {
        // The match goes before the relays and the room it points at.
        harness.LoadScene(scenes::MAIN_MENU_SCENE);
        harness.Frame();
        core::Service<core::IMultiplayerService>::Install(nullptr);
        storage::Settings::isOnLineMode = false;
    }
    classic::PlayerScript* Local() const {
        for (classic::PlayerScript* seat : game->Players)
            if (seat->isMine) return seat;
        return nullptr;
    }

    platform::Harness& harness;
    platform::FakeRoomServer server;
    platform::FakeRoomService service;
    std::vector<std::unique_ptr<ShotRelay>> relays;
    classic::LudoInGameScript* game = nullptr;
};

// Plays the match on for iTurns turns: the local player taps the die and the last offered
// token, the stand-in players roll the faces of a fixed list and move their first offered token.
void PlayTurns(OnlineMatch& match, int iTurns) {
    using Step = classic::PlayerScript::TurnStep;
    static constexpr int FACES[] = {6, 3, 5, 6, 2, 4, 1, 6, 5, 3, 2, 6, 4, 4, 1, 5};
    size_t iNext = 0;
    classic::LudoInGameScript* game = match.game;
    auto offered = [](const classic::PlayerScript& seat) {
        std::vector<classic::GotuScript*> tokens;
        for (classic::GotuScript* gotu : seat.arrGotu)
            if (gotu->isTouchEnable && (gotu->boxCollider->IsEnabled() || !seat.isMine)) tokens.push_back(gotu);
        return tokens;
    };
    auto waiting = [&]() -> classic::PlayerScript* {
        classic::PlayerScript* seat = game->SelectedPlayer;
        if (seat == nullptr || !seat->_CallBack || seat->IsBusy()) return nullptr;
        if (seat->isMine) {
            const bool isDie = seat->m_Button->IsEnabled() && seat->m_Button->ActiveInHierarchy();
            return isDie || !offered(*seat).empty() ? seat : nullptr;
        }
        return seat->turnStep == Step::AwaitRoll || seat->turnStep == Step::AwaitChoice ? seat : nullptr;
    };
    const int iEnd = game->iTurnCount + iTurns;
    while (game->iTurnCount < iEnd && !game->isGameOver) {
        if (!match.harness.RunUntil([&] { return waiting() != nullptr || game->isGameOver; }, 60.0)) return;
        classic::PlayerScript* seat = waiting();
        if (seat == nullptr) return;
        if (seat->isMine) {
            if (seat->m_Button->IsEnabled() && seat->m_Button->ActiveInHierarchy()) seat->m_Button->Tap();
            else offered(*seat).back()->boxCollider->Tap();
        } else if (seat->turnStep == Step::AwaitRoll) {
            seat->_HeroScript->_CallbackRollDaiOn(FACES[iNext++ % std::size(FACES)]);
        } else {
            const std::string name = offered(*seat).front()->gotuName;
            for (const auto& handler : seat->_HeroScript->_CallbackGotuOn)
                if (handler) handler(name);
        }
        match.harness.Frame();
    }
}

OnlineShot SignalAt(int iPing) {
    return [iPing](platform::Harness& h, const ShootFn& shoot, const std::string& out) {
        OnlineMatch match(h);
        match.service.SetPing(iPing);
        h.Advance(iPing >= 700 ? 3.0 : 1.2);
        return shoot(out);
    };
}

// The real lobby on the fake room: this player (Asha) and `others` fake players, each joining
// with a card and a relay as a lobby would. With isJoining the first of them has made the
// friends room and Asha comes in second, so that her seat is not the room's first.
class LobbyScene {
public:
    LobbyScene(platform::Harness& h, int others, bool isFriends, bool isJoining)
        : harness(h), service(server, h.Engine().Events()) {
        core::Service<core::IMultiplayerService>::Install(&service);
        storage::PlayerProfile::SetPlayerName("Asha");
        storage::PlayerProfile::SetCoins(700);
        storage::PlayerProfile::IsFriendMode = isFriends;
        storage::PlayerProfile::IsCreateRoom = !isJoining;
        const char* names[3] = {"Bruno", "Chen", "Dara"};
        int iFirst = 0;
        if (isJoining) {
            Other& creator = Add(names[0], 5);
            creator.service->CreateRoom("13579", {4, false, true});
            harness.Frames(2);
            creator.service->Instantiate("OnLinePlayer", {});
            storage::PlayerProfile::RoomCode = "13579";
            iFirst = 1;
        }
        storage::Settings::EnterOnlinePlay();
        harness.LoadScene("LudoInGame");
        harness.Frame();
        harness.RunUntil([&] { return service.InRoom(); }, 10);
        harness.Frames(3);
        for (int i = iFirst; i < others; ++i) {
            Other& other = Add(names[i], 7 + 3 * i);
            other.service->JoinRoom(service.CurrentRoom()->name);
            harness.Frames(2);
            other.service->Instantiate("OnLinePlayer", {});
            harness.Frames(3);
        }
        harness.Advance(0.8);  // the stake counters have counted up
    }
    ~LobbyScene() {
        harness.LoadScene(scenes::MAIN_MENU_SCENE);
        harness.Frame();
        listOthers.clear();
        core::Service<core::IMultiplayerService>::Install(nullptr);
        storage::Settings::isOnLineMode = false;
    }

    struct Other {
        std::unique_ptr<platform::FakeRoomService> service;
    };
    Other& Add(const char* name, int iAvatar) {
        listOthers.push_back({std::make_unique<platform::FakeRoomService>(server, harness.Engine().Events())});
        Other& other = listOthers.back();
        other.service->Connect("1.16");
        harness.Frames(3);
        other.service->SetLocalPlayerProperties({{"name", std::string(name)}, {"coinValues", 70}, {"avatarIndex", iAvatar}});
        return other;
    }

    platform::Harness& harness;
    platform::FakeRoomServer server;
    platform::FakeRoomService service;
    std::deque<Other> listOthers;
};

OnlineShot LobbyWith(int others) {
    return [others](platform::Harness& h, const ShootFn& shoot, const std::string& out) {
        LobbyScene lobby(h, others, false, false);
        return shoot(out);
    };
}

}  // namespace

std::map<std::string, OnlineShot> OnlineShots() {
    std::map<std::string, OnlineShot> shots;
    shots["online_timer"] = [](platform::Harness& h, const ShootFn& shoot, const std::string& out) {
        OnlineMatch match(h);
        h.Advance(3.0);  // six seconds into the first turn
        return shoot(out);
    };
    shots["online_turn_lost"] = [](platform::Harness& h, const ShootFn& shoot, const std::string& out) {
        OnlineMatch match(h);
        h.Advance(8.6);  // the timer ran out: the banner, and a life going black
        return shoot(out);
    };
    shots["online_waiting"] = [](platform::Harness& h, const ShootFn& shoot, const std::string& out) {
        OnlineMatch match(h);
        h.Advance(12.5);  // the lost turn played out; this device waits for the next seat's owner
        return shoot(out);
    };
    shots["online_emoji_picker"] = [](platform::Harness& h, const ShootFn& shoot, const std::string& out) {
        OnlineMatch match(h);
        match.Local()->EmojiButtonOnTap(nullptr);
        h.Advance(0.3);
        return shoot(out);
    };
    shots["online_emoji_flight"] = [](platform::Harness& h, const ShootFn& shoot, const std::string& out) {
        OnlineMatch match(h);
        match.Local()->EmojiCallBack("Love");
        match.relays[2]->_PlayEmojiCallBackRPC("Laugh");
        h.Advance(0.85);
        return shoot(out);
    };
    shots["online_signal_green"] = SignalAt(40);
    shots["online_signal_orange"] = SignalAt(300);
    shots["online_signal_yellow"] = SignalAt(600);
    shots["online_signal_red"] = SignalAt(900);
    shots["online_results"] = [](platform::Harness& h, const ShootFn& shoot, const std::string& out) {
        OnlineMatch match(h);
        for (int i = 1; i < 4; ++i) match.game->Players[static_cast<size_t>(4 - i)]->RemodeOnlinePlayer(4 - i + 1);
        h.Advance(3.0 + 1.6);  // the results slid in, the coins on their way
        return shoot(out);
    };
    // The Patterns look on every player's tokens, badges, lives and home column, some turns in.
    shots["online_patterns"] = [](platform::Harness& h, const ShootFn& shoot, const std::string& out) {
        storage::Settings::get().SetisPatterns(true);
        OnlineMatch match(h);
        PlayTurns(match, 24);
        h.Advance(0.6);
        const bool isShot = shoot(out);
        storage::Settings::get().SetisPatterns(false);
        return isShot;
    };
    // The dice panel from the online pause panel, every player's rolls counted.
    shots["online_dice"] = [](platform::Harness& h, const ShootFn& shoot, const std::string& out) {
        OnlineMatch match(h);
        PlayTurns(match, 40);
        match.game->PauseButtonOnTap(nullptr);
        h.Advance(0.5);
        match.game->pauseScreenScript->DiceButtonOnTap(nullptr);
        h.Advance(0.5);
        return shoot(out);
    };
    // The local player's six, and the focus ring moved by the keys to the second yard token.
    shots["online_keys"] = [](platform::Harness& h, const ShootFn& shoot, const std::string& out) {
        OnlineMatch match(h);
        classic::PlayerScript* local = match.Local();
        local->randomRange = [](int a, int) { return a; };  // the die's free six
        h.PressSpace();
        h.Advance(0.7);
        h.PressKey(engine::Key::Tab);
        h.PressKey(engine::Key::Right);
        h.Advance(0.2);
        return shoot(out);
    };
    // An online match played to its results, then its replay from "Watch last match", offline
    // on the classic screen under the replay bar, a while in at 2x.
    shots["online_replay"] = [](platform::Harness& h, const ShootFn& shoot, const std::string& out) {
        OnlineMatch match(h);
        PlayTurns(match, 100000);
        auto* results = dynamic_cast<online::OnlinePodiumScreen*>(match.game->onlinePodiumScreen);
        if (results == nullptr || !h.RunUntil([&] { return results->ActiveInHierarchy(); }, 10.0)) return false;
        h.Advance(0.6);
        if (!h.Tap(results->m_WatchButton)) return false;
        h.Frames(3);
        auto* player = h.FindAs<match::ReplayPlayer>("replayPlayer");
        if (player == nullptr) return false;
        h.Advance(30.0);
        h.Tap(player->m_SpeedButtons[1]);
        h.Advance(20.0);
        return shoot(out);
    };
    shots["lobby_2"] = LobbyWith(1);
    shots["lobby_4"] = LobbyWith(3);
    shots["friends_code"] = [](platform::Harness& h, const ShootFn& shoot, const std::string& out) {
        LobbyScene lobby(h, 0, true, false);
        return shoot(out);
    };
    // A four-player friends match started from the lobby, Asha second in the room: her seat
    // is at the bottom left in her own colour, the board turned to match.
    shots["online_match_lobby"] = [](platform::Harness& h, const ShootFn& shoot, const std::string& out) {
        LobbyScene lobby(h, 3, true, true);
        lobby.service.SetRoomOpen(true);
        lobby.listOthers.front().service->Rpc(core::LOBBY_VIEW_ID, "HideButtonRPC", core::RpcTarget::All,
                                              core::RpcBuffering::No, {});
        h.Advance(0.5);
        lobby.listOthers.front().service->Rpc(core::LOBBY_VIEW_ID, "TimeOverAndStartGameRPC", core::RpcTarget::All,
                                              core::RpcBuffering::No, {});
        h.Advance(4.5);
        return shoot(out);
    };
    return shots;
}

}  // namespace shots
