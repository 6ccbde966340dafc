/*
 * Repeats the taps of a recorded match by waiting for each offer from MatchRecorder, letting the
 * recorded delay pass and tapping the area that _TargetFor names. Run does this one decision at a
 * time on the m_Clock node, while the player itself handles the bar, the keys and the speed. Play
 * must supply the record before the node starts, since Run walks m_record in place. Pausing and
 * speed act on the engine's scene root and time scale, which OnDestroyed puts back.
 */
#include "match/ReplayPlayer.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "match/MatchRecorder.h"
#include "storage/Constants.h"

namespace match {

void ReplayPlayer::OnStarted() {
    SetPauseMode(engine::PauseMode::Always);
    if (m_PauseButton != nullptr) m_PauseButton->SetOnTap([this] { SetPlaybackPaused(!m_isPaused); });
    for (int i = 0; i < 3; ++i) {
        if (m_SpeedButtons[i] != nullptr) m_SpeedButtons[i]->SetOnTap([this, i] { SetSpeed(SPEEDS[i]); });
    }
    if (m_LeaveButton != nullptr) m_LeaveButton->SetOnTap([this] { Leave(); });
    if (m_Cover != nullptr) m_Cover->SetOnTap([] {});
    // The taps run on a node of their own so that a pause can hold them, while this node stays on
    // PauseMode::Always and can still answer the Play button.
    m_Clock = Add<engine::Node>("m_Clock");
    m_Clock->StartRoutine(Run());
    ShowStatus();
}

void ReplayPlayer::Play(const MatchRecord& record) {
    m_record = record;
    m_fStart = engine::Time::GameTime();
    m_iMade = 0;
    m_isLost = false;
    ShowStatus();
}

double ReplayPlayer::MatchSeconds() const {
    const double fNow = engine::Time::GameTime();
    // Counts finished pauses and the one still running: begun at 10, now 30, with 4 seconds of
    // earlier pauses and a pause since 27, the match is 30 - 10 - 7 = 13 seconds old.
    const double fPaused = m_fPausedSeconds + (m_isPaused ? fNow - m_fPausedAt : 0.0);
    return fNow - m_fStart - fPaused;
}

engine::Routine ReplayPlayer::Run() {
    for (const MatchRecord::Decision& decision : m_record.listDecisions) {
        // The tap comes its recorded delay after the match offers its die or tokens, however
        // early or late the frames of this run bring that offer.
        const double fGiveUp = MatchSeconds() + LOST_AFTER_SECONDS;
        std::optional<MatchRecorder::Offer> offer = MatchRecorder::TakeOffer(decision.seat, decision.kind);
        // The limit is in match seconds, so time spent paused does not bring the replay closer to
        // being lost.
        while (!offer && MatchSeconds() < fGiveUp) {
            co_await engine::WaitForSeconds(POLL_SECONDS);
            offer = MatchRecorder::TakeOffer(decision.seat, decision.kind);
        }
        engine::TapArea* target = nullptr;
        if (offer) {
            // Measured from the offer, not from when the poll noticed it: an offer at 12.00 with a
            // delay of 1.5, seen at 12.04, leaves 1.46 to wait. A delay already past is tapped at
            // once.
            const double fWait = offer->fAt + decision.fDelay - engine::Time::GameTime();
            if (fWait > 0) co_await engine::WaitForSeconds(static_cast<float>(fWait));
            // Asked for only after the wait, so the tap goes to the area that answers the decision
            // at that moment.
            target = _TargetFor ? _TargetFor(decision) : nullptr;
        }
        // Covers both an offer that never came and one without a tap area. The routine ends here
        // because the later decisions build on this one.
        if (target == nullptr) {
            m_isLost = true;
            engine::LogWarning("replay: the match never offered decision " + std::to_string(m_iMade + 1) + " of " +
                               std::to_string(m_record.listDecisions.size()) + "; the replay stops there");
            ShowStatus();
            co_return;
        }
        target->Tap();
        ++m_iMade;
        ShowStatus();
    }
}

void ReplayPlayer::MarkLost() {
    m_isLost = true;
    ShowStatus();
}

void ReplayPlayer::SetPlaybackPaused(bool isPaused) {
    // A repeated call must not pass: pausing twice would move m_fPausedAt forward, and resuming
    // twice would add the same pause again.
    if (isPaused == m_isPaused) return;
    m_isPaused = isPaused;
    const double fNow = engine::Time::GameTime();
    if (isPaused) m_fPausedAt = fNow;
    else m_fPausedSeconds += fNow - m_fPausedAt;
    // The whole screen holds still: the match's timers and animations, and the taps to come.
    if (engine::Engine* engine = engine::Engine::Current()) engine->SceneRoot().SetPaused(isPaused);
    if (m_Clock != nullptr) m_Clock->SetPaused(isPaused);
    ShowStatus();
}

void ReplayPlayer::SetSpeed(int iSpeed) {
    if (iSpeed != 1 && iSpeed != 2 && iSpeed != 4) return;
    m_iSpeed = iSpeed;
    // The recorded delays stay unchanged; the engine's clock runs faster instead.
    if (engine::Engine* engine = engine::Engine::Current()) engine->SetTimeScale(static_cast<float>(iSpeed));
    ShowStatus();
}

void ReplayPlayer::Leave() {
    SetPlaybackPaused(false);
    if (_Leave) {
        _Leave();
        return;
    }
    storage::Constants::LoadScene(0, "MainMenu");
}

void ReplayPlayer::OnUpdate(float /*dt*/) {
    if (engine::Input::IsBackPressed()) {
        Leave();
        // Stops here so that Space or P in the same frame cannot pause the scene root again after
        // Leave has released it.
        return;
    }
    // Space or P pauses and goes on.
    if (engine::Input::IsSpacePressed() || engine::Input::GetKeyDown(engine::Key::P)) SetPlaybackPaused(!m_isPaused);
}

void ReplayPlayer::OnDestroyed() {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) return;
    // The time scale belongs to the engine, so a 4x replay would otherwise speed up the next
    // screen too.
    engine->SetTimeScale(1.0f);
    // The scene root outlives the screen: the next screen must not start held.
    if (m_isPaused) engine->SceneRoot().SetPaused(false);
}

void ReplayPlayer::ShowStatus() {
    for (int i = 0; i < 3; ++i) {
        if (m_SpeedButtons[i] == nullptr) continue;
        // The chosen speed stands out; the others are dimmed, still tappable.
        m_SpeedButtons[i]->Background()->SetAlpha(SPEEDS[i] == m_iSpeed ? 1.0f : 0.45f);
    }
    if (m_PauseButton != nullptr) m_PauseButton->SetCaption(m_isPaused ? "Play" : "Pause");
    if (lbl_Status == nullptr) return;
    std::string text;
    // Lost is tested first, so its message stays up even while the replay is paused.
    if (m_isLost) text = "This replay went another way and stopped.";
    else if (m_isPaused) text = "Replay paused";
    else text = "Replay " + std::to_string(m_iSpeed) + "x";
    lbl_Status->SetText(text);
}

}  // namespace match
