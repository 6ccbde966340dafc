// One offline match as it can be played again: the generator's state when the match began, the
// seats as the set-up screens left them, and every decision a person made with how long after
// the match offered it.
// Plain data and its stored text; engine and standard library only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace match {

struct MatchRecord {
    // Bumped whenever a rule, a die, the computer's choice or the order of random draws changes:
    // a record of another build would play a different match, so it is refused instead.
    static constexpr int RULES_BUILD = 2;
    static constexpr size_t MAX_TEXT_BYTES = 256u << 10;
    static constexpr size_t MAX_DECISIONS = 4000;

    // Leave: online, a player left and the seat was taken out here.
    enum class Kind { Roll, Token, Leave };
    struct Decision {
        // Game seconds from the moment the match offered it (the die or the tokens became
        // tappable) to the tap. Times since the start would add up every frame's lateness.
        double fDelay = 0.0;
        std::string seat;    // the seat's board colour: "red", "green", "yellow" or "blue"
        Kind kind = Kind::Roll;
        int iToken = -1;     // index in the seat's tokens, for Token
        // Online only: the face a Roll gave (0 for a turn lost to the timer). An online
        // decision's fDelay counts from the decision before it.
        int iDie = 0;
        bool operator==(const Decision&) const = default;
    };

    // "classic", "snakes" or "orvin"; "online" for an online classic match, kept from the
    // decisions every device applied (roll faces included) and played back offline.
    std::string game;
    int iRulesBuild = RULES_BUILD;
    int64_t iSerial = 0;  // the store's running number; the highest is the latest match
    std::array<uint64_t, 4> arrRandomState{};
    // The seats, as the match reads them from the settings.
    std::vector<std::string> arrOfPlayers;
    std::vector<std::string> arrOfPlayerName;
    bool isAiMode = false;
    int iAiCount = 0;
    std::string playerNameInAiMode;
    std::vector<std::string> listDefaultName;  // the offline names as the match found them
    int iBoard = 0;       // Snakes and Ladders board type
    int iBackground = 0;  // Snakes and Ladders background
    // Online: the seat (in turn order) that had the first turn, and each seat's player colour
    // as shown in the match (arrOfPlayers order).
    int iFirstSeat = 0;
    std::vector<std::string> arrOnlineColours;
    std::vector<Decision> listDecisions;
    bool isFinished = false;          // false: left before the results
    std::vector<std::string> arrWinners;  // names in finishing order, as the results showed them

    bool operator==(const MatchRecord&) const = default;

    std::string ToText() const;
    enum class ReadError { None, Damaged, OtherRules };
    // The record, or nullopt with why: Damaged for anything malformed or out of range,
    // OtherRules for a well-formed record of another build of the rules.
    static std::optional<MatchRecord> FromText(std::string_view text, ReadError* error = nullptr);
    // What the player is told when a record cannot be played.
    static std::string RefusalText(ReadError error);
};

}  // namespace match
