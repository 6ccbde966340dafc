// The longest names the game accepts, in every place a player's text is shown, measured with
// the fonts the game draws with: each stays inside its box and off its neighbours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenLayout.h"
#include "classic/LudoInGameScript.h"
#include "classic/PlayerScript.h"
#include "classic/QuickStart.h"
#include "engine/Label.h"
#include "engine/TextInput.h"
#include "match/PauseScreenScript.h"
#include "match/PodiumRow.h"
#include "match/PodiumScreen.h"
#include "menus/KeyBoardCreen.h"
#include "online/LowWifiNotificationScript.h"
#include "online/OnlineMatchFixture.h"
#include "platform/sdl/TtfFonts.h"
#include "scenes/LudoInGameScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SnakesLaddersInGameScene.h"
#include "snakes/QuickStart.h"
#include "snakes/SL_PlayerScript.h"
#include "snakes/SnakesAndLadderGameScript.h"
#include "storage/PlayerProfile.h"
#include "scenes/OrvinScene.h"
#include "variant/OrvinLudoInGameScript.h"
#include "variant/OrvinManagerScript.h"
#include "variant/OrvinPlayerScript.h"
#include "variant/QuickStart.h"

namespace scenes::testing {
namespace {

// 'W' is the widest letter of the fonts: a profile name of 24, a keyboard name of 12.
const std::string LONGEST_PROFILE_NAME(24, 'W');
const std::string LONGEST_SEAT_NAME(12, 'W');

// The world rectangle a label's drawn text covers.
engine::Rect TextRect(const engine::Label& label) {
    // The text grows from the label's origin according to its alignment. A text 100 wide spans -50
    // to 50 when centred, 0 to 100 when left-aligned and -100 to 0 when right-aligned; its height
    // is centred in each case.
    const engine::Vec2 size = label.TextSize();
    float fLeft = -size.x / 2;
    if (label.Align() == engine::TextAlign::Left) fLeft = 0;
    if (label.Align() == engine::TextAlign::Right) fLeft = -size.x;
    const engine::Affine toWorld = label.WorldTransform();
    // Two opposite corners are enough as long as the label is not tilted. The min and max below
    // put them in order if a transform mirrors the text.
    const engine::Vec2 a = toWorld.Apply({fLeft, -size.y / 2}), b = toWorld.Apply({fLeft + size.x, size.y / 2});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The form with an explicit size is for nodes that have none of their own, or where a different
// area than the node's own must stay free.
engine::Rect Box(const engine::Node& node, engine::Vec2 size) { return WorldRect(node, size); }
engine::Rect Box(const engine::Sprite& sprite) { return WorldRect(sprite, sprite.Size()); }
engine::Rect Box(const engine::TapArea& area) { return WorldRect(area, area.Size()); }

// A place where a name is shown: its label, the box it must keep to (in width: the text's
// height may stand a little over a thin box), and what it must not touch.
struct Place {
    // The rectangles are copied when a Place is built, while the text is measured later in
    // ExpectFits, so build it once the screen has settled.
    std::string what;
    // Not owned: the label belongs to the scene, so a Place must not outlive it.
    const engine::Label* label;
    engine::Rect box;
    std::vector<engine::Rect> neighbours;
};

void ExpectFits(const Place& place) {
    SCOPED_TRACE(place.what);
    ASSERT_NE(place.label, nullptr);
    // A label that is hidden, or sits under a hidden parent, fails here, so each caller must first
    // open the screen it wants measured.
    ASSERT_TRUE(place.label->ActiveInHierarchy());
    const engine::Rect text = TextRect(*place.label);
    // An empty text would fit in any box, so it must not count as a pass.
    EXPECT_FALSE(text.IsEmpty()) << "nothing shown";
    // Half a unit of slack on each side, the same tolerance Overlaps() uses for neighbours.
    EXPECT_GE(text.fMinX, place.box.fMinX - 0.5f) << text << " in " << place.box;
    EXPECT_LE(text.fMaxX, place.box.fMaxX + 0.5f) << text << " in " << place.box;
    // In height the text only has to meet the box. Text from 10 to 50 on a box from 20 to 40
    // passes (20 <= 40); text from 50 to 70 fails (50 > 40).
    EXPECT_LE(std::max(text.fMinY, place.box.fMinY), std::min(text.fMaxY, place.box.fMaxY)) << "not in its box";
    for (const engine::Rect& other : place.neighbours) EXPECT_FALSE(Overlaps(text, other)) << text << " on " << other;
}

class TextFitTest : public ::testing::Test, public FreshApp {
protected:
    void StartWithFonts() {
        Start();
        // The engine is given a pointer to the fonts, and Start() makes a new engine, so the fonts
        // must be set again after each Start(). Tests here therefore call this and not Start()
        // itself.
        harness->Engine().SetTextMetrics(&fonts);
    }
    platform::TtfFonts fonts;
};

TEST_F(TextFitTest, MenusKeepTheLongestNamesInTheirBoxes) {
    StartWithFonts();
    storage::PlayerProfile::SetisProfileInit(false);  // the nickname screen opens
    storage::PlayerProfile::SetIsShowPrivacy(false);
    // The names go in after the reset and before the scene loads, so the widgets are filled with
    // them from the start.
    storage::PlayerProfile::SetPlayerName(LONGEST_PROFILE_NAME);
    for (size_t i = 0; i < 4; ++i) storage::Settings::get().listDefaultName[i] = LONGEST_SEAT_NAME;
    RegisterMainMenuScene();
    harness->LoadScene(MAIN_MENU_SCENE);
    harness->Advance(1.0);
    platform::Harness& h = *harness;

    // The nickname field, typed into.
    auto* nickname = h.FindAs<engine::TextInput>("AvatarNickNameScreen/m_NameInput");
    ASSERT_NE(nickname, nullptr);
    // The field is focused before its value is set, so the text is measured as it looks during
    // editing.
    nickname->Focus();
    nickname->SetValue(LONGEST_PROFILE_NAME);
    ExpectFits({"nickname field", nickname->TextLabel(), Box(*nickname), {}});
    // Out of the way before the header's buttons are tapped.
    h.FindAs<engine::Node>("AvatarNickNameScreen")->SetActive(false);

    // The header, showing the name and editing it.
    engine::Node* header = h.Find("MainMenu/PlayerProfileiCon");
    ASSERT_NE(header, nullptr);
    auto* edit = header->FindAs<engine::TapArea>("m_EditNameButton");
    auto* freeCoins = header->FindAs<engine::TapArea>("m_FreeCoinButton");
    auto* headerBg = header->FindAs<engine::Sprite>("Bg");
    // The name must stay within the header's background and also clear the two buttons lying on
    // it, which the box check alone would not show.
    ExpectFits({"header name", header->FindAs<engine::Label>("lbl_PlayerName"), Box(*headerBg),
                {Box(*edit), Box(*freeCoins)}});
    // The tap switches the header to editing, where a text field takes the name's place; the field
    // is then held to the same two buttons.
    ASSERT_TRUE(h.Tap(edit));
    auto* headerInput = header->FindAs<engine::TextInput>("m_NameInput");
    ExpectFits({"header field", headerInput->TextLabel(), Box(*headerInput), {Box(*edit), Box(*freeCoins)}});
    // This compares the whole field, not just its text: a short text could clear the button while
    // the field around it still covered it.
    EXPECT_FALSE(Overlaps(Box(*headerInput), Box(*edit))) << "the field leaves the edit button free";

    // The profile page.
    engine::Node* page = h.Find("PlayerProfilePage");
    // The page is switched on directly, without going through the menu, and gets one frame before
    // it is measured.
    page->SetActive(true);
    h.Frame();
    ExpectFits({"profile page", page->FindAs<engine::Label>("lbl_PlayerName"), Box(*page->FindAs<engine::Sprite>("Bg")), {}});
    // Hidden again so that the taps on the main menu below can reach their buttons.
    page->SetActive(false);

    // Pass and play: every row, then the keyboard on the first.
    ASSERT_TRUE(h.Tap("MainMenu/m_LocalMulButton"));
    // Four players are chosen so that each of the four colour rows is in use when the loop
    // measures them.
    ASSERT_TRUE(h.Tap("GameModeScreen/m_P4_Button_Holder/m_P4_Button"));
    for (const char* seat : {"RedPlayer", "YellowPlayer", "GreenPlayer", "BluePlayer"}) {
        engine::Node* row = h.Find(std::string("GameModeScreen/") + seat);
        ASSERT_NE(row, nullptr);
        ExpectFits({std::string("pass-and-play row ") + seat, row->FindAs<engine::Label>("lbl_Name"),
                    Box(*row->FindAs<engine::Sprite>("Row_Bg")),
                    {Box(*row->FindAs<engine::TapArea>("EditButton")), Box(*row->FindAs<engine::TapArea>("CheckBox"))}});
    }
    // Opening the keyboard from the red row carries over that row's name, which is already the
    // longest, so nothing has to be typed.
    ASSERT_TRUE(h.Tap("GameModeScreen/RedPlayer/EditButton"));
    h.Advance(1.0);
    engine::Node* keyboard = h.Find("KeyBoardCreen");
    // The text must keep to the field and stay off the clear key beside it.
    ExpectFits({"keyboard", keyboard->FindAs<engine::Label>("lbl_Name"), Box(*keyboard->FindAs<engine::Sprite>("Field")),
                {Box(*keyboard->FindAs<engine::TapArea>("ClearKey1"))}});
}

// A seat panel: the name inside the panel, off the badge, the die and its highlight.
template <class Seat>
Place SeatPlace(const Seat* seat) {
    // A template because the classic, snakes and Orvin seats are separate types that share these
    // member names.
    const auto* panel = seat->template FindAs<engine::Sprite>("m_Bg");
    // The trace holds the seat and the text it shows, so a failure tells which name was too long.
    // The highlight is measured as a 150 by 150 square, not at its sprite's own size.
    return {seat->Name() + " (" + seat->lbl_PlayerName->Text() + ")", seat->lbl_PlayerName, Box(*panel),
            {Box(*seat->m_Gotu), Box(*seat->m_SprtDice), Box(*seat->m_HighLighter, {150, 150})}};
}

TEST_F(TextFitTest, ClassicSeatsAndPanelsKeepTheLongestNamesInTheirBoxes) {
    struct Row {
        std::vector<std::string> args;
    };
    // The rows cover four named people, one person against three computers, and the two-seat
    // match.
    for (const Row& row : {Row{{"--match", "classic", "--players", "Blue,Red,Green,Yellow"}},
                           Row{{"--match", "classic", "--human", "Blue", "--computer", "3"}},
                           Row{{"--match", "classic", "--human", "Red", "--computer", "1"}}}) {
        SCOPED_TRACE(row.args.back());
        StartWithFonts();
        std::string error;
        ASSERT_EQ(classic::ApplyQuickStart(row.args, error), classic::QuickStartResult::Ready) << error;
        // Written after the quick start, so that names it may set cannot replace these, and before
        // the scene loads. Both name lists are filled because the seats' texts can come from
        // either.
        for (size_t i = 0; i < 4; ++i) storage::Settings::get().listDefaultName[i] = LONGEST_SEAT_NAME;
        for (std::string& name : storage::Settings::get().arrOfPlayerName) name = LONGEST_SEAT_NAME;
        RegisterLudoInGameScene();
        harness->LoadScene("LudoInGame");
        harness->Advance(1.0);
        classic::LudoInGameScript* game = classic::LudoInGameScript::Instance;
        ASSERT_NE(game, nullptr);
        // The seats are measured before the pause panel opens, while the board is as the players
        // see it.
        for (const classic::PlayerScript* seat : game->Players) ExpectFits(SeatPlace(seat));

        // The pause panel's rows, where there are any.
        game->PauseButtonOnTap(nullptr);
        // The tap handler was called directly, so one frame is run before the rows are measured.
        harness->Frame();
        for (const match::PodiumRow* podiumRow : game->pauseScreenScript->arrRows) {
            // Hidden rows would fail the active check in ExpectFits, so they are passed over; a
            // match without rows measures none here.
            if (!podiumRow->ActiveInHierarchy()) continue;
            // The name shares its row with the status text and the remove button. The status is
            // measured by its drawn text, not by a box.
            ExpectFits({"pause row", podiumRow->lbl_Name, Box(*podiumRow->FindAs<engine::Sprite>("m_RowBg")),
                        {TextRect(*podiumRow->lbl_Status), Box(*podiumRow->m_RemoveButton)}});
        }
    }
}

TEST_F(TextFitTest, SnakesSeatsKeepTheLongestNamesInTheirBoxes) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--match", "snakes", "--players", "Blue,Red,Green,Yellow"},
          std::vector<std::string>{"--match", "snakes", "--human", "Blue", "--computer", "1"}}) {
        SCOPED_TRACE(args.back());
        StartWithFonts();
        std::string error;
        ASSERT_TRUE(snakes::ApplyQuickStart(args, &error)) << error;
        // As in the classic test, the names go in between the quick start and the scene load.
        for (size_t i = 0; i < 4; ++i) storage::Settings::get().listDefaultName[i] = LONGEST_SEAT_NAME;
        for (std::string& name : storage::Settings::get().arrOfPlayerName) name = LONGEST_SEAT_NAME;
        RegisterSnakesLaddersInGameScene();
        harness->LoadScene("SnakesLaddersInGame");
        harness->Advance(1.0);
        snakes::SnakesAndLadderGameScript* game = snakes::SnakesAndLadderGameScript::Instance;
        ASSERT_NE(game, nullptr);
        for (const snakes::SL_PlayerScript* seat : game->Players) {
            Place place = SeatPlace(seat);
            // These seats also show a position text. It is added here because SeatPlace() lists
            // only what the three kinds of seat have in common.
            place.neighbours.push_back(TextRect(*seat->lbl_Pos));
            ExpectFits(place);
        }
    }
}

TEST_F(TextFitTest, OrvinSeatsKeepTheLongestNamesInTheirBoxes) {
    StartWithFonts();
    std::string error;
    ASSERT_EQ(variant::ApplyQuickStart({"--match", "variant", "--players", "Red,Blue,Green,Yellow"}, error),
              variant::QuickStartResult::Ready)
        << error;
    // The match draws the colours' names from the whole list.
    for (std::string& name : storage::Settings::get().listDefaultName) name = LONGEST_SEAT_NAME;
    RegisterOrvinScene();
    harness->LoadScene(variant::OrvinManagerScript::SCENE);
    harness->Advance(1.0);
    variant::OrvinLudoInGameScript* game = variant::OrvinLudoInGameScript::Instance;
    ASSERT_NE(game, nullptr);
    // All four seats must be there, or the loop below would measure fewer panels than the test is
    // meant to cover.
    ASSERT_EQ(game->Players.size(), 4u);
    for (const variant::OrvinPlayerScript* seat : game->Players) {
        Place place = SeatPlace(seat);
        // Each panel also has four slots, m_Slot_0 to m_Slot_3, and the name must clear them as
        // well as the badge, the die and the highlight.
        for (int i = 0; i < 4; ++i) {
            place.neighbours.push_back(Box(*seat->FindAs<engine::Sprite>("m_Slot_" + std::to_string(i))));
        }
        ExpectFits(place);
    }
}

TEST_F(TextFitTest, ResultsRowsKeepTheLongestNamesInTheirBoxes) {
    StartWithFonts();
    std::string error;
    ASSERT_EQ(classic::ApplyQuickStart({"--match", "classic", "--players", "Blue,Red,Green,Yellow"}, error),
              classic::QuickStartResult::Ready);
    RegisterLudoInGameScene();
    harness->LoadScene("LudoInGame");
    harness->Frame();
    classic::LudoInGameScript* game = classic::LudoInGameScript::Instance;
    ASSERT_NE(game, nullptr);
    // The results are opened by hand instead of playing a match to its end, and the first row is
    // the one measured.
    match::PodiumRow* row = game->podiumScreen->arrRows.front();
    // The screen and the row both have to be active, because ExpectFits looks at the whole chain
    // of parents.
    game->podiumScreen->SetActive(true);
    row->SetActive(true);
    // The status is filled too: it is the name's neighbour in the row, and an empty one would
    // leave nothing to collide with.
    row->SetValues(LONGEST_SEAT_NAME, "Winner");
    harness->Frame();
    ExpectFits({"results row", row->lbl_Name, Box(*row->FindAs<engine::Sprite>("m_RowBg")), {TextRect(*row->lbl_Status)}});
}

// An online match of 2, 3 and 4 players with the longest names: on every seat the name, the
// lives row and (on the player's own seat) the signal indicator with its countdown stay inside
// the panel and off each other, the badge, the die with its highlight, timer and waiting rings,
// and the arrow hint.
TEST_F(TextFitTest, OnlineSeatsKeepNamesLivesAndSignalApart) {
    // Each round builds its own engine, server, room and match, and takes them down at the end of
    // the loop body.
    for (int iPlayers = 2; iPlayers <= 4; ++iPlayers) {
        SCOPED_TRACE(std::to_string(iPlayers) + " players");
        StartWithFonts();
        // The server is declared before the service that uses it, so it is destroyed after it.
        platform::FakeRoomServer server;
        platform::FakeRoomService service(server, harness->Engine().Events());
        // The installed pointer refers to a local object, so it has to be withdrawn before this
        // round ends, as the last line of the loop does.
        core::Service<core::IMultiplayerService>::Install(&service);
        ASSERT_TRUE(service.Connect("1.16"));
        harness->Frames(3);
        ASSERT_TRUE(service.CreateRoom("12345", {}));
        harness->Frames(2);
        storage::PlayerProfile::SetPlayerName(LONGEST_PROFILE_NAME);
        // This flag is static and outlives the harness. It is set before the scene loads, so the
        // match comes up in online mode, and cleared at the end of the round.
        storage::Settings::isOnLineMode = true;
        RegisterLudoInGameScene();
        harness->LoadScene("LudoInGame");
        harness->Frame();
        classic::LudoInGameScript* game = classic::LudoInGameScript::Instance;
        ASSERT_NE(game, nullptr);
        // The vector owns the relays and the match gets bare pointers. Holding them by unique_ptr
        // keeps their addresses fixed while the vector grows.
        std::vector<std::unique_ptr<onlinetest::TestRelay>> relays;
        for (int i = 0; i < iPlayers; ++i) {
            // The first relay is marked as the player's own and the rest as remote; they are
            // numbered from 1.
            relays.push_back(std::make_unique<onlinetest::TestRelay>(harness->Engine().Events(), i == 0, i + 1,
                                                                     LONGEST_PROFILE_NAME));
            // The last value gives each player a distinct id: 1001, 2001, 3001 and 4001 for four
            // players.
            game->listOnlinePlayers.push_back({relays.back().get(), nullptr, (i + 1) * 1000 + 1});
        }
        // Called once the list of players is complete, since the seats are made from it.
        game->ReadyForGame(true);
        harness->Advance(1.0);
        // Ensures that each listed player got a seat, so the loop below really covers this player
        // count.
        ASSERT_EQ(static_cast<int>(game->Players.size()), iPlayers);
        for (classic::PlayerScript* seat : game->Players) {
            SCOPED_TRACE(seat->Name());
            const engine::Rect panel = Box(*seat->FindAs<engine::Sprite>("m_Bg"));
            // The rings round the die, shown or not (the timer on the player's own seat, the
            // waiting ring on the others) and the arrow hint that points at the die.
            std::vector<engine::Rect> fixed = {Box(*seat->m_Gotu), Box(*seat->m_SprtDice), Box(*seat->m_HighLighter),
                                               Box(*seat->spr_TimerBg), Box(*seat->m_Arrow)};
            std::vector<engine::Rect> waiting;
            for (engine::Node* ring : {seat->m_WaitnigTimer_r, seat->m_WaitnigTimer_g, seat->m_WaitnigTimer_b,
                                       seat->m_WaitnigTimer_y}) {
                // The rings are declared as plain nodes, so the cast is needed to reach their
                // size.
                waiting.push_back(Box(*dynamic_cast<engine::Sprite*>(ring)));
            }
            // The widgets are held against the waiting rings only on the other players' seats,
            // where those rings appear. The name is stricter: further down it must clear them on
            // all seats.
            if (!seat->isMine) fixed.insert(fixed.end(), waiting.begin(), waiting.end());
            ASSERT_TRUE(seat->m_Life_Container->ActiveInHierarchy());
            std::vector<engine::Rect> own;  // the seat's online widgets, each against all the rest
            for (const engine::Sprite* life : seat->arrPlayerLife) own.push_back(Box(*life));
            auto* signal = dynamic_cast<online::LowWifiNotificationScript*>(seat->m_LowWifiContainer);
            ASSERT_NE(signal, nullptr);
            // The indicator shows on the player's own seat and nowhere else, so only there is it
            // measured.
            EXPECT_EQ(signal->ActiveSelf(), seat->isMine);
            if (seat->isMine) {
                // A digit is put in so that the countdown has a drawn width to measure.
                signal->lbl_Count->SetText("5");
                own.push_back(Box(*signal->spr_LowWifiNotification));
                own.push_back(TextRect(*signal->lbl_Count));
            }
            Place name = SeatPlace(seat);
            // SeatPlace() already lists the badge, the die and the highlight; the online widgets,
            // the timer, the arrow and the rings are added to them.
            name.neighbours.insert(name.neighbours.end(), own.begin(), own.end());
            name.neighbours.insert(name.neighbours.end(), {Box(*seat->spr_TimerBg), Box(*seat->m_Arrow)});
            name.neighbours.insert(name.neighbours.end(), waiting.begin(), waiting.end());
            ExpectFits(name);
            for (size_t i = 0; i < own.size(); ++i) {
                EXPECT_TRUE(Inside(own[i], panel)) << own[i] << " in " << panel;
                for (const engine::Rect& other : fixed) EXPECT_FALSE(Overlaps(own[i], other)) << own[i] << " on " << other;
                // Starting at i + 1 compares each pair once and never a widget with itself: five
                // widgets make ten pairs.
                for (size_t j = i + 1; j < own.size(); ++j) EXPECT_FALSE(Overlaps(own[i], own[j])) << own[i] << " on " << own[j];
            }
        }
        // An empty scene is enough here, as its only job is to replace the match.
        engine::Scenes::Register("MainMenu", [](engine::Node&) {});
        harness->LoadScene("MainMenu");  // the match goes before its relays and the room
        harness->Frame();
        // Both of these are global state, put back so that the next round or test starts offline
        // and without a pointer to a destroyed service.
        storage::Settings::isOnLineMode = false;
        core::Service<core::IMultiplayerService>::Install(nullptr);
    }
}

}  // namespace
}  // namespace scenes::testing
