// The seat colour table and the vs-computer seat table, and the ways into a match that seat
// a person against the computer by that one table.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "classic/QuickStart.h"
#include "core/ColorKeys.h"
#include "match/SeatColours.h"
#include "match/VsComputerSeats.h"
#include "platform/headless/Harness.h"
#include "snakes/QuickStart.h"
#include "storage/Settings.h"

namespace match {
namespace {

TEST(SeatColoursTests, EveryColourKeyHasOneRowFoundByKeyAndByNameInAnyCase) {
    // Runs over the shared list of keys, so a key added there without a row in the table fails
    // here.
    for (std::string_view key : core::ColorKeys::All) {
        SCOPED_TRACE(std::string(key));
        const SeatColour* row = SeatColours::ByKey(key);
        ASSERT_NE(row, nullptr);
        std::string lower(row->displayName);
        // The cast to unsigned char matters: std::tolower is undefined for negative values, which
        // a plain char can hold.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(SeatColours::ByDisplayName(lower), row);
        // The lower-case name is also the object name and the stem of the glow sprite, so renaming
        // a colour touches all three.
        EXPECT_EQ(lower, row->objectName);
        EXPECT_EQ(row->GlowSprite(), lower + "Glow");
    }
    // Only a whole display name matches: "re" is a mere beginning, and "RedPlayer" has more than
    // the colour.
    for (const char* unknown : {"", "Purple", "RedPlayer", "re"}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(SeatColours::ByDisplayName(unknown), nullptr);
    }
    // Lookup by key is strict, so the bare "red" that ByDisplayName finds is no key.
    EXPECT_EQ(SeatColours::ByKey("red"), nullptr);
}

// One expected seating, shared by both tests below. The human's colour is bare here, as the
// command line takes it, and the seats are in playing-list order with the person first.
struct VsRow {
    const char* human;
    int iComputers;
    std::vector<std::string> seats;
};

const std::vector<VsRow>& VsRows() {
    // Red pairs with Yellow and Green with Blue. Green against two gets Blue, its partner, then
    // Red from the other pair.
    static const std::vector<VsRow> rows = {
        {"Red", 1, {"RedPlayer", "YellowPlayer"}},
        {"Red", 2, {"RedPlayer", "YellowPlayer", "BluePlayer"}},
        {"Red", 3, {"RedPlayer", "YellowPlayer", "BluePlayer", "GreenPlayer"}},
        {"Yellow", 2, {"YellowPlayer", "RedPlayer", "BluePlayer"}},
        {"Green", 1, {"GreenPlayer", "BluePlayer"}},
        {"Green", 2, {"GreenPlayer", "BluePlayer", "RedPlayer"}},
        {"Blue", 3, {"BluePlayer", "GreenPlayer", "RedPlayer", "YellowPlayer"}},
    };
    return rows;
}

TEST(VsComputerSeatsTests, PartnerColourFirstThenTheOtherPair) {
    for (const VsRow& row : VsRows()) {
        SCOPED_TRACE(std::string(row.human) + " vs " + std::to_string(row.iComputers));
        EXPECT_EQ(VsComputerSeats::For(std::string(row.human) + "Player", row.iComputers), row.seats);
    }
    // An unknown colour seats nobody, while too many computers are cut down to fill the four
    // seats.
    EXPECT_TRUE(VsComputerSeats::For("Purple", 2).empty());
    EXPECT_EQ(VsComputerSeats::For("RedPlayer", 7).size(), 4u);
}

// Each quick start seats the person and the computers as the vs-computer set-up screen does.
TEST(VsComputerSeatsTests, EveryQuickStartSeatsByTheTable) {
    platform::Harness harness;
    for (const VsRow& row : VsRows()) {
        SCOPED_TRACE(std::string(row.human) + " vs " + std::to_string(row.iComputers));
        const std::string computers = std::to_string(row.iComputers);
        std::string error;
        // The colour goes in without the "Player" ending that the stored seats carry, so the quick
        // start has to add it.
        ASSERT_EQ(classic::ApplyQuickStart({"--match", "classic", "--human", row.human, "--computer", computers}, error),
                  classic::QuickStartResult::Ready)
            << error;
        EXPECT_EQ(storage::Settings::get().arrOfPlayers, row.seats) << "classic";
        ASSERT_TRUE(snakes::ApplyQuickStart({"--match", "snakes", "--human", row.human, "--computer", computers}));
        EXPECT_EQ(storage::Settings::get().arrOfPlayers, row.seats) << "snakes";
        // The person's seat is also stored by name, and must be the first in the list.
        EXPECT_EQ(storage::Settings::get().PlayerNameInAiMode, row.seats.front());
    }
}

}  // namespace
}  // namespace match
