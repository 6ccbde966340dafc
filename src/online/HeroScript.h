// One player's relay object in an online room: shown as the player's card in the lobby (name,
// avatar, stake with its buttons), then the mailbox of the player's seat in the match. The
// owner's device sends its decisions through it; on every device it receives them, checks
// the sender and the values, and hands them to the match inbox. Engine, core and classic only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "classic/ISeatRelay.h"
#include "core/IMultiplayerService.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"

namespace online {

class MatchInbox;

class HeroScript : public engine::Node, public classic::ISeatRelay {
public:
    static constexpr const char* TEMPLATE_NAME = "OnLinePlayer";
    static constexpr int BET_VALUES = 70;
    static constexpr float COUNT_SECONDS = 0.5f;  // the stake counter's count-up
    static constexpr float SEAT_AVATAR_SIZE = 66.0f;

    // The relay's card: background, avatar, name, stake counter, stake buttons, own marker.
    static std::unique_ptr<HeroScript> Create();

    // [SECTION] Fields
    std::string strPlayerName;
    std::string iAvatarIndex;  // the avatar number as text
    int iBetValues = BET_VALUES;
    int iConfirmedBet = BET_VALUES;  // the last stake the room confirmed (what the pot counts)
    bool isMine = false;
    int iViewId = 0;
    int iOwnerActor = 0;
    std::function<void(int)> _BetCallBack;

    engine::Label* lbl_Name = nullptr;
    engine::Sprite* spr_Avatar = nullptr;
    engine::CountingLabel* lbl_CoinCount = nullptr;
    engine::Node* m_CoinCountBg = nullptr;
    engine::TapArea* m_IncBetButton = nullptr;
    engine::TapArea* m_DecBetButton = nullptr;
    engine::Node* m_BG = nullptr;
    engine::Node* m_MeArrow = nullptr;

    // [SECTION] Operations
    // The room created this relay for `object`'s owner, whose published properties are given.
    void OnNetworkInstantiate(const core::NetObject& object, const core::PropertyMap& ownerProperties);
    void IncBetButtonTap(engine::Node* go);
    void DecBetButtonTap(engine::Node* go);
    // On its seat in the match the relay is only the player's avatar: the seat shows the name.
    void EnterSeat();
    // Stakes are locked from the start sequence on: the relay shows the confirmed stake.
    void LockStake();
    bool IsStakeLocked() const { return isStakeLocked; }

    // A call from the room on this relay's view. Calls from anyone but the owner, unknown
    // methods and values out of range are logged and dropped; match messages go to the inbox.
    void OnRoomRpc(const core::RpcCall& call, MatchInbox& inbox);

    // The receivers: each forwards to the registered handler and does nothing without one.
    void RollDaiOnTapRPC(int value);
    void GotuOnTapRPC(const std::string& gotuName);
    void PlayerCallBackRPC(int value);
    void TimerOverRPC(int value);
    void PlayEmojiRPC(const std::string& emojiName);
    void IncBetRPC(int stake);
    void DecBetRPC(int stake);

    // [SECTION] classic::ISeatRelay
    bool IsMine() const override { return isMine; }
    int OwnerId() const override { return iOwnerActor; }
    const std::string& PlayerName() const override { return strPlayerName; }
    void SendRollDai(int iChaalNumber) override;
    void SendGotuOnTap(const std::string& gotuName) override;
    void SendPlayerCallBack(int iChaalNumber) override;
    void SendTimerOver() override;
    // The local player's emoji, to everyone (the sender's own copy comes back through the room).
    void SendPlayEmoji(const std::string& emojiName) override;

protected:
    void OnStarted() override;

private:
    void SetStake(int stake, bool isCounted);
    void PublishStake();
    void Send(const std::string& method, core::RpcTarget target, core::RpcBuffering buffering,
              const core::NetArgs& args);
    bool isStakeLocked = false;
};

}  // namespace online
