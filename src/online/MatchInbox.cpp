/*
 * Queues the calls received in an online match and feeds them to the board one at a time. Push
 * adds at the tail; Pump looks at the head, lets Judge weigh it against the current turn, and then
 * leaves it queued, discards it or hands it to Apply, which runs the callbacks on the relay it
 * came through. Judge changes nothing but the reason text, so a waiting entry can be judged afresh
 * on the next pump.
 */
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

// Compares addresses and reads nothing of the seat: a seat plays for as long as it is listed in
// Players.
bool IsInMatch(const classic::LudoInGameScript& game, const classic::PlayerScript* seat) {
    return std::find(game.Players.begin(), game.Players.end(), seat) != game.Players.end();
}

// The first token with this name decides, by whether its touch is enabled. An unknown name is
// refused like a disabled token.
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

void MatchInbox::Push(Entry entry) { listEntries.push_back(std::move(entry)); }

void MatchInbox::Forget(const classic::ISeatRelay* relay) {
    std::erase_if(listEntries, [relay](const Entry& entry) { return entry.relay == relay && entry.kind != Kind::Left; });
}

bool MatchInbox::IsWaitingForMessage(const classic::LudoInGameScript& game) {
    const classic::PlayerScript* selected = game.SelectedPlayer;
    // A seat just removed still is SelectedPlayer until the turn has passed on.
    if (selected == nullptr || selected->IsBusy() || !IsInMatch(game, selected)) return false;
    return selected->turnStep == Step::AwaitRoll || selected->turnStep == Step::AwaitChoice ||
           selected->turnStep == Step::AwaitEnd;
}

MatchInbox::Verdict MatchInbox::Judge(const Entry& entry, const classic::LudoInGameScript& game, std::string& reason) {
    // A leaving is judged before the seat is looked up, because it needs no bound seat. Once the
    // game is over there is no turn left to wait for, so it is applied at once.
    if (entry.kind == Kind::Left) {
        return game.isGameOver || IsWaitingForMessage(game) ? Verdict::Apply : Verdict::Wait;
    }
    const classic::PlayerScript* seat = entry.relay != nullptr ? entry.relay->playerScript : nullptr;
    if (seat == nullptr) {
        reason = "no seat is bound to the relay";
        // With no seats at all the match is not set up yet, so the message keeps its place at the
        // head. Once there are seats, a relay without one loses its message.
        return game.Players.empty() ? Verdict::Wait : Verdict::Drop;
    }
    const bool isEnd = entry.kind == Kind::EndTurn;
    if (game.isGameOver || !IsInMatch(game, seat)) {
        reason = "the seat no longer plays";
        // Spent keeps a late end of turn out of the log and the drop count; a roll or move from
        // the same seat counts as dropped.
        return isEnd ? Verdict::Spent : Verdict::Drop;
    }
    // This has to come before the turn check. While a walk plays out, the turn may still pass to
    // the sender, and an early message would be dropped as out of turn instead of waiting.
    if (!IsWaitingForMessage(game)) return Verdict::Wait;
    if (game.SelectedPlayer != seat) {
        reason = "out of turn";
        return Verdict::Drop;
    }
    const Step step = seat->turnStep;
    switch (entry.kind) {
        case Kind::Roll:
            if (step == Step::AwaitRoll) return Verdict::Apply;
            reason = step == Step::AwaitChoice ? "a roll while a token choice is awaited" : "a roll after the turn";
            return Verdict::Drop;
        case Kind::Move:
            // With the seat at AwaitRoll, a move of token "2" is dropped as a move before the
            // roll. At AwaitChoice the same move is applied if token "2" is offered.
            if (step != Step::AwaitChoice) {
                reason = step == Step::AwaitRoll ? "a move before the roll" : "a move after the turn";
                return Verdict::Drop;
            }
            if (IsOffered(*seat, entry.text)) return Verdict::Apply;
            reason = "token " + entry.text + " is not offered";
            return Verdict::Drop;
        case Kind::TimeOver:
            // The time can run out before the roll or before the choice. At AwaitEnd the turn is
            // already played, so a late timer message must not take it away.
            if (step == Step::AwaitRoll || step == Step::AwaitChoice) return Verdict::Apply;
            reason = "a lost turn after the turn was played";
            return Verdict::Drop;
        case Kind::EndTurn:
            // A seat that brings its last token home still ends that turn.
            if (step == Step::AwaitEnd) return Verdict::Apply;
            reason = "an end of turn before the turn was played";
            return Verdict::Drop;
        case Kind::Left:
            break;
    }
    return Verdict::Drop;
}

// The four turn messages use the relay without a null check, because Judge lets them through only
// with a seat bound to it. A callback that is not set is skipped, and the message still counts as
// applied.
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

void MatchInbox::Pump(classic::LudoInGameScript* game) {
    // A message waits as long as this device needs to reach its point: a device that fell
    // behind (a stalled process, a slow link) has the later messages queued behind it, and
    // nothing may overtake it. Applying one usually starts something that plays out (a roll,
    // a walk), so the next waits; a removal of a seat not in turn lets the next one go at once.
    while (game != nullptr && !listEntries.empty()) {
        std::string reason;
        const Verdict verdict = Judge(listEntries.front(), *game, reason);
        if (verdict == Verdict::Wait) return;
        // The entry leaves the queue before it is applied, so a callback that pushes to the inbox
        // or clears it cannot disturb the entry in use.
        Entry entry = std::move(listEntries.front());
        listEntries.pop_front();
        if (verdict == Verdict::Drop) {
            ++iDropped;
            Util::Log("online: dropped " + std::string(KindName(entry.kind)) + " from actor " +
                      std::to_string(entry.iActor) + ": " + reason);
        } else if (verdict == Verdict::Apply) {
            Apply(entry);
        }
    }
}

}  // namespace online
