/*
 * Turns a match record into compact JSON text and back. ToText writes the whole record; FromText
 * tests the raw text, the format mark and the rules build, then lets ReadBody fill a new record,
 * with ReadNames and ReadDecision checking each list entry. The first failure ends the reading and
 * the partly filled record is dropped, so a caller gets a whole record or none. The game name sets
 * the shape on both sides: "online" has longer decision rows and a block of its own, so writer and
 * reader must change together.
 */
#include "match/MatchRecord.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/JsonText.h"

namespace match {

namespace {

using Json = nlohmann::json;

constexpr const char* FORMAT = "ludo-parvel-match";
// The document, its decisions list and one row make three levels, so this leaves room above what
// ToText writes.
constexpr int MAX_NESTING = 6;
constexpr size_t MAX_SEATS = 4;
constexpr size_t MAX_NAME = 64;
constexpr size_t MAX_TOKENS = 4;
constexpr size_t MAX_DEFAULT_NAMES = 32;
constexpr int64_t MAX_MILLISECONDS = 100ll * 3600 * 1000;  // longer than any match runs

// A decision is stored as [delay in milliseconds, colour initial, token]: token -1 is a roll. Short,
// since a long match of four people makes several hundred of them.
constexpr std::string_view COLOURS[] = {"red", "green", "yellow", "blue"};

// The four colours differ in their first letter, so "green" is kept as "g" and can be told again.
// An empty colour gives empty text, which the reader refuses.
std::string Initial(const std::string& colour) { return colour.substr(0, 1); }

// The length is tested before front() is called, since front() of an empty string is undefined.
// Unknown or longer text gives an empty colour, which IsColour refuses in ReadDecision.
std::string ColourOfInitial(const std::string& initial) {
    for (std::string_view colour : COLOURS) {
        if (initial.size() == 1 && colour.front() == initial.front()) return std::string(colour);
    }
    return {};
}

bool IsSeatKey(const std::string& key) {
    return key == "RedPlayer" || key == "GreenPlayer" || key == "YellowPlayer" || key == "BluePlayer";
}

bool IsColour(const std::string& colour) {
    return colour == "red" || colour == "green" || colour == "yellow" || colour == "blue";
}

// Names are appended to out as they pass, so after a false it can hold the ones before the bad
// entry. An empty list passes: a caller that needs a minimum tests the size itself. Lengths are
// counted in bytes, not characters.
bool ReadNames(const Json& value, std::vector<std::string>& out, bool isKeys, size_t iMost = MAX_SEATS) {
    if (!value.is_array() || value.size() > iMost) return false;
    for (const Json& name : value) {
        if (!name.is_string()) return false;
        std::string text = name.get<std::string>();
        if (text.size() > MAX_NAME || (isKeys && !IsSeatKey(text))) return false;
        out.push_back(std::move(text));
    }
    return true;
}

// Online decisions carry a fourth field, the die's face: [ms, initial, token, face], token -1
// a roll (face 0: a lost turn), -2 the seat's player leaving.
constexpr int LEAVE_TOKEN = -2;
constexpr int MAX_DIE = 6;

// Row length and field types are tested before a value is read. Offline, [1500, "g", 2] becomes
// green's token 2, tapped after 1.5 seconds; online, [800, "r", -1, 6] is red rolling a six.
bool ReadDecision(const Json& row, MatchRecord::Decision& out, bool isOnline) {
    const size_t iFields = isOnline ? 4 : 3;
    if (!row.is_array() || row.size() != iFields || !row[0].is_number_integer() || !row[1].is_string() ||
        !row[2].is_number_integer() || (isOnline && !row[3].is_number_integer())) {
        return false;
    }
    if (isOnline) {
        const int iToken = row[2].get<int>();
        const int iDie = row[3].get<int>();
        // Only a roll has a face.
        if (iToken == -1 ? iDie < 0 || iDie > MAX_DIE : iDie != 0) return false;
        out.iDie = iDie;
    }
    // From here out is filled first and judged in the return, so its values count only when the
    // result is true.
    const int64_t iMilliseconds = row[0].get<int64_t>();
    out.fDelay = static_cast<double>(iMilliseconds) / 1000.0;
    out.seat = ColourOfInitial(row[1].get<std::string>());
    out.iToken = row[2].get<int>();
    // An offline -2 passes through here as a Token and is then refused by the range test at the
    // end, as it lies below -1.
    out.kind = out.iToken == -1 ? MatchRecord::Kind::Roll : MatchRecord::Kind::Token;
    // The leave mark lives only in the text. In the record the kind says it and the token goes
    // back to -1, as NoteOnlineLeave makes it, so a record read back compares equal.
    if (isOnline && out.iToken == LEAVE_TOKEN) {
        out.kind = MatchRecord::Kind::Leave;
        out.iToken = -1;
        return iMilliseconds >= 0 && iMilliseconds <= MAX_MILLISECONDS && IsColour(out.seat);
    }
    return iMilliseconds >= 0 && iMilliseconds <= MAX_MILLISECONDS && IsColour(out.seat) && out.iToken >= -1 && out.iToken < static_cast<int>(MAX_TOKENS);
}

// A missing key or a wrong type throws from at() or get(), and FromText answers that as Damaged;
// false is for values that are there but not allowed.
bool ReadBody(const Json& doc, MatchRecord& record) {
    const Json& seats = doc.at("seats");
    const Json& state = doc.at("random");
    // The whole generator state is needed: with a word missing, the replay would draw other dice.
    if (!state.is_array() || state.size() != record.arrRandomState.size()) return false;
    for (size_t i = 0; i < state.size(); ++i) record.arrRandomState[i] = state[i].get<uint64_t>();
    record.game = doc.at("game").get<std::string>();
    if (record.game != "classic" && record.game != "snakes" && record.game != "orvin" && record.game != "online") {
        return false;
    }
    const bool isOnline = record.game == "online";
    record.iSerial = doc.at("serial").get<int64_t>();
    if (record.iSerial < 1) return false;
    // ReadNames sets only the upper limit of four, so the lower limit of two seats is tested here.
    if (!ReadNames(seats.at("players"), record.arrOfPlayers, true) || record.arrOfPlayers.size() < 2) return false;
    if (!ReadNames(seats.at("names"), record.arrOfPlayerName, false)) return false;
    record.isAiMode = seats.at("computer").get<bool>();
    record.iAiCount = seats.at("computers").get<int>();
    record.playerNameInAiMode = seats.at("human").get<std::string>();
    if (!ReadNames(seats.at("defaults"), record.listDefaultName, false, MAX_DEFAULT_NAMES)) return false;
    record.iBoard = seats.at("board").get<int>();
    record.iBackground = seats.at("background").get<int>();
    if (record.iAiCount < 0 || record.iAiCount > 4 || record.iBoard < 0 || record.iBoard > 2 ||
        record.iBackground < 0 || record.iBackground > 1) {
        return false;
    }
    // Empty is allowed and means that no seat is named as the human's.
    if (!record.playerNameInAiMode.empty() && !IsSeatKey(record.playerNameInAiMode)) return false;
    const Json& decisions = doc.at("decisions");
    if (!decisions.is_array() || decisions.size() > MatchRecord::MAX_DECISIONS) return false;
    for (const Json& row : decisions) {
        MatchRecord::Decision decision;
        if (!ReadDecision(row, decision, isOnline)) return false;
        record.listDecisions.push_back(std::move(decision));
    }
    if (isOnline) {
        const Json& online = doc.at("online");
        record.iFirstSeat = online.at("first").get<int>();
        // The first seat is an index into arrOfPlayers, so the limit follows the seats read above:
        // with three of them, 0 to 2 pass.
        if (record.iFirstSeat < 0 || record.iFirstSeat >= static_cast<int>(record.arrOfPlayers.size())) return false;
        // These are seat keys such as "RedPlayer", not board colours, one for each seat and in the
        // same order.
        if (!ReadNames(online.at("colours"), record.arrOnlineColours, true) ||
            record.arrOnlineColours.size() != record.arrOfPlayers.size()) {
            return false;
        }
    }
    record.isFinished = doc.at("finished").get<bool>();
    return ReadNames(doc.at("winners"), record.arrWinners, false);
}

}  // namespace

std::string MatchRecord::ToText() const {
    Json decisions = Json::array();
    // The small bias is for delays that are whole milliseconds already: 1.005 times 1000 comes out
    // just under 1005, and floor alone would store 1004.
    for (const Decision& d : listDecisions) {
        // Whole milliseconds, rounded down: a tap kept ahead of a token's own move stays ahead.
        const auto iMilliseconds = static_cast<int64_t>(std::floor(d.fDelay * 1000.0 + 1e-6));
        const int iToken = d.kind == MatchRecord::Kind::Roll ? -1 : d.kind == MatchRecord::Kind::Leave ? LEAVE_TOKEN : d.iToken;
        if (game == "online") {
            // Only a roll writes its face; the reader refuses a token or leave row whose last
            // field is not 0.
            decisions.push_back({iMilliseconds, Initial(d.seat), iToken, d.kind == MatchRecord::Kind::Roll ? d.iDie : 0});
        } else {
            decisions.push_back({iMilliseconds, Initial(d.seat), iToken});
        }
    }
    Json doc = {
        {"format", FORMAT},
        {"rules", iRulesBuild},
        {"game", game},
        {"serial", iSerial},
        {"random", arrRandomState},
        {"seats",
         {{"players", arrOfPlayers},
          {"names", arrOfPlayerName},
          {"computer", isAiMode},
          {"computers", iAiCount},
          {"human", playerNameInAiMode},
          {"defaults", listDefaultName},
          {"board", iBoard},
          {"background", iBackground}}},
        {"decisions", decisions},
        {"finished", isFinished},
        {"winners", arrWinners},
    };
    if (game == "online") doc["online"] = {{"first", iFirstSeat}, {"colours", arrOnlineColours}};
    return doc.dump();
}

std::optional<MatchRecord> MatchRecord::FromText(std::string_view text, ReadError* error) {
    ReadError ignored = ReadError::None;
    ReadError& why = error != nullptr ? *error : ignored;
    // Damaged is set beforehand, so the early returns need not name a reason; only a rules
    // mismatch and success change it.
    why = ReadError::Damaged;
    // Size and depth are tested on the raw text, before the parser spends memory or stack on it.
    if (text.size() > MAX_TEXT_BYTES || !core::IsJsonNestingWithin(text, MAX_NESTING)) return std::nullopt;
    // With exceptions off, text that does not parse gives a discarded value, which is not an
    // object and so is refused below.
    const Json doc = Json::parse(text, nullptr, false);
    if (!doc.is_object() || doc.value("format", "") != FORMAT) return std::nullopt;
    MatchRecord record;
    try {
        record.iRulesBuild = doc.at("rules").get<int>();
        // Compared before the body is read, so a record of another build is reported as such even
        // when its body has a shape ReadBody would refuse.
        if (record.iRulesBuild != RULES_BUILD) {
            why = ReadError::OtherRules;
            return std::nullopt;
        }
        if (!ReadBody(doc, record)) return std::nullopt;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
    why = ReadError::None;
    return record;
}

std::string MatchRecord::RefusalText(ReadError error) {
    switch (error) {
        case ReadError::OtherRules:
            return "This replay was recorded by a different version of the game's rules, so it cannot be played "
                   "back as it happened.";
        case ReadError::Damaged: return "This replay file is damaged or is not a Ludo Parvel replay.";
        case ReadError::None: break;
    }
    return {};
}

}  // namespace match
