// What the die gave in this match, seat by seat (how often each face came up, the sixes, the
// longest wait for a six, or on the 5 x 5 board's die the throws that bring a waiting token
// in), and the totals of this device's own players over all matches, kept in the app's store
// per kind of die and started afresh when the stored record is damaged. Engine and storage
// only; the numbers are plain counts, nothing here changes a roll.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace match {

// A kind of die as the panel shows it: its faces, and the throws a player with waiting tokens
// waits for (classic Ludo's and Snakes and Ladders' six; the 5 x 5 board's 1, 4 and 8).
struct DieFaces {
    static constexpr int MAX_FACE = 8;  // the 5 x 5 board's die goes up to 8
    static constexpr int COLUMNS = 6;
    std::array<int, COLUMNS> arrColumns{};  // the face counted in each column; 0: no column
    std::array<bool, MAX_FACE + 1> arrWaitedFor{};
    const char* storeKey = "";       // where this die's totals are kept
    const char* waitedCaption = "";  // the panel's header over the count of waited-for throws

    static const DieFaces& SixSided();
    static const DieFaces& Orvin();
};

struct DiceTally {
    static constexpr int MAX_FACE = DieFaces::MAX_FACE;
    std::array<int, MAX_FACE + 1> arrFaces{};  // index = face; index 0 unused
    int iRolls = 0;
    int iSixes = 0;        // the waited-for throws: sixes on a six-sided die
    int iWait = 0;         // rolls since the last of them (or since the first roll)
    int iLongestWait = 0;  // the most rolls in a row without one, the running wait included

    // Faces outside 1..MAX_FACE are not counted.
    void Add(int iFace, const DieFaces& die = DieFaces::SixSided());
    bool operator==(const DiceTally&) const = default;

    // The stored form: "1:" then the faces 1..8, sixes, longest wait and running wait, comma
    // separated; the roll count is their sum. None for anything else.
    std::string ToText() const;
    static std::optional<DiceTally> FromText(std::string_view text, const DieFaces& die = DieFaces::SixSided());
};

class DiceStats {
public:
    static constexpr const char* STORE_KEY = "DICE_TOTALS";  // the six-sided die's totals

    explicit DiceStats(const DieFaces& die = DieFaces::SixSided()) : m_die(&die) {}
    const DieFaces& Die() const { return *m_die; }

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
    static DiceTally StoredTotals(const DieFaces& die = DieFaces::SixSided());

private:
    const DieFaces* m_die;
    std::vector<Seat> listSeats;
};

}  // namespace match
