#include "classic/OnlineReplay.h"

#include <string>

#include "classic/GotuScript.h"
#include "classic/LudoInGameScript.h"
#include "classic/PlayerScript.h"
#include "engine/Log.h"

namespace classic {

using match::MatchRecord;
using Step = PlayerScript::TurnStep;

void OnlineReplay::Play(const MatchRecord& record) {
    m_record = record;
    m_iMade = 0;
    m_isLost = false;
}

void OnlineReplay::OnStarted() { StartRoutine(Run()); }

PlayerScript* OnlineReplay::SeatOf(const MatchRecord::Decision& decision) const {
    if (game == nullptr) return nullptr;
    for (PlayerScript* seat : game->Players) {
        if (seat->ColourName() == decision.seat) return seat;
    }
    return nullptr;
}

bool OnlineReplay::TryMake(const MatchRecord::Decision& decision) {
    PlayerScript* seat = SeatOf(decision);
    if (seat == nullptr || game->isGameOver) return false;
    const PlayerScript* inTurn = game->SelectedPlayer;
    // The match waits for a player: the seat in turn waits for its roll or pick, nothing moves.
    const bool isSettled = inTurn != nullptr && !inTurn->IsBusy() && inTurn->_CallBack &&
                           (inTurn->turnStep == Step::AwaitRoll || inTurn->turnStep == Step::AwaitChoice);
    if (!isSettled) return false;
    switch (decision.kind) {
        case MatchRecord::Kind::Leave:
            seat->RemodeOnlinePlayer(seat->iOwnerId);
            return true;
        case MatchRecord::Kind::Roll:
            if (seat != inTurn) return false;
            if (decision.iDie == 0) {  // the timer ran out, before the roll or the pick
                seat->iReplayRoll = 0;
                seat->CallbackTimeOverRPC(0);
                return true;
            }
            if (seat->turnStep != Step::AwaitRoll || !seat->m_Button->IsEnabled()) return false;
            seat->iReplayRoll = decision.iDie;
            seat->m_Button->Tap();
            return true;
        case MatchRecord::Kind::Token: {
            if (seat != inTurn || seat->turnStep != Step::AwaitChoice) return false;
            if (decision.iToken < 0 || decision.iToken >= static_cast<int>(seat->arrGotu.size())) return false;
            GotuScript* gotu = seat->arrGotu[static_cast<size_t>(decision.iToken)];
            if (!gotu->isTouchEnable || !gotu->boxCollider->IsEnabled()) return false;
            gotu->boxCollider->Tap();
            return true;
        }
    }
    return false;
}

engine::Routine OnlineReplay::Run() {
    while (game != nullptr && game->SelectedPlayer == nullptr) co_await engine::WaitForSeconds(POLL_SECONDS);
    // Owner numbers as the room gave them, so that a leaver's seat is found as online.
    if (game != nullptr) {
        int iOwner = 0;
        for (PlayerScript* seat : game->Players) {
            seat->iOwnerId = ++iOwner;
            seat->OnLinePlayerName = seat->PlayerName;
        }
    }
    for (const MatchRecord::Decision& decision : m_record.listDecisions) {
        if (game == nullptr || game->isGameOver) co_return;  // a leaving noted as the match ended
        // As long after the decision before as it came in the match (held while paused).
        if (decision.fDelay > 0) co_await engine::WaitForSeconds(static_cast<float>(decision.fDelay));
        float fWaited = 0.0f;
        while (!TryMake(decision)) {
            if (fWaited >= LOST_AFTER_SECONDS) {
                m_isLost = true;
                engine::LogWarning("replay: the online match never reached decision " + std::to_string(m_iMade + 1) +
                                   " of " + std::to_string(m_record.listDecisions.size()) + "; the replay stops there");
                if (_OnLost) _OnLost();
                co_return;
            }
            co_await engine::WaitForSeconds(POLL_SECONDS);
            fWaited += POLL_SECONDS;
        }
        ++m_iMade;
    }
}

}  // namespace classic
