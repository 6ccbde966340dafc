// The dice panel, reached from the pause panel: for each seat of the match how often each face
// came up, the sixes and the longest wait for a six; the totals of this device's players over
// all matches; and one sentence on how the game's die helps a player whose tokens wait.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"
#include "match/DiceStats.h"

namespace match {

class DiceStatsScreen : public engine::Node {
public:
    static constexpr const char* TITLE = "Dice";
    static constexpr const char* TOTALS_CAPTION = "You, all matches";
    static constexpr int FACES = DieFaces::COLUMNS;

    struct Row {
        engine::Node* root = nullptr;
        engine::Sprite* spr_Badge = nullptr;   // absent on the totals row
        engine::Label* lbl_Caption = nullptr;  // the totals row's caption; absent on seat rows
        std::array<engine::Label*, FACES> arrFaces{};
        engine::Label* lbl_Sixes = nullptr;
        engine::Label* lbl_Wait = nullptr;
    };

    engine::Label* lbl_Title = nullptr;
    std::array<engine::Sprite*, FACES> arrFaceHeaders{};  // the die face over each column
    engine::Label* lbl_SixesHeader = nullptr;
    engine::Label* lbl_Help = nullptr;
    std::vector<Row> arrRows;  // one per seat, four
    Row totalsRow;
    engine::TapArea* m_CloseButton = nullptr;

    // The running match's counts; set by the match screen.
    std::function<const DiceStats*()> _Stats;
    // The badge a seat ("RedPlayer") shows on the board, when the match screen knows it better
    // than the seat's own colour (online, a player's colour need not be the seat's); empty: the
    // seat colour's badge.
    std::function<std::string(const std::string& seatKey)> _BadgeFor;
    // How the die helps a waiting player, in this game's words.
    std::string sHelpText;
    // The panel closed (the pause panel under it shows its own widgets again).
    std::function<void()> _OnClosed;

    // Shows the numbers as they stand.
    void Refresh();
    void CloseButtonOnTap();

    static void ShowTally(const Row& row, const DiceTally& tally, const DieFaces& die = DieFaces::SixSided());

protected:
    void ShowColumns(const DieFaces& die);
    void OnStarted() override;
    void OnShown() override { Refresh(); }
    void OnHidden() override {
        if (_OnClosed) _OnClosed();
    }
};

}  // namespace match
