// Plays a kept online match again on the classic match screen, offline: each decision the
// devices applied is made again in its order, once the match waits for it and its recorded
// delay after the one before has passed: the recorded face of each roll (a lost turn where the
// timer ran out), the token picked among several, the seat taken out where its player left.
// Paused and sped up with the screen by the replay's bar. Engine, match and classic only.
#pragma once

#include <functional>

#include "engine/Node.h"
#include "match/MatchRecord.h"

namespace classic {

class LudoInGameScript;
class PlayerScript;

class OnlineReplay : public engine::Node {
public:
    static constexpr float POLL_SECONDS = 0.05f;
    // Game seconds a decision may wait for the match to reach it before the replay is lost.
    static constexpr float LOST_AFTER_SECONDS = 60.0f;

    LudoInGameScript* game = nullptr;
    std::function<void()> _OnLost;  // the match went another way; the replay stops

    void Play(const match::MatchRecord& record);
    int DecisionsMade() const { return m_iMade; }
    bool IsLost() const { return m_isLost; }

protected:
    void OnStarted() override;

private:
    engine::Routine Run();
    PlayerScript* SeatOf(const match::MatchRecord::Decision& decision) const;
    // Makes the decision if the match waits for it now; false while it does not.
    bool TryMake(const match::MatchRecord::Decision& decision);

    match::MatchRecord m_record;
    int m_iMade = 0;
    bool m_isLost = false;
};

}  // namespace classic
