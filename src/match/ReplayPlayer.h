// Plays a kept match back on its own match screen: it makes each recorded tap when the match
// offers it, as long after the offer as the person took, at 1x, 2x or 4x, and can hold the
// whole screen still. While it plays, a cover keeps the watcher's taps off the board. Engine and core only;
// the screen's builder tells it which tap area answers a decision and fills its widgets.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/TapArea.h"
#include "match/MatchRecord.h"

namespace match {

class ReplayPlayer : public engine::Node {
public:
    // While a decision waits for its offer. Shorter than any delay after which the match takes
    // an offer itself, so that the offer is seen before the match's own move is due.
    static constexpr float POLL_SECONDS = 0.05f;
    // Game seconds a due decision may wait for the match to offer it before the replay is
    // called lost (a healthy match offers it within a few seconds).
    static constexpr float LOST_AFTER_SECONDS = 60.0f;
    static constexpr int SPEEDS[] = {1, 2, 4};

    // The tap area that makes a decision, or nullptr while the match does not offer it.
    std::function<engine::TapArea*(const MatchRecord::Decision&)> _TargetFor;
    // Leaves the replay; the main menu when unset.
    std::function<void()> _Leave;

    // [SECTION] Widgets (the scene builder fills them)
    engine::TapArea* m_Cover = nullptr;  // over the match, under the bar: swallows the watcher's taps
    engine::Button* m_PauseButton = nullptr;
    engine::Button* m_SpeedButtons[3] = {nullptr, nullptr, nullptr};
    engine::Button* m_LeaveButton = nullptr;
    engine::Label* lbl_Status = nullptr;

    // The record to play, given as the screen is built; the taps start with the first frame,
    // its times counted from now.
    void Play(const MatchRecord& record);
    void SetPlaybackPaused(bool isPaused);
    bool IsPlaybackPaused() const { return m_isPaused; }
    void SetSpeed(int iSpeed);  // 1, 2 or 4
    int Speed() const { return m_iSpeed; }
    int DecisionsMade() const { return m_iMade; }
    bool IsLost() const { return m_isLost; }
    // The match went another way than the record (a replay made by another player of the
    // screen): the bar says so.
    void MarkLost();
    void Leave();

protected:
    void OnStarted() override;
    void OnUpdate(float dt) override;
    void OnDestroyed() override;

private:
    engine::Routine Run();
    // Game seconds of the match so far, the replay's own pauses left out.
    double MatchSeconds() const;
    void ShowStatus();

    MatchRecord m_record;
    engine::Node* m_Clock = nullptr;  // runs the taps; held with the match while paused
    double m_fStart = 0.0;            // game time when playing began
    double m_fPausedSeconds = 0.0;    // game seconds spent paused, finished pauses
    double m_fPausedAt = 0.0;
    int m_iSpeed = 1;
    int m_iMade = 0;
    bool m_isPaused = false;
    bool m_isLost = false;
};

}  // namespace match
