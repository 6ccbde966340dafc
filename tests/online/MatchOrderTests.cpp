// The order rule of the online match on one device: every decision, this device's own too,
// takes effect when the room hands it back, in the one order the room gives everyone, and a
// player's leaving is applied at the first point after it where the match waits for a
// message. The room here is scripted: it orders the messages, and each reaches this device
// after a delay of its own (never overtaking the one before, as on one link). The same room
// order, met with other delays or on another device, must give the same match turn by turn.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "OnlineMatchFixture.h"
#include "classic/ClassicBoard.h"
#include "classic/GotuRules.h"
#include "classic/GotuScript.h"
#include "classic/MatchDigest.h"
#include "match/MatchSounds.h"
#include "online/MatchInbox.h"

namespace onlinetest {
namespace {

using classic::ClassicBoard;
using classic::GotuRules;
using classic::GotuScript;
using classic::PlayerScript;
using online::MatchInbox;
using Kind = MatchInbox::Kind;
using Step = PlayerScript::TurnStep;

constexpr int ASHA = 1, BRUNO = 2, CHEN = 3;  // actors; Asha's relay comes first and plays first

// One message as the room ordered it.
struct Ordered {
    Kind kind = Kind::Roll;
    int iActor = 0;
    int iValue = 0;
    std::string text;
    double fOrderedAt = 0;  // game time the room put it in its order
    bool operator==(const Ordered& o) const {
        return kind == o.kind && iActor == o.iActor && iValue == o.iValue && text == o.text;
    }
};

void PrintTo(const Ordered& m, std::ostream* os) { *os << MatchInbox::KindName(m.kind) << "/" << m.iActor; }

std::string Describe(const std::vector<Ordered>& order) {
    std::string text;
    for (const Ordered& m : order) {
        text += std::string(text.empty() ? "" : ", ") + MatchInbox::KindName(m.kind) + "/" + std::to_string(m.iActor);
    }
    return text;
}

// A player's relay whose decisions go to the scripted room (to all, the sender included).
class RoomRelay : public classic::ISeatRelay {
public:
    RoomRelay(bool isMine, int iOwner, std::string name, std::function<void(Ordered)> send)
        : isMineFlag(isMine), iOwner(iOwner), name(std::move(name)), send(std::move(send)) {}
    bool IsMine() const override { return isMineFlag; }
    int OwnerId() const override { return iOwner; }
    const std::string& PlayerName() const override { return name; }
    void SendRollDai(int v) override { send({Kind::Roll, iOwner, v, {}}); }
    void SendGotuOnTap(const std::string& gotu) override { send({Kind::Move, iOwner, 0, gotu}); }
    void SendPlayerCallBack(int v) override { send({Kind::EndTurn, iOwner, v, {}}); }
    void SendTimerOver() override { send({Kind::TimeOver, iOwner, 0, {}}); }

private:
    bool isMineFlag;
    int iOwner;
    std::string name;
    std::function<void(Ordered)> send;
};

// How one run meets the room.
struct Link {
    double fUp = 0;    // this device to the room
    double fDown = 0;  // the room to this device
};

// What a run saw: the room's order, the digest of every new turn, and the lives at the end.
struct Trace {
    std::vector<Ordered> listOrder;
    std::vector<std::string> listTurns;
    std::map<int, int> mapLives;  // actor -> lives
    std::vector<double> listSentAt;  // when this device sent each of its messages
    bool isChenSeated = true;
};

class MatchOrderTest : public OnlineMatchTest {
protected:
    // The owner's play: the die is tapped fRollAt seconds into the turn (after the loading
    // panel), the first offered token fChoiceAfter seconds after the offer (never when < 0).
    struct Play {
        double fRollAt = 4.0;
        double fChoiceAfter = 0.3;
    };
    // Where the room puts Chen's leaving: before the owner's message number iLeftBefore
    // (0 = before the first roll), or nowhere (-1).
    struct Script {
        int iLeftBefore = -1;
        std::deque<int> listFaces;  // the owner's die
    };

    void TearDown() override {
        classic::LudoInGameScript::_OnTurn = nullptr;
        OnlineMatchTest::TearDown();
    }

    // Opens the match on the device of `iLocal` and sets up the board: Asha's token 0 three
    // squares behind Chen's token 0 on a plain square, Asha's token 1 on her start square,
    // so a 3 offers Asha two tokens, one of which captures.
    void OpenOn(int iLocal) {
        OpenScene();
        room.clear();
        relays.clear();
        inbox = MatchInbox();
        fLastArrival = 0;
        for (int actor : {ASHA, BRUNO, CHEN}) {
            const char* names[] = {"", "Asha", "Bruno", "Chen"};
            relays.push_back(std::make_unique<RoomRelay>(actor == iLocal, actor, names[actor],
                                                         [this](Ordered m) { OnSend(std::move(m)); }));
            game->listOnlinePlayers.push_back({relays.back().get(), nullptr, actor * 1000 + 1});
        }
        storage::Settings::MaxOnLinePlayers = 3;
        trace = Trace();
        classic::LudoInGameScript::_OnTurn = [this](const classic::LudoInGameScript& g) {
            trace.listTurns.push_back(classic::MatchDigest::Of(g));
        };
        game->ReadyForGame(true);
        harness->Frame();
        ASSERT_EQ(game->Players.size(), 3u);
        PlayerScript* asha = SeatOf(ASHA);
        PlayerScript* chen = SeatOf(CHEN);
        ASSERT_EQ(game->SelectedPlayer, asha);
        const std::span<const int> path = ClassicBoard::PathFor(asha->Name());
        int j = 6;
        while (j < 51 && (ClassicBoard::IsSafeTile(path[static_cast<size_t>(j)]) ||
                          PlaceOf(chen, path[static_cast<size_t>(j)]) <= GotuRules::START_POS)) {
            ++j;
        }
        ASSERT_LT(j, 51);
        asha->arrGotu[0]->PlaceAt(j - 1);  // place j - 1 + 3 is path index j
        asha->arrGotu[1]->PlaceAt(GotuRules::START_POS);
        chen->arrGotu[0]->PlaceAt(PlaceOf(chen, path[static_cast<size_t>(j)]));
        fTurnStart = harness->Now();
    }

    PlayerScript* SeatOf(int actor) const {
        for (PlayerScript* seat : game->Players) {
            if (seat->iOwnerId == actor) return seat;
        }
        return nullptr;
    }
    RoomRelay* RelayOf(int actor) const { return relays[static_cast<size_t>(actor - 1)].get(); }

    static int PlaceOf(const PlayerScript* seat, int iSquare) {
        const std::span<const int> path = ClassicBoard::PathFor(seat->Name());
        for (size_t i = 0; i < path.size(); ++i) {
            if (path[i] == iSquare) return static_cast<int>(i) + GotuRules::START_POS;
        }
        return 0;
    }

    // The seat's die shows the scripted faces; no free six, hunt or forced six.
    void ScriptDie(PlayerScript* seat) {
        seat->chaalDie.iForceToGetSIX = 1000;
        seat->randomRange = [this](int a, int b) {
            if (a == 1 && b == 7) {
                if (script.listFaces.empty()) return 1;
                int v = script.listFaces.front();
                script.listFaces.pop_front();
                return v;
            }
            if (a == 0 && b == 100) return 1;
            if (a == 0 && b > 11) return b - 1;
            return a;
        };
    }

    // The room orders a message: this device's own after the uplink, with Chen's leaving put
    // in before it when the script says so.
    void OnSend(Ordered m) {
        trace.listSentAt.push_back(harness->Now());
        m.fOrderedAt = harness->Now() + link.fUp;
        if (iOwnSent++ == script.iLeftBefore) Order({Kind::Left, CHEN, 0, {}, m.fOrderedAt});
        Order(std::move(m));
    }
    void Order(Ordered m) {
        trace.listOrder.push_back(m);
        fLastArrival = std::max(fLastArrival, m.fOrderedAt + link.fDown);
        room.push_back({fLastArrival, std::move(m)});
    }
    void Deliver() {
        while (!room.empty() && room.front().first <= harness->Now() + 1e-9) {
            const Ordered& m = room.front().second;
            inbox.Push({m.kind, RelayOf(m.iActor), m.iActor, m.iValue, m.text});
            room.pop_front();
        }
        inbox.Pump(game);
    }

    // Plays Asha's turn on the device of iLocal until the turn has gone to another seat (or
    // fLimit game seconds passed). On Asha's device her play follows `play`; elsewhere her
    // messages come as `replay` ordered them, each at its time.
    Trace Run(int iLocal, const Play& play, const Script& s, const Link& l, const std::vector<Ordered>& replay = {}) {
        script = s;
        link = l;
        iOwnSent = 0;
        OpenOn(iLocal);
        if (HasFatalFailure()) return {};
        PlayerScript* asha = SeatOf(ASHA);
        if (iLocal == ASHA) ScriptDie(asha);
        for (const Ordered& m : replay) Order(m);
        double fStepSince = harness->Now();
        Step lastStep = asha->turnStep;
        const double fLimit = harness->Now() + 40.0;
        while (harness->Now() < fLimit) {
            Deliver();
            PlayerScript* selected = game->SelectedPlayer;
            if (selected != nullptr && selected != asha && selected->iOwnerId != CHEN) break;
            if (asha->turnStep != lastStep) {
                lastStep = asha->turnStep;
                fStepSince = harness->Now();
            }
            if (iLocal == ASHA && selected == asha) {
                if (asha->turnStep == Step::AwaitRoll && asha->m_Button->IsEnabled() &&
                    harness->Now() >= std::max(fTurnStart + play.fRollAt, fStepSince + 0.3)) {
                    harness->Tap(asha->m_Button);
                    continue;
                }
                if (asha->turnStep == Step::AwaitChoice && play.fChoiceAfter >= 0 &&
                    harness->Now() >= fStepSince + play.fChoiceAfter) {
                    auto offered = std::find_if(asha->arrGotu.begin(), asha->arrGotu.end(),
                                                [](const GotuScript* g) { return g->boxCollider->IsEnabled(); });
                    if (offered != asha->arrGotu.end()) {
                        harness->Tap((*offered)->boxCollider);
                        continue;
                    }
                }
            }
            harness->Frame();
        }
        for (const PlayerScript* seat : game->Players) trace.mapLives[seat->iOwnerId] = seat->iLife;
        trace.isChenSeated = SeatOf(CHEN) != nullptr;
        return trace;
    }

    std::deque<std::pair<double, Ordered>> room;  // in flight to this device, in the room's order
    std::vector<std::unique_ptr<RoomRelay>> relays;
    MatchInbox inbox;
    Script script;
    Link link;
    Trace trace;
    int iOwnSent = 0;
    double fLastArrival = 0;
    double fTurnStart = 0;
};

// Asha's 3 offers her two tokens, one of which takes Chen's token, and Chen leaves at some
// point of the room's order. Before her move (ordered before her roll, or between roll and
// move) the leaving takes his tokens first: no capture, and the turn passes. After her move
// the capture stands and earns her another roll (a 1). Whatever the delays, on her device
// and on Bruno's, each room order gives one match, turn by turn.
TEST_F(MatchOrderTest, ALeaverIsRemovedAtTheSamePointOfTheRoomsOrderWhateverTheArrivals) {
    const Link ownerLinks[] = {{0, 0}, {0.05, 0.05}, {0.3, 0.9}, {1.0, 0.2}};
    const Link observerLinks[] = {{0, 0}, {0, 0.4}, {0, 1.5}};
    struct Row {
        int iLeftBefore;
        bool isCapture;
    };
    const Row rows[] = {{0, false}, {1, false}, {2, true}};
    for (const Row& row : rows) {
        std::optional<Trace> reference;
        for (const Link& link : ownerLinks) {
            SCOPED_TRACE("Chen leaves before Asha's message " + std::to_string(row.iLeftBefore) + ", her link up " +
                         std::to_string(link.fUp) + " s, down " + std::to_string(link.fDown) + " s");
            Trace owner = Run(ASHA, {}, {row.iLeftBefore, {3, 1}}, link);
            ASSERT_FALSE(HasFatalFailure());
            const int iRolls = static_cast<int>(std::count_if(owner.listOrder.begin(), owner.listOrder.end(),
                                                              [](const Ordered& m) { return m.kind == Kind::Roll; }));
            EXPECT_EQ(iRolls, row.isCapture ? 2 : 1) << Describe(owner.listOrder);
            EXPECT_FALSE(owner.isChenSeated);
            ASSERT_GE(owner.listTurns.size(), 2u) << Describe(owner.listOrder);
            if (!reference) {
                reference = owner;
            } else {
                EXPECT_EQ(owner.listOrder, reference->listOrder);
                EXPECT_EQ(owner.listTurns, reference->listTurns);
            }
            for (const Link& seen : observerLinks) {
                SCOPED_TRACE("on Bruno's device, down " + std::to_string(seen.fDown) + " s");
                Trace observer = Run(BRUNO, {}, {}, seen, owner.listOrder);
                ASSERT_FALSE(HasFatalFailure());
                EXPECT_EQ(observer.listTurns, owner.listTurns) << Describe(owner.listOrder);
                EXPECT_FALSE(observer.isChenSeated);
            }
        }
    }
}

// The timer and the room's order: a roll at 9.9 s stops the timer, and the choice its echo
// offers gets 10 s of its own; left untouched, that choice is the lost turn, on every device
// alike. A tap after expiry sends nothing: the lost turn comes at 11 s.
TEST_F(MatchOrderTest, ARollJustBeforeExpiryGivesTheChoiceItsOwnTenSecondsOnEveryDevice) {
    struct Row {
        const char* what;
        double fRollAt;
        Link link;
        int iRollsSent;
        double fLostTurnSentAt;  // seconds into the turn, from the step the timer ran out on
    };
    // With the link's round trip, the choice is offered half a second (the roll) and the
    // pacing after the echo; its timer then runs 10 s and the lost turn leaves 1 s later.
    const Row rows[] = {
        {"a roll at 9.9 s", 9.9, {0.05, 0.05}, 1, 0},
        {"a roll at 9.9 s on a slow link", 9.9, {0.6, 0.9}, 1, 0},
        {"a tap at 10.05 s, after expiry", 10.05, {0.05, 0.05}, 0, 11.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Trace owner = Run(ASHA, {row.fRollAt, -1}, {-1, {3}}, row.link);
        ASSERT_FALSE(HasFatalFailure());
        std::vector<Kind> kinds;
        for (const Ordered& m : owner.listOrder) kinds.push_back(m.kind);
        const std::vector<Kind> expected =
            row.iRollsSent == 1 ? std::vector<Kind>{Kind::Roll, Kind::TimeOver, Kind::EndTurn}
                                : std::vector<Kind>{Kind::TimeOver, Kind::EndTurn};
        ASSERT_EQ(kinds, expected) << Describe(owner.listOrder);
        const double fLostTurnSent = owner.listSentAt[static_cast<size_t>(row.iRollsSent)] - fTurnStart;
        if (row.iRollsSent == 1) {
            const double fRollSent = owner.listSentAt[0] - fTurnStart;
            EXPECT_NEAR(fRollSent, row.fRollAt, 0.05);
            // The choice's own 10 s and the lost turn's second, counted from the offer.
            const double fOffered = fRollSent + row.link.fUp + row.link.fDown + PlayerScript::ROLL_SECONDS;
            EXPECT_GE(fLostTurnSent, fOffered + 11.0 - 0.05);
            EXPECT_LE(fLostTurnSent, fOffered + classic::LudoInGameScript::PACING_SECONDS + 11.0 + 0.1);
        } else {
            EXPECT_NEAR(fLostTurnSent, row.fLostTurnSentAt, 0.1);
        }
        EXPECT_EQ(owner.mapLives[ASHA], PlayerScript::LIVES - 1);
        Trace observer = Run(BRUNO, {}, {}, {0, 0.3}, owner.listOrder);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(observer.listTurns, owner.listTurns);
        EXPECT_EQ(observer.mapLives, owner.mapLives);
    }
}

// The device that plays a seat does not act on its own tap: the die answers at once (it
// spins, with its sound) but the roll is played, and a token walks, only when the room
// hands the decision back; until then further taps of the step send nothing.
TEST_F(MatchOrderTest, TheOwnersDecisionTakesEffectOnlyWhenTheRoomHandsItBack) {
    script = {-1, {3}};
    link = {0, 0};
    OpenOn(ASHA);
    ASSERT_FALSE(HasFatalFailure());
    PlayerScript* asha = SeatOf(ASHA);
    ScriptDie(asha);
    std::vector<Ordered> held;  // what the room has ordered but not yet handed back
    auto hold = [&] {
        for (auto& [at, m] : room) held.push_back(m);
        room.clear();
    };
    harness->Advance(4.0);  // the loading panel goes
    const size_t iRollSounds = harness->Audio().CountOf(match::MatchSounds::ROLL_DICE);
    ASSERT_TRUE(harness->Tap(asha->m_Button));
    hold();
    EXPECT_EQ(harness->Audio().CountOf(match::MatchSounds::ROLL_DICE), iRollSounds + 1);
    EXPECT_TRUE(asha->m_SprtAnimationDice->IsAnimating());
    // Long past the step's 10 s: the tap stopped the timer, so no lost turn either.
    const float fUsed = asha->fTimerTime;
    harness->Advance(8.0);
    harness->Tap(asha->m_Button);
    hold();
    EXPECT_EQ(held.size(), 1u);
    EXPECT_EQ(asha->turnStep, Step::AwaitRoll);
    EXPECT_FALSE(asha->arrGotu[0]->isTouchEnable);
    EXPECT_FLOAT_EQ(asha->fTimerTime, fUsed);
    EXPECT_FALSE(asha->isTimeOut);

    for (const Ordered& m : held) inbox.Push({m.kind, RelayOf(m.iActor), m.iActor, m.iValue, m.text});
    held.clear();
    ASSERT_TRUE(harness->RunUntil([&] { inbox.Pump(game); return asha->turnStep == Step::AwaitChoice; }, 3.0));
    EXPECT_EQ(asha->iChaalNumber, 3);
    EXPECT_EQ(harness->Audio().CountOf(match::MatchSounds::ROLL_DICE), iRollSounds + 1) << "one sound per roll";

    GotuScript* first = asha->arrGotu[0];
    GotuScript* second = asha->arrGotu[1];
    const int iFirstAt = first->iPos;
    const int iSecondAt = second->iPos;
    ASSERT_TRUE(harness->Tap(first->boxCollider));
    EXPECT_FALSE(harness->Tap(second->boxCollider)) << "the other token no longer takes a tap";
    harness->Advance(2.0);
    hold();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held.front().kind, Kind::Move);
    EXPECT_EQ(first->iPos, iFirstAt);
    EXPECT_EQ(asha->turnStep, Step::AwaitChoice);

    inbox.Push({Kind::Move, RelayOf(ASHA), ASHA, 0, held.front().text});
    ASSERT_TRUE(harness->RunUntil([&] { inbox.Pump(game); return first->iPos == iFirstAt + 3; }, 4.0));
    EXPECT_EQ(second->iPos, iSecondAt);
}

}  // namespace
}  // namespace onlinetest
