#include "online/MatchInbox.h"

#include <algorithm>

#include "classic/GotuScript.h"
#include "classic/ISeatRelay.h"
#include "classic/LudoInGameScript.h"
#include "classic/PlayerScript.h"
#include "core/Util.h"

namespace online {

using Step = classic::PlayerScript::TurnStep;

namespace {

bool IsInMatch(const classic::LudoInGameScript& game, const classic::PlayerScript* seat) {
    return std::find(game.Players.begin(), game.Players.end(), seat) != game.Players.end();
}

bool IsOffered(const classic::PlayerScript& seat, const std::string& gotuName) {
    for (const classic::GotuScript* gotu : seat.arrGotu) {
        if (gotu->gotuName == gotuName) return gotu->isTouchEnable;
    }
    return false;
}

}  // namespace

const char* MatchInbox::KindName(Kind kind) {
    switch (kind) {
        case Kind::Roll: return "RollDaiOnTapRPC";
        case Kind::Move: return "GotuOnTapRPC";
        case Kind::EndTurn: return "PlayerCallBackRPC";
        case Kind::TimeOver: return "TimerOverRPC";
        case Kind::Left: return "left";
    }
    return "?";
}

MatchInbox::Queue& MatchInbox::QueueOf(const classic::ISeatRelay* relay) {
    for (Queue& queue : listQueues) {
        if (queue.relay == relay) return queue;
    }
    listQueues.push_back({relay, {}, -1.0});
    return listQueues.back();
}

bool MatchInbox::IsQueueEmpty(const classic::ISeatRelay* relay) const {
    for (const Queue& queue : listQueues) {
        if (queue.relay == relay) return queue.listEntries.empty();
    }
    return true;
}

size_t MatchInbox::Size() const {
    size_t n = 0;
    for (const Queue& queue : listQueues) n += queue.listEntries.size();
    return n;
}

void MatchInbox::Push(Entry entry) {
    Queue& queue = QueueOf(entry.relay);
    if (queue.listEntries.empty()) queue.fHeadSince = -1.0;
    queue.listEntries.push_back(std::move(entry));
}

void MatchInbox::Forget(const classic::ISeatRelay* relay) {
    std::erase_if(listQueues, [relay](const Queue& queue) { return queue.relay == relay; });
}

// The match waits for a player: the seat in turn waits for its roll or its token choice,
// nothing of this device is still playing out, and nothing of that seat is still queued.
bool MatchInbox::IsSettled(const classic::LudoInGameScript& game) const {
    const classic::PlayerScript* selected = game.SelectedPlayer;
    if (selected == nullptr || selected->IsBusy()) return false;
    if (selected->turnStep != Step::AwaitRoll && selected->turnStep != Step::AwaitChoice) return false;
    return IsQueueEmpty(selected->_HeroScript);
}

MatchInbox::Verdict MatchInbox::Judge(const Entry& entry, const classic::LudoInGameScript& game,
                                      std::string& reason) const {
    if (entry.kind == Kind::Left) {
        return game.isGameOver || IsSettled(game) ? Verdict::Apply : Verdict::Wait;
    }
    const classic::PlayerScript* seat = entry.relay != nullptr ? entry.relay->playerScript : nullptr;
    if (seat == nullptr) {
        reason = "no seat is bound to the relay yet";
        return game.Players.empty() ? Verdict::Wait : Verdict::Drop;
    }
    // A seat that brings its last token home still ends that turn.
    if (entry.kind == Kind::EndTurn && !game.isGameOver && IsInMatch(game, seat)) {
        if (!seat->_CallBack) return Verdict::Spent;
        return seat->IsBusy() ? Verdict::Wait : Verdict::Apply;
    }
    if (game.isGameOver || !IsInMatch(game, seat) || seat->bIsFullFinish) {
        reason = "the seat no longer plays";
        return entry.kind == Kind::EndTurn ? Verdict::Spent : Verdict::Drop;
    }
    if (game.SelectedPlayer != seat) {
        reason = "out of turn";
        return IsSettled(game) ? Verdict::Drop : Verdict::Wait;
    }
    if (seat->IsBusy() || seat->turnStep == Step::Ending || seat->turnStep == Step::Idle) return Verdict::Wait;
    switch (entry.kind) {
        case Kind::Roll:
            if (seat->turnStep == Step::AwaitRoll) return Verdict::Apply;
            reason = "a roll while a token choice is awaited";
            return Verdict::Drop;
        case Kind::Move:
            if (seat->turnStep != Step::AwaitChoice) {
                reason = "a move before the roll";
                return Verdict::Drop;
            }
            if (IsOffered(*seat, entry.text)) return Verdict::Apply;
            reason = "token " + entry.text + " is not offered";
            return Verdict::Drop;
        case Kind::TimeOver:
            return Verdict::Apply;
        default:
            return Verdict::Drop;
    }
}

void MatchInbox::Apply(const Entry& entry) {
    classic::ISeatRelay* relay = entry.relay;
    switch (entry.kind) {
        case Kind::Roll:
            if (relay->_CallbackRollDaiOn) relay->_CallbackRollDaiOn(entry.iValue);
            break;
        case Kind::Move:
            for (const auto& handler : relay->_CallbackGotuOn) {
                if (handler) handler(entry.text);
            }
            break;
        case Kind::EndTurn:
            if (relay->_PlayerCallBackRPC) relay->_PlayerCallBackRPC(entry.iValue);
            break;
        case Kind::TimeOver:
            if (relay->_CallbackTimeOver) relay->_CallbackTimeOver(entry.iValue);
            break;
        case Kind::Left:
            if (relay != nullptr && relay->playerScript != nullptr) {
                relay->playerScript->RemodeOnlinePlayer(entry.iActor);
            } else if (classic::LudoInGameScript::Instance != nullptr) {
                classic::LudoInGameScript::Instance->RemodeOnlinePlayer(entry.iActor);
            }
            break;
    }
}

bool MatchInbox::Step(Queue& queue, classic::LudoInGameScript* game, double fNow) {
    if (queue.listEntries.empty()) return false;
    if (queue.fHeadSince < 0) queue.fHeadSince = fNow;
    const Entry& head = queue.listEntries.front();
    std::string reason;
    Verdict verdict = game != nullptr ? Judge(head, *game, reason) : Verdict::Wait;
    if (verdict == Verdict::Wait && fNow - queue.fHeadSince > MAX_WAIT_SECONDS) {
        verdict = Verdict::Drop;
        reason = "it never came to apply";
    }
    if (verdict == Verdict::Wait) return false;
    Entry entry = std::move(queue.listEntries.front());
    queue.listEntries.pop_front();
    queue.fHeadSince = -1.0;
    if (verdict == Verdict::Drop) {
        ++iDropped;
        Util::Log("online: dropped " + std::string(KindName(entry.kind)) + " from actor " +
                  std::to_string(entry.iActor) + ": " + reason);
    } else if (verdict == Verdict::Apply) {
        Apply(entry);
    }
    return true;
}

void MatchInbox::Pump(classic::LudoInGameScript* game, double fNow) {
    // Applying one message may make another seat's head applicable (an end of turn gives the
    // next seat the turn only after the controller's delay, so a pass rarely goes round twice).
    for (bool isProgress = true; isProgress;) {
        isProgress = false;
        for (size_t i = 0; i < listQueues.size(); ++i) {
            while (Step(listQueues[i], game, fNow)) isProgress = true;
        }
    }
}

}  // namespace online
