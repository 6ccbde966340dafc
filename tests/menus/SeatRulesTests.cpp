/*
 * Covers the rules behind the set-up screens as plain functions, with no harness or scene. The
 * seat tables give a selection or a human colour and compare the seats that result. The name tests
 * cover the profile check and the on-screen keyboard, which share a minimum of three characters,
 * and they use two-byte letters to show that lengths are counted in characters and not in bytes.
 */
#include <gtest/gtest.h>

#include "menus/NameRules.h"
#include "menus/SeatRules.h"

namespace {

using menus::NameRules;
using menus::SeatRules;
using Sel = SeatRules::Selection;

// Selections list Red, Yellow, Green and Blue, as indexes 0 to 3. With three required, tapping
// free Blue on {Red, Yellow, Green} would make four, so the first selected seat other than the
// tapped one, Red, drops out. Tapping selected Yellow would leave two, so the first other free
// seat, Blue, steps in.
TEST(SeatRulesTests, CheckBoxTapsKeepTheCountAndSwapSeats) {
    struct Row { const char* what; Sel before; int iSeat; int iRequired; Sel after; };
    const Row rows[] = {
        {"3p: Blue replaces Red", {true, true, true, false}, 3, 3, {false, true, true, true}},
        {"3p: Yellow hands over to Blue", {true, true, true, false}, 1, 3, {true, false, true, true}},
        {"3p: Red hands over to Blue", {true, true, true, false}, 0, 3, {false, true, true, true}},
        {"3p: Red replaces Yellow", {false, true, true, true}, 0, 3, {true, false, true, true}},
        {"4p: nothing changes", {true, true, true, true}, 2, 4, {true, true, true, true}},
        {"2p: a free seat takes the first place", {true, true, false, false}, 2, 2, {false, true, true, false}},
        {"2p: building a pair from none", {false, false, false, false}, 2, 2, {false, false, true, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(SeatRules::CheckBoxTap(row.before, row.iSeat, row.iRequired), row.after);
    }
}

// The human comes first and the partner colour second: Red with Yellow, Green with Blue. More
// computers only add to the end, so the order for one is the start of the order for three. The
// other pair joins as Blue then Green, or Red then Yellow.
TEST(SeatRulesTests, VsComputerSeatOrderTable) {
    struct Row { const char* human; int iBots; std::vector<std::string> order; };
    const Row rows[] = {
        {"RedPlayer", 1, {"RedPlayer", "YellowPlayer"}},
        {"RedPlayer", 2, {"RedPlayer", "YellowPlayer", "BluePlayer"}},
        {"RedPlayer", 3, {"RedPlayer", "YellowPlayer", "BluePlayer", "GreenPlayer"}},
        {"YellowPlayer", 1, {"YellowPlayer", "RedPlayer"}},
        {"YellowPlayer", 2, {"YellowPlayer", "RedPlayer", "BluePlayer"}},
        {"YellowPlayer", 3, {"YellowPlayer", "RedPlayer", "BluePlayer", "GreenPlayer"}},
        {"GreenPlayer", 1, {"GreenPlayer", "BluePlayer"}},
        {"GreenPlayer", 2, {"GreenPlayer", "BluePlayer", "RedPlayer"}},
        {"GreenPlayer", 3, {"GreenPlayer", "BluePlayer", "RedPlayer", "YellowPlayer"}},
        {"BluePlayer", 1, {"BluePlayer", "GreenPlayer"}},
        {"BluePlayer", 2, {"BluePlayer", "GreenPlayer", "RedPlayer"}},
        {"BluePlayer", 3, {"BluePlayer", "GreenPlayer", "RedPlayer", "YellowPlayer"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.human) + " vs " + std::to_string(row.iBots));
        EXPECT_EQ(SeatRules::AiSeatOrder(row.human, row.iBots), row.order);
    }
}

// The literal is split before "e" because a hex escape takes in all hex digits that follow, and
// "e" is one of them.
TEST(NameRulesTests, ProfileNamesAreRefusedEmptyShortOrUnchanged) {
    struct Row { const char* name; NameRules::Verdict verdict; };
    // Lengths are characters: "Z\xC3\xB6" (two characters in three bytes) is too short.
    for (Row row : {Row{"", NameRules::Verdict::Empty}, Row{"Al", NameRules::Verdict::TooShort},
                    Row{"Z\xC3\xB6", NameRules::Verdict::TooShort}, Row{"Z\xC3\xB6" "e", NameRules::Verdict::Ok},
                    Row{"Ann", NameRules::Verdict::Ok}, Row{"Ludo Parvel", NameRules::Verdict::Unchanged}}) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(NameRules::CheckProfileName(row.name, "Ludo Parvel"), row.verdict);
    }
}

TEST(NameRulesTests, TheKeyboardTakesThreeToTwelveCharacters) {
    const std::string eleven = "ABCDEFGHIJK";
    const std::string twelve = eleven + "L";
    std::string wide;  // eleven two-byte characters
    for (int i = 0; i < 11; ++i) wide += "\xC3\xB6";
    struct Row { std::string name; bool isDone; };
    // The last row is twelve characters in 24 bytes, so a limit on bytes would refuse it.
    for (const Row& row : {Row{"AB", false}, Row{"ABC", true}, Row{"Z\xC3\xB6", false}, Row{"Z\xC3\xB6" "e", true},
                           Row{twelve, true}, Row{twelve + "M", false}, Row{wide + "\xC3\xB6", true}}) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(NameRules::IsKeyboardNameDone(row.name), row.isDone);
    }
    // A letter or a space fits while the name has at most eleven characters, bytes aside.
    EXPECT_EQ(NameRules::AppendKey(eleven, "L"), twelve);
    // A full name comes back unchanged; no error is reported.
    EXPECT_EQ(NameRules::AppendKey(twelve, "M"), twelve);
    EXPECT_EQ(NameRules::AppendSpace(eleven), eleven + " ");
    EXPECT_EQ(NameRules::AppendSpace(twelve), twelve) << "no thirteenth character";
    // Eleven characters in 22 bytes still have room for one more letter. With it the name is full,
    // so the space on the next line is dropped.
    EXPECT_EQ(NameRules::AppendKey(wide, "A"), wide + "A");
    EXPECT_EQ(NameRules::AppendSpace(wide + "A"), wide + "A");
    EXPECT_EQ(NameRules::AppendSpace(""), "") << "never a leading space";
}

TEST(NameRulesTests, ClearRemovesAWholeCharacter) {
    // The last letter takes two bytes, and cutting just one would leave a broken character behind.
    // The whole text is four bytes but counts as three characters.
    EXPECT_EQ(NameRules::RemoveLast("Zo\xC3\xAB"), "Zo");
    EXPECT_EQ(NameRules::RemoveLast(""), "");
    EXPECT_EQ(NameRules::CharCount("Zo\xC3\xAB"), 3u);
}

}  // namespace
