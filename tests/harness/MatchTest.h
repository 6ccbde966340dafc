// A whole match on the headless harness, for the game modes' end-to-end tests: one engine at a
// time, the taps a person makes until the results panel is up, and the die or token a seat
// offers. Header only; the mode's fixture opens its own screen.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ads/VM_AdMobAd.h"
#include "engine/Engine.h"
#include "engine/TapArea.h"
#include "match/PodiumRow.h"
#include "platform/headless/Harness.h"

namespace testkit {

// Game seconds a match may go on without any change of its state. The longest quiet spell of a
// healthy match (a computer's roll, the results' delay, an online turn timer) is a few seconds;
// a stalled one fails here, long before CTest's timeout would end the whole suite unreported.
inline constexpr double STALL_SECONDS = 60.0;

// Runs the harness until cond holds. Fails with state() (what a stalled match is stuck in; any
// progress changes it) when it did not change for STALL_SECONDS of game time, or when
// fLimitSeconds of game time passed.
inline bool RunWatched(platform::Harness& harness, const std::function<bool()>& cond,
                       const std::function<std::string()>& state, double fLimitSeconds) {
    const double fEnd = harness.Now() + fLimitSeconds;
    std::string last = state();
    while (!cond()) {
        bool isMoved = harness.RunUntil([&] { return cond() || state() != last; }, STALL_SECONDS);
        if (!isMoved) {
            ADD_FAILURE() << "the match stalled for " << STALL_SECONDS << " s of game time at " << harness.Now()
                          << " s in: " << last;
            return false;
        }
        last = state();
        if (harness.Now() > fEnd) {
            ADD_FAILURE() << "the match went on past " << fLimitSeconds << " s of game time in: " << last;
            return false;
        }
    }
    return true;
}

class MatchTest : public ::testing::Test {
protected:
    explicit MatchTest(double fMatchLimitSeconds) : m_fMatchLimitSeconds(fMatchLimitSeconds) {}

    // Whether the match's results panel is up.
    virtual bool IsPodiumUp() const = 0;
    // The next thing a person must tap, or nullptr while the game needs no one.
    virtual engine::TapArea* HumanTapTarget() const = 0;
    // What a stalled match is stuck in: the seat in turn, its die and where every token stands.
    // Anything the match does changes it.
    virtual std::string MatchState() const = 0;

    // Runs the match until cond holds. Fails with the state it stalled in when nothing changed
    // for STALL_SECONDS, or when the match limit passed.
    bool RunMatchUntil(const std::function<bool()>& cond) {
        return RunWatched(*harness, cond, [this] { return MatchState(); }, m_fMatchLimitSeconds);
    }

    // One engine at a time: the old one must go before the new one is current. The ad manager's
    // ads are process-wide and belong to the old harness's ads service, so they go with it.
    // isLookFramesSkipped: as the simulator runs, with nothing drawn.
    void NewHarness(uint64_t seed, bool isLookFramesSkipped = false) {
        harness.reset();
        ads::VM_AdMobAd::Reset();
        platform::Harness::Options options;
        options.iSeed = seed;
        options.isLookFramesSkipped = isLookFramesSkipped;
        harness = std::make_unique<platform::Harness>(options);
    }

    // Plays the match to the results panel, tapping for the people. Returns the taps made.
    int PlayToResults() {
        int iTaps = 0;
        while (!IsPodiumUp()) {
            if (!RunMatchUntil([&] { return IsPodiumUp() || HumanTapTarget() != nullptr; })) return iTaps;
            if (IsPodiumUp()) break;
            engine::TapArea* target = HumanTapTarget();
            // Tokens of one colour on one square overlap; the top one stands for them all.
            engine::TapArea* top = harness->Engine().HitTest(target->WorldPosition());
            if (top != nullptr && top != target && top->Path() == target->Path()) target = top;
            EXPECT_TRUE(harness->Tap(target)) << "something covers the tap target";
            ++iTaps;
        }
        return iTaps;
    }

    // Among the seats, a die waiting for its roll or a ringed token, or nullptr.
    template <class Seats>
    static engine::TapArea* SeatTapTarget(const Seats& seats) {
        for (const auto* seat : seats) {
            if (seat->m_Button->IsEnabled() && seat->m_Button->ActiveInHierarchy()) return seat->m_Button;
            for (const auto* gotu : seat->arrGotu) {
                if (gotu->boxCollider->IsEnabled() && gotu->isTouchEnable) return gotu->boxCollider;
            }
        }
        return nullptr;
    }

    void TearDown() override {
        harness.reset();
        ads::VM_AdMobAd::Reset();
    }

    std::unique_ptr<platform::Harness> harness;

private:
    double m_fMatchLimitSeconds;  // game seconds
};

// Every shown results row wears the badge of the seat that came to that place: the seats home at
// the row of their finishing place, the one still playing at the last row (seats that share a
// name, as computers do, each keep their own colour).
template <class Seat>
void ExpectBadgesOfTheirSeats(const std::vector<match::PodiumRow*>& rows, const std::vector<Seat*>& seats) {
    std::vector<std::string> shown;
    for (const match::PodiumRow* row : rows) {
        if (row->ActiveSelf()) shown.push_back(row->sprAvatar->SpriteName());
    }
    ASSERT_EQ(shown.size(), seats.size());
    for (const Seat* seat : seats) {
        size_t row = seat->bIsFullFinish ? static_cast<size_t>(seat->iFinishPlace - 1) : shown.size() - 1;
        ASSERT_LT(row, shown.size()) << seat->Name();
        EXPECT_EQ(shown[row], match::PodiumRow::BadgeOfColour(seat->ColourName())) << seat->Name();
    }
}

}  // namespace testkit
