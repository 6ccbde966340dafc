// What the die gave in this match, seat by seat (how often each face came up, the sixes, the
// longest wait for a six), and the totals of this device's own players over all matches, kept
// in the app's store and started afresh when the stored record is damaged. Engine and storage
// only; the numbers are plain counts, nothing here changes a roll.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace match {

struct DiceTally {
    static constexpr int MAX_FACE = 8;  // the 5 x 5 board's die goes up to 8
    std::array<int, MAX_FACE + 1> arrFaces{};  // index = face; index 0 unused
    int iRolls = 0;
    int iSixes = 0;
    int iWait = 0;         // rolls since the last six (or since the first roll)
    int iLongestWait = 0;  // the most rolls in a row without a six, the running wait included

    void Add(int iFace);  // faces outside 1..MAX_FACE are not counted
    bool operator==(const DiceTally&) const = default;

    // The stored form: "1:" then the faces 1..8, sixes, longest wait and running wait, comma
    // separated; the roll count is their sum. None for anything else.
    std::string ToText() const;
    static std::optional<DiceTally> FromText(std::string_view text);
};

class DiceStats {
public:
    static constexpr const char* STORE_KEY = "DICE_TOTALS";

    struct Seat {
        std::string objectName;  // "red": the seat's colour
        DiceTally tally;
    };

    // A roll of a seat; isOwnPlayer: a person at this device, whose roll also joins the totals.
    void Record(std::string_view objectName, int iFace, bool isOwnPlayer);
    // The seats in the order of their first roll.
    const std::vector<Seat>& Seats() const { return listSeats; }
    const DiceTally* Find(std::string_view objectName) const;

    // The totals over all matches; a damaged record reads as none, with a log line.
    static DiceTally StoredTotals();

private:
    std::vector<Seat> listSeats;
};

}  // namespace match
