/*
 * Carries one player's decisions between devices, first as a lobby card and then as a seat's
 * relay. Calls go to the room with target All and come back through OnRoomRpc on the sender's
 * device too, where sender and values are checked. Rolls, moves, turn ends and timeouts are then
 * queued in the match inbox, while emojis and stakes take effect at once. Two stakes are kept:
 * iBetValues, which the owner's taps change straight away, and iConfirmedBet, which waits for the
 * room's copy. OnNetworkInstantiate has to run before OnStarted, which uses isMine to choose the
 * visible widgets.
 */
#include "online/HeroScript.h"

#include "audio/SoundManager.h"
#include "core/IAlertDialog.h"
#include "core/Service.h"
#include "core/Util.h"
#include "online/MatchInbox.h"
#include "online/NetRules.h"
#include "storage/PlayerProfile.h"

namespace online {

namespace {

core::IMultiplayerService* Rooms() { return core::Service<core::IMultiplayerService>::Get(); }

void Alert(const std::string& title, const std::string& message) {
    if (core::IAlertDialog* dialog = core::Service<core::IAlertDialog>::Get()) {
        dialog->Show(title, message, "OK", "", [](const std::string&) {});
    }
}

void Refuse(const core::RpcCall& call, const std::string& why) {
    Util::Log("online: dropped " + call.method + " on view " + std::to_string(call.iViewId) + " from actor " +
              std::to_string(call.iSenderActor) + ": " + why);
}

}  // namespace

// Builds the card with placeholder values, before the owner is known. The background and the arrow
// start hidden and are switched on by OnStarted when isMine is set. The coin and the counter are
// children of m_CoinCountBg, so hiding that node hides them too.
std::unique_ptr<HeroScript> HeroScript::Create() {
    auto hero = std::make_unique<HeroScript>();
    hero->SetName(TEMPLATE_NAME);
    hero->m_BG = hero->Add<engine::Sprite>("m_BG", "SeatPanel_Bg", engine::Vec2{230, 330});
    hero->m_BG->SetDepth(0);
    hero->m_BG->SetActive(false);
    hero->spr_Avatar = hero->Add<engine::Sprite>("spr_Avatar", "UserIcon_01", engine::Vec2{150, 150});
    hero->spr_Avatar->SetPosition(0, 60);
    hero->spr_Avatar->SetDepth(2);
    hero->lbl_Name = hero->Add<engine::Label>("lbl_Name", "", 34.0f);
    hero->lbl_Name->SetPosition(0, -45);
    hero->lbl_Name->SetBold(true);
    hero->lbl_Name->SetDepth(3);
    hero->m_CoinCountBg = hero->Add<engine::Sprite>("m_CoinCountBg", "Pot_Bg", engine::Vec2{200, 60});
    hero->m_CoinCountBg->SetPosition(0, -115);
    hero->m_CoinCountBg->SetDepth(2);
    auto* coin = hero->m_CoinCountBg->Add<engine::Sprite>("Coin", "Coin", engine::Vec2{44, 44});
    coin->SetPosition(-70, 0);
    coin->SetDepth(3);
    hero->lbl_CoinCount = hero->m_CoinCountBg->Add<engine::CountingLabel>("lbl_CoinCount", "70", 34.0f,
                                                                          engine::Color::Hex(0xFFC107));
    hero->lbl_CoinCount->SetPosition(15, 0);
    hero->lbl_CoinCount->SetDepth(3);
    hero->m_DecBetButton = hero->Add<engine::Button>("m_DecBetButton", "MinusButton", engine::Vec2{80, 80});
    hero->m_DecBetButton->SetPosition(-150, -115);
    hero->m_DecBetButton->SetDepth(4);
    hero->m_IncBetButton = hero->Add<engine::Button>("m_IncBetButton", "PlusButton", engine::Vec2{80, 80});
    hero->m_IncBetButton->SetPosition(150, -115);
    hero->m_IncBetButton->SetDepth(4);
    hero->m_MeArrow = hero->Add<engine::Sprite>("m_MeArrow", "ArrowHint", engine::Vec2{60, 60});
    hero->m_MeArrow->SetPosition(0, 175);
    hero->m_MeArrow->SetRotation(0);
    hero->m_MeArrow->SetDepth(4);
    hero->m_MeArrow->SetActive(false);
    return hero;
}

// [SECTION] Creation

void HeroScript::OnNetworkInstantiate(const core::NetObject& object, const core::PropertyMap& ownerProperties) {
    iViewId = object.iViewId;
    iOwnerActor = object.iOwnerActor;
    isMine = object.isMine;
    NetRules::PlayerCard card = NetRules::CardOf(ownerProperties);
    strPlayerName = card.name;
    iAvatarIndex = std::to_string(card.iAvatarIndex);
    if (lbl_Name != nullptr) lbl_Name->SetText(strPlayerName);
    if (spr_Avatar != nullptr) spr_Avatar->SetSpriteName(storage::PlayerProfile::AvatarNameOf(card.iAvatarIndex));
    // The published stake counts as confirmed from the start, so a lock before any stake call
    // shows this value and not the default of 70.
    iConfirmedBet = card.iStake;
    SetStake(card.iStake, true);
    SetName(TEMPLATE_NAME);
}

void HeroScript::OnStarted() {
    if (m_IncBetButton != nullptr) m_IncBetButton->SetOnTap([this] { IncBetButtonTap(m_IncBetButton); });
    if (m_DecBetButton != nullptr) m_DecBetButton->SetOnTap([this] { DecBetButtonTap(m_DecBetButton); });
    if (m_BG != nullptr) m_BG->SetActive(isMine);
    if (m_MeArrow != nullptr) m_MeArrow->SetActive(isMine);
    // A relay that was locked before it started keeps its buttons hidden.
    bool isShowStakeButtons = isMine && !isStakeLocked;
    if (m_IncBetButton != nullptr) m_IncBetButton->SetActive(isShowStakeButtons);
    if (m_DecBetButton != nullptr) m_DecBetButton->SetActive(isShowStakeButtons);
}

// [SECTION] Stakes

void HeroScript::SetStake(int stake, bool isCounted) {
    // The value is stored before the label check, so a card without a counter still holds the
    // right stake.
    iBetValues = stake;
    if (lbl_CoinCount == nullptr) return;
    if (isCounted) {
        lbl_CoinCount->CountTo(stake, COUNT_SECONDS);
    } else {
        lbl_CoinCount->SetValue(stake);
    }
}

void HeroScript::PublishStake() {
    if (core::IMultiplayerService* rooms = Rooms()) {
        rooms->SetLocalPlayerProperties({{"name", storage::PlayerProfile::PlayerName()},
                                         {"coinValues", iBetValues},
                                         {"avatarIndex", storage::PlayerProfile::AvatarIndex()}});
    }
}

void HeroScript::IncBetButtonTap(engine::Node* /*go*/) {
    if (!isMine || isStakeLocked) return;
    audio::SoundManager::Get().PlayAudio(audio::SoundManager::BOTTON_TAP_SOUND);
    // The step is applied first and undone on refusal. From 70 a tap tries 140: with 100 coins,
    // 100 < 140 puts it back to 70 and the room hears nothing; with 140 coins it is sent, provided
    // IsValidStake accepts it.
    iBetValues += BET_VALUES;
    if (storage::PlayerProfile::Coins() < iBetValues || !NetRules::IsValidStake(iBetValues)) {
        iBetValues -= BET_VALUES;
        Alert("Alert", "Not enough coins");
    } else {
        PublishStake();
        // The call carries the resulting stake and not the step, and it is buffered so that
        // players who join later receive it.
        Send("IncBetRPC", core::RpcTarget::All, core::RpcBuffering::Buffered, {iBetValues});
    }
    if (_BetCallBack) _BetCallBack(iBetValues);
}

void HeroScript::DecBetButtonTap(engine::Node* /*go*/) {
    if (!isMine || isStakeLocked) return;
    audio::SoundManager::Get().PlayAudio(audio::SoundManager::BOTTON_TAP_SOUND);
    iBetValues -= BET_VALUES;
    // From 140 a tap gives 70, which is still allowed and is sent; from 70 it gives 0, which is
    // below the minimum, so the stake returns to 70 with an alert and nothing is sent.
    if (iBetValues < BET_VALUES) {
        iBetValues = BET_VALUES;
        Alert("Alert", "This is Miniman amount to play game");
    } else {
        PublishStake();
        Send("DecBetRPC", core::RpcTarget::All, core::RpcBuffering::Buffered, {iBetValues});
    }
    if (_BetCallBack) _BetCallBack(iBetValues);
}

void HeroScript::LockStake() {
    // From here both the tap handlers and OnRoomRpc turn stake changes away. With 140 confirmed
    // and 210 tapped but not yet returned, the card falls back to 140, and the late 210 is
    // dropped.
    isStakeLocked = true;
    // A change the room had not confirmed before the lock never reached the others' pots.
    SetStake(iConfirmedBet, false);
    if (m_IncBetButton != nullptr) m_IncBetButton->SetActive(false);
    if (m_DecBetButton != nullptr) m_DecBetButton->SetActive(false);
}

void HeroScript::EnterSeat() {
    // The casts give the braced list a single element type, without which the loop would not
    // compile. lbl_CoinCount is not listed because it disappears with its parent m_CoinCountBg.
    for (engine::Node* widget : {static_cast<engine::Node*>(lbl_Name), m_CoinCountBg,
                                 static_cast<engine::Node*>(m_IncBetButton), static_cast<engine::Node*>(m_DecBetButton),
                                 m_MeArrow, m_BG}) {
        if (widget != nullptr) widget->SetActive(false);
    }
    if (spr_Avatar != nullptr) {
        spr_Avatar->SetSize(SEAT_AVATAR_SIZE, SEAT_AVATAR_SIZE);
        spr_Avatar->SetPosition(0, 0);
        spr_Avatar->SetDepth(-1);
    }
}

// [SECTION] Receiving

void HeroScript::OnRoomRpc(const core::RpcCall& call, MatchInbox& inbox) {
    // Ownership is checked before the method or its values are looked at, so a roll or move sent
    // by one player through another player's relay is dropped.
    if (call.iSenderActor != iOwnerActor) {
        Refuse(call, "the sender does not own the relay (owner " + std::to_string(iOwnerActor) + ")");
        return;
    }
    using Kind = MatchInbox::Kind;
    // Match messages are queued and not run here. Each carries a raw pointer to this relay, so the
    // relay must stay alive while its messages wait.
    auto queue = [&](Kind kind, int iValue, std::string text) {
        inbox.Push({kind, this, call.iSenderActor, iValue, std::move(text)});
    };
    const std::string& m = call.method;
    if (m == "RollDaiOnTapRPC" || m == "PlayerCallBackRPC" || m == "TimerOverRPC") {
        std::optional<int> value = NetRules::IntArg(call.listArgs);
        bool isZeroOnly = m == "TimerOverRPC";
        // Only a roll refuses 0. An end of turn may carry it, and a timeout must be exactly 0, the
        // value SendTimerOver sends; any other number there is stopped by isZeroOnly.
        auto zero = m == "RollDaiOnTapRPC" ? NetRules::ZeroDie::Refused : NetRules::ZeroDie::Allowed;
        if (!value || !NetRules::IsValidDie(*value, zero) || (isZeroOnly && *value != 0)) {
            Refuse(call, "the die value is out of range");
            return;
        }
        queue(m == "RollDaiOnTapRPC" ? Kind::Roll : m == "PlayerCallBackRPC" ? Kind::EndTurn : Kind::TimeOver, *value,
              {});
    } else if (m == "GotuOnTapRPC") {
        std::optional<std::string> name = NetRules::StringArg(call.listArgs);
        if (!name || !NetRules::IsValidGotuName(*name)) {
            Refuse(call, "not a token name");
            return;
        }
        queue(Kind::Move, 0, *name);
    } else if (m == "PlayEmojiRPC") {
        std::optional<std::string> name = NetRules::StringArg(call.listArgs);
        if (!name || !NetRules::IsValidEmojiName(*name)) {
            Refuse(call, "not an emoji name");
            return;
        }
        PlayEmojiRPC(*name);
    } else if (m == "IncBetRPC" || m == "DecBetRPC") {
        std::optional<int> stake = NetRules::IntArg(call.listArgs);
        if (!stake || !NetRules::IsValidStake(*stake)) {
            Refuse(call, "not a stake");
            return;
        }
        if (isStakeLocked) {
            Refuse(call, "stakes are locked");
            return;
        }
        if (m == "IncBetRPC") IncBetRPC(*stake); else DecBetRPC(*stake);
    } else {
        Refuse(call, "unknown method");
    }
}

void HeroScript::RollDaiOnTapRPC(int value) {
    if (_CallbackRollDaiOn) _CallbackRollDaiOn(value);
}

void HeroScript::GotuOnTapRPC(const std::string& gotuName) {
    // Several handlers can be registered for a move; they run in stored order and empty ones are
    // skipped.
    for (const auto& handler : _CallbackGotuOn) {
        if (handler) handler(gotuName);
    }
}

void HeroScript::PlayerCallBackRPC(int value) {
    if (_PlayerCallBackRPC) _PlayerCallBackRPC(value);
}

void HeroScript::TimerOverRPC(int value) {
    if (_CallbackTimeOver) _CallbackTimeOver(value);
}

void HeroScript::PlayEmojiRPC(const std::string& emojiName) {
    if (_PlayEmojiCallBackRPC) _PlayEmojiCallBackRPC(emojiName);
}

void HeroScript::IncBetRPC(int stake) {
    // Runs on the owner's device as well as the others, so each copy confirms the same number.
    // Only the owner's copy calls _BetCallBack, which the tap already called once with the
    // unconfirmed value.
    iConfirmedBet = stake;
    SetStake(stake, true);
    if (isMine && _BetCallBack) _BetCallBack(iBetValues);
}

// Both calls carry the new total, so lowering is stored exactly like raising.
void HeroScript::DecBetRPC(int stake) { IncBetRPC(stake); }

// [SECTION] Sending

void HeroScript::Send(const std::string& method, core::RpcTarget target, core::RpcBuffering buffering,
                      const core::NetArgs& args) {
    core::IMultiplayerService* rooms = Rooms();
    // A failed send is only logged: callers get no result and nothing is retried here.
    if (rooms == nullptr || !rooms->Rpc(iViewId, method, target, buffering, args)) {
        Util::Log("online: could not send " + method);
    }
}

// Moves are not kept for late joiners: the room is closed while the match runs, and a match
// sends far more moves than a room may keep. Rolls and moves go to all, the sender included:
// the sender plays its own decision on the room's copy, in the room's order, like everyone.
void HeroScript::SendRollDai(int iChaalNumber) {
    Send("RollDaiOnTapRPC", core::RpcTarget::All, core::RpcBuffering::No, {iChaalNumber});
}

void HeroScript::SendGotuOnTap(const std::string& gotuName) {
    Send("GotuOnTapRPC", core::RpcTarget::All, core::RpcBuffering::No, {gotuName});
}

void HeroScript::SendPlayerCallBack(int iChaalNumber) {
    Send("PlayerCallBackRPC", core::RpcTarget::All, core::RpcBuffering::No, {iChaalNumber});
}

void HeroScript::SendTimerOver() {
    Send("TimerOverRPC", core::RpcTarget::All, core::RpcBuffering::No, {0});
}

void HeroScript::SendPlayEmoji(const std::string& emojiName) {
    Send("PlayEmojiRPC", core::RpcTarget::All, core::RpcBuffering::No, {emojiName});
}

}  // namespace online
