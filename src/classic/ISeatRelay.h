// What a seat of an online match needs of its player's relay object: who owns it, how to send
// the owner's decisions, and where received decisions go. The online module implements it;
// offline seats have none. No engine or network types here.
#pragma once

#include <functional>
#include <string>

namespace classic {

class PlayerScript;

class ISeatRelay {
public:
    virtual ~ISeatRelay() = default;

    virtual bool IsMine() const = 0;                 // the local player owns the relay
    virtual int OwnerId() const = 0;                 // the owner's player id in the room
    virtual const std::string& PlayerName() const = 0;

    // The owner's decisions, to every device of the room, the sender included: each device,
    // the owner's too, applies them when the room hands them back, in the one order the room
    // gives everyone.
    virtual void SendRollDai(int iChaalNumber) = 0;
    virtual void SendGotuOnTap(const std::string& gotuName) = 0;
    virtual void SendPlayerCallBack(int iChaalNumber) = 0;
    virtual void SendTimerOver() = 0;
    // The local player's emoji, to all, sender included. A relay that carries no emoji drops it.
    virtual void SendPlayEmoji(const std::string& /*emojiName*/) {}

    // Handlers the seat and its tokens register; a message with no handler is dropped.
    std::function<void(int)> _CallbackRollDaiOn;
    std::function<void(int)> _CallbackTimeOver;
    std::function<void(int)> _PlayerCallBackRPC;
    std::function<void(const std::string&)> _PlayEmojiCallBackRPC;
    std::function<void(const std::string&)> _CallbackGotuOn[4];
    PlayerScript* playerScript = nullptr;
};

}  // namespace classic
