/*
 * Counts die rolls per seat and keeps running totals in local storage. Record adds a roll to the
 * seat's tally and, for an own player, also reads the stored totals, adds the roll and writes them
 * back. The DieFaces passed along decides which faces end a wait and which storage key is used, so
 * a record must be read with the die that wrote it. ToText and FromText have to agree on the order
 * of the numbers.
 */
#include "match/DiceStats.h"

#include <algorithm>
#include <charconv>

#include "engine/Log.h"
#include "storage/LocalStorage.h"

namespace match {

namespace {

constexpr std::string_view VERSION = "1:";
// Eight faces plus waited-for count, longest wait and running wait: 11 numbers.
constexpr int STORED_NUMBERS = DiceTally::MAX_FACE + 3;

}  // namespace

const DieFaces& DieFaces::SixSided() {
    // Built once and kept for the whole run, so the pointer a DiceStats holds to its die stays
    // valid.
    static const DieFaces die = [] {
        DieFaces d;
        d.arrColumns = {1, 2, 3, 4, 5, 6};
        d.arrWaitedFor[6] = true;
        d.storeKey = DiceStats::STORE_KEY;
        d.waitedCaption = "Sixes";
        return d;
    }();
    return die;
}

const DieFaces& DieFaces::Orvin() {
    static const DieFaces die = [] {
        DieFaces d;
        // The fifth column counts face 8; the closing 0 leaves the sixth column unused.
        d.arrColumns = {1, 2, 3, 4, 8, 0};
        d.arrWaitedFor[1] = d.arrWaitedFor[4] = d.arrWaitedFor[8] = true;
        d.storeKey = "DICE_TOTALS_ORVIN";
        d.waitedCaption = "1, 4 or 8";
        return d;
    }();
    return die;
}

void DiceTally::Add(int iFace, const DieFaces& die) {
    if (iFace < 1 || iFace > MAX_FACE) return;
    ++arrFaces[static_cast<size_t>(iFace)];
    ++iRolls;
    // On the six-sided die the rolls 2, 3, 6 take the wait through 1 and 2 back to 0, and the
    // longest wait stays 2.
    if (die.arrWaitedFor[static_cast<size_t>(iFace)]) {
        ++iSixes;
        iWait = 0;
    } else {
        ++iWait;
        iLongestWait = std::max(iLongestWait, iWait);
    }
}

std::string DiceTally::ToText() const {
    std::string text(VERSION);
    // A single six is stored as "1:0,0,0,0,0,1,0,0,1,0,0".
    for (int face = 1; face <= MAX_FACE; ++face) text += std::to_string(arrFaces[static_cast<size_t>(face)]) + ",";
    text += std::to_string(iSixes) + "," + std::to_string(iLongestWait) + "," + std::to_string(iWait);
    return text;
}

std::optional<DiceTally> DiceTally::FromText(std::string_view text, const DieFaces& die) {
    if (!text.starts_with(VERSION)) return std::nullopt;
    text.remove_prefix(VERSION.size());
    std::array<int, STORED_NUMBERS> values{};
    for (size_t i = 0; i < values.size(); ++i) {
        const char* end = text.data() + text.size();
        auto [next, error] = std::from_chars(text.data(), end, values[i]);
        // from_chars reports overflow as an error but accepts a minus sign, hence the separate
        // check.
        if (error != std::errc() || values[i] < 0) return std::nullopt;
        const bool isLast = i + 1 == values.size();
        // Each number but the last must be followed by a comma, and the last must end the text, so
        // missing or extra numbers are refused.
        if (isLast ? next != end : next == end || *next != ',') return std::nullopt;
        text.remove_prefix(static_cast<size_t>(next - text.data()) + (isLast ? 0 : 1));
    }
    DiceTally tally;
    for (int face = 1; face <= MAX_FACE; ++face) {
        // The stored faces start at index 0, the tally's at 1.
        tally.arrFaces[static_cast<size_t>(face)] = values[static_cast<size_t>(face - 1)];
        tally.iRolls += values[static_cast<size_t>(face - 1)];
    }
    tally.iSixes = values[MAX_FACE];
    tally.iLongestWait = values[MAX_FACE + 1];
    tally.iWait = values[MAX_FACE + 2];
    // Counts that cannot go together are damage as well.
    int iWaitedFor = 0;
    for (int face = 1; face <= MAX_FACE; ++face) {
        if (die.arrWaitedFor[static_cast<size_t>(face)]) iWaitedFor += tally.arrFaces[static_cast<size_t>(face)];
    }
    if (tally.iSixes != iWaitedFor || tally.iWait > tally.iLongestWait || tally.iLongestWait > tally.iRolls) {
        return std::nullopt;
    }
    return tally;
}

void DiceStats::Record(std::string_view objectName, int iFace, bool isOwnPlayer) {
    auto it = std::ranges::find(listSeats, objectName, &Seat::objectName);
    // New seats go to the end, which keeps the order of first rolls.
    if (it == listSeats.end()) it = listSeats.insert(listSeats.end(), Seat{std::string(objectName), {}});
    it->tally.Add(iFace, *m_die);
    // A face out of range never touches the store.
    if (!isOwnPlayer || iFace < 1 || iFace > DiceTally::MAX_FACE) return;
    DiceTally totals = StoredTotals(*m_die);
    totals.Add(iFace, *m_die);
    storage::LocalStorage::Instance().SetString(m_die->storeKey, totals.ToText());
}

// The pointer leads into listSeats, so a later Record that adds a seat can invalidate it.
const DiceTally* DiceStats::Find(std::string_view objectName) const {
    auto it = std::ranges::find(listSeats, objectName, &Seat::objectName);
    return it != listSeats.end() ? &it->tally : nullptr;
}

DiceTally DiceStats::StoredTotals(const DieFaces& die) {
    storage::LocalStorage& store = storage::LocalStorage::Instance();
    // No record yet is the normal first run and gives zeros without a warning.
    if (!store.HasKey(die.storeKey)) return {};
    const std::optional<std::string> text = store.GetString(die.storeKey);
    std::optional<DiceTally> totals = text ? DiceTally::FromText(*text, die) : std::nullopt;
    if (!totals) {
        engine::LogWarning("dice totals: the stored record is damaged; counting starts again");
        return {};
    }
    return *totals;
}

}  // namespace match
