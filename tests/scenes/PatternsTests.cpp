// The Patterns switch on every match screen: with it stored on, each colour's tokens, badges and
// home squares show their shape-marked pictures from the first frame; the pause panel's switch
// flips them all at once and is stored.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/TapArea.h"
#include "match/PatternMarks.h"
#include "match/PauseScreenScript.h"
#include "scenes/SceneRegistry.h"
#include "scenes/ScreenLayout.h"
#include "storage/Settings.h"

namespace scenes {
namespace {

using match::PatternMarks;

// The sprites on screen that have a marked picture, split by the look they show.
struct Looks {
    // The counts are per sprite and the sets per name: four sprites showing "RedGotu" add four to
    // iPlain but one entry to plain.
    int iMarked = 0;
    int iPlain = 0;
    std::set<std::string> marked;
    std::set<std::string> plain;
};

// Adds the node and everything below it to the running totals. Active state is not consulted, so
// pictures on hidden panels count too.
void Collect(const engine::Node& node, Looks& looks) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        const std::string& name = sprite->SpriteName();
        const std::string on = PatternMarks::Look(name, true);
        // A picture with no marked version has the same look either way and is left out. "Tile"
        // stays "Tile" and is skipped; "RedGotu" becomes "RedGotu_Pattern" when on, so it counts,
        // as plain while it shows "RedGotu".
        if (on != PatternMarks::Look(name, false)) {
            const bool isMarked = name == on;
            ++(isMarked ? looks.iMarked : looks.iPlain);
            (isMarked ? looks.marked : looks.plain).insert(name);
        }
    }
    for (const auto& child : node.Children()) Collect(*child, looks);
}

// The traces read args[1] for the game and args[3] for the seats, so a row needs at least four
// arguments.
struct Screen {
    std::vector<std::string> args;
    // Marked pictures that must be on screen: each seat's token, the home squares' colours.
    std::vector<std::string> mustShow;
};

const std::vector<Screen> SCREENS = {
    {{"--match", "classic", "--players", "Blue,Red"},
     {"BlueGotu_Pattern", "RedGotu_Pattern", "BlueHud_Pattern", "LudoBoard_Pattern"}},
    {{"--match", "classic", "--human", "Yellow", "--computer", "3"},
     {"YellowGotu_Pattern", "GreenGotu_Pattern", "RedGotu_Pattern", "BlueGotu_Pattern", "YellowHud_Pattern"}},
    {{"--match", "snakes", "--players", "Green,Yellow,Blue"},
     {"GreenGotu_Pattern", "YellowGotu_Pattern", "BlueGotu_Pattern", "GreenHud_Pattern"}},
    {{"--match", "variant", "--players", "Red,Blue,Green,Yellow"},
     {"RedGotu_Pattern", "GreenGotu_Pattern", "YellowGotu_Pattern", "BlueGotu_Pattern", "Orvin_HomeTile-Red_Pattern",
      "Orvin_HomeTile-Blue_Pattern"}},
};

class PatternsTest : public ::testing::Test, public testing::FreshApp {
protected:
    // Opens a screen from nothing, as a new run of the app would. Calling it twice in one test
    // gives two independent runs.
    void Open(const Screen& screen, bool isPatterns) {
        Start();
        // The switch goes in after Start(), which resets the settings, and before the scene loads,
        // so the screen is built with the switch already stored.
        storage::Settings::get().SetisPatterns(isPatterns);
        RegisterAllScenes();
        ASSERT_TRUE(ApplyCommandLine(screen.args));
        // The first scene is asked for once the command line has been applied, so the arguments
        // can steer it to the right match.
        harness->LoadScene(FirstScene());
        harness->Advance(1.0);
    }
    // A snapshot by value: it does not follow later changes, so looks from before and after a
    // switch can be compared.
    Looks Now() const {
        Looks looks;
        Collect(harness->Engine().SceneRoot(), looks);
        return looks;
    }
    static void ExpectAllMarked(const Looks& looks, const Screen& screen) {
        // The message is built only when the check fails. At least one plain name is then in the
        // set, so reading its first element is valid.
        EXPECT_EQ(looks.iPlain, 0) << *looks.plain.begin();
        for (const std::string& name : screen.mustShow) EXPECT_TRUE(looks.marked.contains(name)) << name;
    }
};

TEST_F(PatternsTest, StoredSwitchMarksEveryColourFromTheFirstFrame) {
    for (const Screen& screen : SCREENS) {
        SCOPED_TRACE(screen.args[1] + " " + screen.args[3]);
        // The run with the switch off gives the baseline: how many pictures on this screen have a
        // marked version.
        Open(screen, false);
        const Looks plain = Now();
        EXPECT_EQ(plain.iMarked, 0);
        // Guards against an empty screen, where zero marked pictures would mean nothing and the
        // comparison below would be zero against zero.
        EXPECT_GT(plain.iPlain, 0);
        Open(screen, true);
        const Looks marked = Now();
        ExpectAllMarked(marked, screen);
        // Equal totals show that no picture dropped out between the runs: if 30 were plain with
        // the switch off, 30 must be marked with it on.
        EXPECT_EQ(marked.iMarked, plain.iPlain) << "the same pictures, every one marked";
    }
}

TEST_F(PatternsTest, PausePanelSwitchFlipsEveryMarkAtOnceAndIsStored) {
    for (const Screen& screen : SCREENS) {
        SCOPED_TRACE(screen.args[1] + " " + screen.args[3]);
        Open(screen, false);
        ASSERT_TRUE(harness->Tap(harness->FindDeepAs<engine::TapArea>("m_PauseButton")));
        auto* pause = harness->FindDeepAs<match::PauseScreenScript>("pauseScreenScript");
        ASSERT_NE(pause, nullptr);
        // Counted with the switch off and the pause panel open, as the baseline for both taps
        // below.
        const int iPictures = Now().iPlain;  // the panels' own pictures among them
        EXPECT_EQ(pause->m_PatternsSprite->SpriteName(), PatternMarks::OFF_SPRITE);
        ASSERT_TRUE(harness->Tap(pause->m_PatternsButton));
        EXPECT_TRUE(storage::Settings::get().isPatterns());
        EXPECT_EQ(pause->m_PatternsSprite->SpriteName(), PatternMarks::ON_SPRITE);
        const Looks on = Now();
        // Checked straight after the tap, with no Advance in between, so a mark that waited for a
        // later turn or scene load would fail.
        ExpectAllMarked(on, screen);
        EXPECT_EQ(on.iMarked, iPictures);
        // The second tap must undo everything: the stored value, the marks and the total of plain
        // pictures.
        ASSERT_TRUE(harness->Tap(pause->m_PatternsButton));
        EXPECT_FALSE(storage::Settings::get().isPatterns());
        EXPECT_EQ(Now().iMarked, 0);
        EXPECT_EQ(Now().iPlain, iPictures);
    }
}

// Look() is tested on names alone, so no engine is started. The rows show that it accepts either
// look as input: "BlueHud_Pattern" stays as it is when on and loses its suffix when off.
// "Tile_Pattern" is unchanged both ways, so the suffix by itself does not make a picture
// switchable.
TEST(PatternMarksTests, OnlySeatColourPicturesHaveAMarkedLook) {
    struct Row { const char* sprite; const char* on; const char* off; };
    for (Row row : {Row{"RedGotu", "RedGotu_Pattern", "RedGotu"}, Row{"BlueHud_Pattern", "BlueHud_Pattern", "BlueHud"},
                    Row{"Color-Yellow", "Color-Yellow_Pattern", "Color-Yellow"},
                    Row{"LudoBoard", "LudoBoard_Pattern", "LudoBoard"},
                    Row{"Orvin_HomeTile-Blue_Pattern", "Orvin_HomeTile-Blue_Pattern", "Orvin_HomeTile-Blue"},
                    Row{"Tile", "Tile", "Tile"}, Row{"Dice_6", "Dice_6", "Dice_6"},
                    Row{"Tile_Pattern", "Tile_Pattern", "Tile_Pattern"}, Row{"", "", ""}}) {
        SCOPED_TRACE(row.sprite);
        EXPECT_EQ(PatternMarks::Look(row.sprite, true), row.on);
        EXPECT_EQ(PatternMarks::Look(row.sprite, false), row.off);
    }
}

}  // namespace
}  // namespace scenes
